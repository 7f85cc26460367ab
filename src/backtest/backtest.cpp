// The walk-forward replay of the forecasts over past draws and the exact figures of chance it is held against.
#include "backtest/backtest.h"

#include "generate/random_generator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

// Each value is narrowed to one byte, so callers pass numbers that fit in 0..255; backtestDraws
// only passes 1..N with N at most 99 in use.
void BacktestDraws::append(std::span<const int> draw)
{
    for (int v : draw)
        numbers.push_back(static_cast<std::uint8_t>(v));
    // The end offset is pushed after the numbers, so starts stays one longer than the number of
    // draws: after draws of 6 and then 5 numbers, starts is {0, 6, 11} and count() is 2.
    starts.push_back(static_cast<std::uint32_t>(numbers.size()));
}

BacktestDraws backtestDraws(const ResultsTable &table, int n)
{
    BacktestDraws draws;
    std::vector<int> row;
    // Both loops begin at 1, so row 0 and column 0 of the table are never read; a row with no
    // number of 1..N is dropped, so a draw's index need not equal its row.
    for (int r = 1; r < table.rowCount(); ++r) {
        row.clear();
        for (int c = 1; c < table.columnCount(); ++c) {
            const int v = table.cellValue(c, r);
            // A number written in two cells is kept twice; runBacktest then sees fewer than K
            // different numbers in that draw and only counts it, never scores it.
            if (v >= 1 && v <= n)
                row.push_back(v);
        }
        if (!row.empty())
            draws.append(row);
    }
    return draws;
}

double StrategyFigures::hitsPerTicket() const
{
    // For example 30 hits over 10 draws with 2 tickets give 1.5; with no draw or no ticket scored
    // the result is 0 instead of a division by zero.
    return draws > 0 && tickets > 0 ? static_cast<double>(hits) / draws / tickets : 0.0;
}

double StrategyFigures::chancePerTicket() const
{
    // The same division as hitsPerTicket, applied to the exact expected total, so the two figures
    // can be compared directly.
    return draws > 0 && tickets > 0 ? expected / draws / tickets : 0.0;
}

// ---- Chance ----

namespace {
double binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0.0;
    // C(n, k) equals C(n, n - k), so the loop runs over the smaller side; each step leaves c equal
    // to C(n - k + i, i), which is why dividing by i stays exact in theory: C(49, 6) runs 44, 990,
    // 15180, 178365, 1712304, 13983816.
    k = std::min(k, n - k);
    long double c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return static_cast<double>(c);
}
} // namespace

std::vector<double> hitChances(int k, int n, int picks)
{
    // The vector has K + 1 entries even when the arguments are rejected below, so callers can
    // index 0..K without checking; rejected input gives all zeros.
    std::vector<double> p(static_cast<std::size_t>(std::max(k, 0)) + 1, 0.0);
    if (k < 1 || n < k || picks < 0 || picks > n)
        return p;
    const double all = binomial(n, k);
    for (int h = 0; h <= k; ++h)
        p[static_cast<std::size_t>(h)] = binomial(picks, h) * binomial(n - picks, k - h) / all;
    return p;
}

std::pair<double, double> chanceMoments(const std::vector<int> &timesPlayed, int k, int n)
{
    if (n < 2 || k < 1 || k > n)
        return {0.0, 0.0};
    // Each number is drawn with p = K/N, each pair of numbers together with q = K(K-1)/(N(N-1)); the hits
    // are a sum of c_x times the drawn indicators, which are negatively correlated, not independent.
    const double p = static_cast<double>(k) / n;
    const double q = static_cast<double>(k) * (k - 1) / (static_cast<double>(n) * (n - 1));
    double sum = 0, squares = 0;
    // Index 0, numbers above N and indices past the vector's end are ignored, so a short vector
    // simply holds fewer numbers.
    for (int x = 1; x <= n && x < static_cast<int>(timesPlayed.size()); ++x) {
        const double c = timesPlayed[static_cast<std::size_t>(x)];
        sum += c;
        squares += c * c;
    }
    // sum * sum - squares is the sum of c_x * c_y over ordered pairs x != y; for one K-pick (c = 1
    // on K numbers) this gives K p(1-p) + K(K-1)(q - p*p).
    const double variance = squares * p * (1 - p) + (sum * sum - squares) * (q - p * p);
    // Rounding can leave the variance slightly negative when the covariance term nearly cancels
    // the first, hence the clamp; the mean for one 6-pick of 49 is 36/49, about 0.735.
    return {sum * p, std::max(variance, 0.0)};
}

