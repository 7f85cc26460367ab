// The program's one pseudo-random generator: fixed start state, uniform draws, reseeding from the clock.
#include "generate/random_generator.h"

#include <QDateTime>
#include <QTime>

std::uint64_t RandomGenerator::next()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int RandomGenerator::draw(int n)
{
    if (n < 1)
        return 0;
    const auto range = static_cast<std::uint64_t>(n);
    // Outputs at or above the largest multiple of n are drawn again, so every result is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t x;
    do {
        x = next();
    } while (x >= limit);
    return static_cast<int>(x % range);
}

std::uint32_t millisecondsSinceMidnightUtc()
{
    return static_cast<std::uint32_t>(QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay());
}