double upperTail(double z)
{
    // For the standard normal P(Z >= z) = erfc(z / sqrt 2) / 2: z = 0 gives 0.5, z of about 1.645
    // gives about 0.05.
    return 0.5 * std::erfc(z / std::sqrt(2.0));
}

std::vector<double> holmAdjusted(const std::vector<double> &p)
{
    const std::size_t m = p.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t(0));
    // stable_sort keeps equal p-values in their given order, so the result does not depend on how
    // ties are broken.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(m, 1.0);
    double running = 0;
    for (std::size_t i = 0; i < m; ++i) {
        // The i-th smallest p is multiplied by m - i, capped at 1, and never allowed below the
        // value before it: p = {0.01, 0.04, 0.03} gives 0.03, then 0.06, then max(0.06, 0.04), so
        // {0.03, 0.06, 0.06}.
        running = std::max(running, std::min(1.0, static_cast<double>(m - i) * p[order[i]]));
        adjusted[order[i]] = running;
    }
    return adjusted;
}

void BacktestFamily::record(BacktestStrategy strategy, int window, double p)
{
    // A strategy and window already recorded keep their place in tests_; only the p-value changes,
    // so each pair appears at most once.
    for (Test &t : tests_)
        if (t.strategy == strategy && t.window == window) {
            t.p = p;
            return;
        }
    tests_.push_back({strategy, window, p});
}

double BacktestFamily::corrected(BacktestStrategy strategy, int window) const
{
    std::vector<double> p;
    p.reserve(tests_.size());
    for (const Test &t : tests_)
        p.push_back(t.p);
    // The correction is recomputed over every test at each call, so a test's corrected value can
    // rise as more tests are recorded.
    const std::vector<double> adjusted = holmAdjusted(p);
    for (std::size_t i = 0; i < tests_.size(); ++i)
        if (tests_[i].strategy == strategy && tests_[i].window == window)
            return adjusted[i];
    return 1.0;
}

void BacktestFamily::recordRun(const BacktestResult &result)
{
    for (BacktestStrategy s : kAllBacktestStrategies) {
        const StrategyFigures &f = result.figures(s);
        // Unplayed strategies and runs with no tested draw add no test, so they do not raise the
        // correction of the others.
        if (f.played && f.draws > 0)
            record(s, result.window, f.p);
    }
}

// ---- The walk forward ----

namespace {
// The numbers 1..99 as bits.
struct NumberSet {
    // Number v sits at bit v of low below 64, otherwise at bit v - 64 of high: 70 is bit 6 of
    // high; bit 0 is never set by numbers of 1..N.
    std::uint64_t low = 0, high = 0;
    void add(int v)
    {
        if (v < 64)
            low |= std::uint64_t(1) << v;
        else
            high |= std::uint64_t(1) << (v - 64);
    }
    bool has(int v) const { return v < 64 ? (low >> v) & 1 : (high >> (v - 64)) & 1; }
    // The size of the intersection, which is the number of hits when one side is a ticket and the
    // other a draw.
    int common(const NumberSet &o) const { return std::popcount(low & o.low) + std::popcount(high & o.high); }
    int size() const { return std::popcount(low) + std::popcount(high); }
};

// The proposal as played: its selected numbers, completed up to K from the numbers it left free (neither
// selected nor eliminated) in the order of the ranking it was read from.
NumberSet playedTicket(const ForecastResult &proposal, const std::vector<RankEntry> &order, int k)
{
    NumberSet ticket, eliminated;
    for (int v : proposal.selected)
        ticket.add(v);
    for (int v : proposal.eliminated)
        eliminated.add(v);
    int size = ticket.size();
    // If the selected numbers already reach K the loop does not run and the ticket keeps them all;
    // if the ranking runs out first the ticket stays smaller than K.
    for (std::size_t i = 0; i < order.size() && size < k; ++i) {
        const int v = order[i].number;
        if (!ticket.has(v) && !eliminated.has(v)) {
            ticket.add(v);
            ++size;
        }
    }
    return ticket;
}

// A uniformly random K-pick of 1..N: a partial shuffle of a list of 1..N, which may be in any order.
class RandomTickets {
public:
    RandomTickets(std::uint64_t seed, int n) : random_(seed), n_(n)
    {
        // numbers_ holds 99 entries, which is why runBacktest rejects N above 99.
        for (int v = 1; v <= n; ++v)
            numbers_[static_cast<std::size_t>(v - 1)] = static_cast<std::uint8_t>(v);
    }
    NumberSet next(int k)
    {
        NumberSet ticket;
        for (int i = 0; i < k; ++i) {
            // Position i is swapped with a position j of i or above and then taken, so the first k
            // entries form the ticket; numbers_ is not reset, so each call shuffles the order the
            // previous call left.
            const int j = i + random_.draw(n_ - i);
            std::swap(numbers_[static_cast<std::size_t>(i)], numbers_[static_cast<std::size_t>(j)]);
            ticket.add(numbers_[static_cast<std::size_t>(i)]);
        }
        return ticket;
    }

private:
    RandomGenerator random_;
    int n_;
    std::array<std::uint8_t, 99> numbers_{};
};

// The order must match the first four values of BacktestStrategy, because runBacktest scores
// algorithm a into strategies[a].
constexpr std::array<ForecastAlgorithm, 4> kAlgorithms = {ForecastAlgorithm::Autor, ForecastAlgorithm::Middle,
                                                          ForecastAlgorithm::More, ForecastAlgorithm::Less};

void score(StrategyFigures &f, const int *hits, int tickets, double mean, double variance, int k)
{
    long long total = 0;
    for (int t = 0; t < tickets; ++t) {
        total += hits[t];
        // Hits above K cannot occur against a draw of K numbers, but the clamp keeps the index
        // inside hitCounts' K + 1 entries.
        ++f.hitCounts[static_cast<std::size_t>(std::min(hits[t], k))];
    }
    ++f.draws;
    f.hits += total;
    f.expected += mean;
    f.variance += variance;
    // The path point is the running excess per ticket: with 2 tickets, 5 hits so far and 3.2
    // expected it is 0.9.
    f.path.push_back((static_cast<double>(f.hits) - f.expected) / tickets);
}
} // namespace

BacktestResult runBacktest(const BacktestDraws &draws, const BacktestInput &input, const BacktestProgress &progress)
{
    BacktestResult result;
    const int k = input.k;
    const int n = input.n;
    result.k = k;
    result.n = n;
    // A negative window is treated as 0, which means every earlier draw is counted.
    result.window = std::max(input.window, 0);
    result.draws = draws.count();
    // On rejected K or N the result holds only k, n, window and draws; every strategy stays
    // unplayed with empty figures.
    if (n < 2 || n > 99 || k < 1 || k >= n)
        return result;
    const auto kSize = static_cast<std::size_t>(k) + 1;
    result.chance = hitChances(k, n, k);

    // The tickets, cleaned: numbers of 1..N, each once; empty tickets are no tickets.
    std::vector<NumberSet> tickets;
    // timesPlayed[x] counts tickets holding x; a repeat inside one ticket is skipped by has(), so
    // it counts once.
    std::vector<int> timesPlayed(static_cast<std::size_t>(n) + 1, 0);
    for (const std::vector<int> &numbers : input.tickets) {
        NumberSet t;
        for (int v : numbers)
            if (v >= 1 && v <= n && !t.has(v)) {
                t.add(v);
                ++timesPlayed[static_cast<std::size_t>(v)];
            }
        if (t.size() > 0)
            tickets.push_back(t);
    }

    for (BacktestStrategy s : kAllBacktestStrategies) {
        StrategyFigures &f = result.strategies[static_cast<std::size_t>(s)];
        // Only the ticket list can be unplayed; every other strategy plays exactly one ticket at
        // each draw.
        f.played = s != BacktestStrategy::Tickets || !tickets.empty();
        f.tickets = s == BacktestStrategy::Tickets ? static_cast<int>(tickets.size()) : 1;
        f.hitCounts.assign(kSize, 0);
        f.chanceShare = result.chance;
    }
    StrategyFigures &ticketFigures = result.strategies[static_cast<std::size_t>(BacktestStrategy::Tickets)];
    if (!tickets.empty()) {
        // Tickets of another size than K have their own chances: the list's are the mean over its tickets.
        std::fill(ticketFigures.chanceShare.begin(), ticketFigures.chanceShare.end(), 0.0);
        for (const NumberSet &t : tickets) {
            const std::vector<double> p = hitChances(k, n, t.size());
            for (std::size_t h = 0; h < kSize; ++h)
                ticketFigures.chanceShare[h] += p[h] / static_cast<double>(tickets.size());
        }
    }
    // The moments depend only on how many tickets hold each number, so numbers 1..K held once
    // stand for every single K-pick.
    const auto [pickMean, pickVariance] = [&] {
        std::vector<int> one(static_cast<std::size_t>(n) + 1, 0);
        std::fill(one.begin() + 1, one.begin() + 1 + k, 1);
        return chanceMoments(one, k, n);
    }();
    const auto [ticketMean, ticketVariance] = chanceMoments(timesPlayed, k, n);

    RandomTickets randomTicket(input.seed, n);
    // The XOR gives the replays a different stream from the random ticket while the same input
    // seed still reproduces both.
    RandomTickets replayTickets(input.seed ^ 0x5DEECE66DULL, n);
    const int replays = std::max(input.replays, 0);
    std::vector<double> replaySums(static_cast<std::size_t>(replays), 0.0);
    std::vector<double> sorted(replaySums.size());
    // The nearest-rank 5% and 95% of the replays.
    const auto lowRank = static_cast<std::size_t>(std::max(0.0, std::ceil(0.05 * replays) - 1));
    // With 200 replays lowRank is ceil(10) - 1 = 9 and highRank ceil(190) - 1 = 189, zero-based;
    // with 0 replays both are 0 but unused.
    const auto highRank = static_cast<std::size_t>(std::max(0.0, std::ceil(0.95 * replays) - 1));

    std::vector<int> counts(static_cast<std::size_t>(n) + 1, 0);
    std::vector<RankEntry> descending;
    // At least one entry, so data() points into storage even when the list is empty.
    std::vector<int> ticketHits(std::max<std::size_t>(tickets.size(), 1));
    int oldest = 0; // the first draw the counts hold
    const int total = draws.count();
    for (int d = 0; d < total; ++d) {
        // Checked at d = 0 and every 64 draws after; a stop breaks before draw d is scored, and
        // the z and p below still cover the draws done.
        if (progress && d % 64 == 0 && !progress(d, total)) {
            result.stopped = true;
            break;
        }
        const std::span<const std::uint8_t> numbers = draws.draw(d);
        NumberSet drawn;
        for (std::uint8_t v : numbers)
            drawn.add(v);
        // Only draws with exactly K different numbers are scored, but every draw still joins the
        // counts below.
        if (drawn.size() == k) {
            ++result.tested;
            // counts hold only the draws before d (within the window), so the forecast never sees
            // the draw it is scored on.
            const std::vector<RankEntry> ascending = rankingFromCounts(counts);
            for (std::size_t a = 0; a < kAlgorithms.size(); ++a) {
                const ForecastResult proposal = forecastFromRanking(ascending, k, kAlgorithms[a], &descending);
                const bool less = kAlgorithms[a] == ForecastAlgorithm::Less;
                // Less is completed in the order forecastFromRanking writes into descending; the
                // other algorithms use the ascending ranking.
                const NumberSet ticket = playedTicket(proposal, less ? descending : ascending, k);
                const int hits = ticket.common(drawn);
                score(result.strategies[a], &hits, 1, pickMean, pickVariance, k);
            }
            if (!tickets.empty()) {
                for (std::size_t t = 0; t < tickets.size(); ++t)
                    ticketHits[t] = tickets[t].common(drawn);
                score(ticketFigures, ticketHits.data(), static_cast<int>(tickets.size()), ticketMean, ticketVariance,
                      k);
            }
            const int randomHits = randomTicket.next(k).common(drawn);
            score(result.strategies[static_cast<std::size_t>(BacktestStrategy::Random)], &randomHits, 1, pickMean,
                  pickVariance, k);
            if (replays > 0) {
                for (double &sum : replaySums)
                    sum += replayTickets.next(k).common(drawn) - pickMean;
                // nth_element reorders its range, so it works on a copy and replaySums keeps each
                // replay in place; the second call is valid on the order the first left.
                sorted = replaySums;
                std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(lowRank), sorted.end());
                result.bandLow.push_back(sorted[lowRank]);
                std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(highRank), sorted.end());
                result.bandHigh.push_back(sorted[highRank]);
            }
        }
        // Only now does draw d join the counts; the oldest leaves when the window is full.
        for (std::uint8_t v : numbers)
            ++counts[v];
        // After draw d the counts hold draws oldest..d; with window 10, after d = 10 they hold 11,
        // so draw 0 leaves and draw 11 is forecast from draws 1..10.
        if (result.window > 0 && d + 1 - oldest > result.window) {
            for (std::uint8_t v : draws.draw(oldest))
                --counts[v];
            ++oldest;
        }
    }

    for (StrategyFigures &f : result.strategies) {
        // Without a tested draw or with zero variance the strategy keeps z = 0 and p = 1.
        if (f.draws == 0 || f.variance <= 0)
            continue;
        f.z = (static_cast<double>(f.hits) - f.expected) / std::sqrt(f.variance);
        f.p = upperTail(f.z);
    }
    return result;
}
