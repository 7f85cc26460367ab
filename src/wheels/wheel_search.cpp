// The wheel search: greedy start, tabu search on the uncovered p-subsets, unions over a partition of large
// pools, and the exhaustive count that proves a wheel.
#include "wheels/wheel_search.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <map>
#include <utility>

namespace {
using Mask = unsigned __int128; // one bit per number of the pool; pools hold at most 99 numbers

// Counted inline: without a processor flag for it, the builtin is a library call in the search's inner loop.
inline int popcount64(std::uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((x * 0x0101010101010101ull) >> 56);
}
inline int popcount(Mask m) { return popcount64(std::uint64_t(m)) + popcount64(std::uint64_t(m >> 64)); }
inline Mask bit(int i) { return Mask(1) << i; }
inline Mask lowBits(int n) { return n >= 128 ? ~Mask(0) : bit(n) - 1; }

constexpr int kMaxV = 100;
constexpr std::uint64_t kSat = UINT64_MAX;

struct BinomTable {
    std::array<std::array<std::uint64_t, kMaxV + 1>, kMaxV + 1> c{};
    BinomTable()
    {
        for (int n = 0; n <= kMaxV; ++n) {
            c[n][0] = 1;
            for (int r = 1; r <= n; ++r) {
                const std::uint64_t a = c[n - 1][r - 1], b = r <= n - 1 ? c[n - 1][r] : 0;
                c[n][r] = (a > kSat - b) ? kSat : a + b;
            }
        }
    }
};
const BinomTable kBinom;
inline std::uint64_t C(int n, int r)
{
    if (r < 0 || n < 0 || r > n)
        return 0;
    return kBinom.c[n][r];
}
// Without the range checks, for the search's inner loops: 0 <= n, r <= kMaxV (0 when r > n).
inline std::uint64_t Cq(int n, int r) { return kBinom.c[n][r]; }

std::uint64_t mulSat(std::uint64_t a, std::uint64_t b)
{
    if (a && b > kSat / a)
        return kSat;
    return a * b;
}

// A small fast generator of our own (xoshiro-style mixing of a splitmix start), fixed by its seed.
struct Rng {
    std::uint64_t s[2];
    explicit Rng(std::uint64_t seed)
    {
        for (auto &w : s) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            w = z ^ (z >> 31);
        }
        if (!s[0] && !s[1])
            s[0] = 1;
    }
    std::uint64_t next()
    {
        std::uint64_t s1 = s[0];
        const std::uint64_t s0 = s[1];
        const std::uint64_t result = s0 + s1;
        s[0] = s0;
        s1 ^= s1 << 23;
        s[1] = s1 ^ s0 ^ (s1 >> 18) ^ (s0 >> 5);
        return result;
    }
    int below(std::size_t n) { return int((next() >> 11) % n); }
};

int elements(Mask m, int *out)
{
    int n = 0;
    while (m) {
        const std::uint64_t lo = std::uint64_t(m);
        const int i = lo ? __builtin_ctzll(lo) : 64 + __builtin_ctzll(std::uint64_t(m >> 64));
        out[n++] = i;
        m &= m - 1;
    }
    return n;
}

// Calls f(idx) for every r-subset idx[0] < ... < idx[r-1] of 0..n-1.
template <class F> void forEachCombo(int n, int r, F &&f)
{
    if (r < 0 || r > n)
        return;
    int idx[kMaxV];
    for (int i = 0; i < r; ++i)
        idx[i] = i;
    for (;;) {
        f(static_cast<const int *>(idx));
        int i = r - 1;
        while (i >= 0 && idx[i] == n - r + i)
            --i;
        if (i < 0)
            return;
        ++idx[i];
        for (int j = i + 1; j < r; ++j)
            idx[j] = idx[j - 1] + 1;
    }
}

// Calls f(set, size) for every union of an r-subset of a and a q-subset of w (both ascending, disjoint),
// the union ascending.
template <class F> void forEachUnion(const int *a, int na, int r, const int *w, int nw, int q, F &&f)
{
    int buf[kMaxV];
    forEachCombo(na, r, [&](const int *ia) {
        forEachCombo(nw, q, [&](const int *iw) {
            int i = 0, j = 0, n = 0;
            while (i < r || j < q) {
                if (j >= q || (i < r && a[ia[i]] < w[iw[j]]))
                    buf[n++] = a[ia[i++]];
                else
                    buf[n++] = w[iw[j++]];
            }
            f(static_cast<const int *>(buf), n);
        });
    });
}

constexpr std::uint64_t kDirectMaxSubsets = 3000000; // p-subsets the search indexes
constexpr std::uint64_t kDirectMaxAffected = 6000;    // p-subsets one swap of a number can change

bool directPossible(int v, int k, int t, int p)
{
    if (C(v, p) > kDirectMaxSubsets)
        return false;
    return mulSat(C(k - 1, t - 1), C(v - k - 1, p - t)) <= kDirectMaxAffected;
}

// Cover counts of every p-subset of 0..v-1 under a set of blocks, with the uncovered ones listed.
class CoverState {
public:
    int v, k, t, p;
    std::uint64_t m;
    std::vector<std::uint32_t> cnt;
    std::vector<std::uint32_t> unc;
    std::vector<std::int32_t> pos;
    std::vector<Mask> blocks;
    // Coverings (p == t) also keep, for each subset, the XOR of the blocks covering it (the one block when
    // only one does), and per block and number how many subsets of the block hold the number and are
    // covered by that block alone: what taking the number out would uncover.
    bool sole;
    std::vector<std::uint32_t> xorId;
    std::vector<std::int32_t> lostT;
    std::vector<int> combosT1; // positions of the (t-1)-subsets of a block, t-1 per row

    CoverState(int v_, int k_, int t_, int p_) : v(v_), k(k_), t(t_), p(p_), m(C(v_, p_)), sole(p_ == t_)
    {
        forEachCombo(k, t - 1, [&](const int *idx) { combosT1.insert(combosT1.end(), idx, idx + t - 1); });
        cnt.assign(m, 0);
        if (sole)
            xorId.assign(m, 0);
        unc.resize(m);
        pos.resize(m);
        for (std::uint64_t i = 0; i < m; ++i) {
            unc[i] = std::uint32_t(i);
            pos[i] = std::int32_t(i);
        }
    }

    // Colex rank of the ascending set s plus the number z (not in s).
    std::uint64_t rankWith(const int *s, int n, int z) const
    {
        std::uint64_t r = 0;
        int j = 0;
        bool placed = false;
        for (int i = 0; i < n; ++i) {
            if (!placed && z < s[i]) {
                r += Cq(z, ++j);
                placed = true;
            }
            r += Cq(s[i], ++j);
        }
        if (!placed)
            r += Cq(z, ++j);
        return r;
    }
    std::uint64_t rank(const int *s, int n) const
    {
        std::uint64_t r = 0;
        for (int i = 0; i < n; ++i)
            r += Cq(s[i], i + 1);
        return r;
    }
    void unrank(std::uint64_t r, int *out) const
    {
        int c = v - 1;
        for (int i = p; i >= 1; --i) {
            while (C(c, i) > r)
                --c;
            out[i - 1] = c;
            r -= C(c, i);
            --c;
        }
    }

    // The subset of rank r is s plus z (z < 0: s alone); block id starts or stops covering it.
    void soleAdjust(std::uint32_t id, const int *s, int n, int z, int d)
    {
        std::int32_t *row = &lostT[std::size_t(id) * v];
        for (int i = 0; i < n; ++i)
            row[s[i]] += d;
        if (z >= 0)
            row[z] += d;
    }
    void cover(std::uint64_t r, std::uint32_t id, const int *s, int n, int z)
    {
        const std::uint32_t c = cnt[r]++;
        if (c == 0) {
            const std::int32_t at = pos[r];
            const std::uint32_t last = unc.back();
            unc[at] = last;
            pos[last] = at;
            unc.pop_back();
            pos[r] = -1;
            if (sole)
                soleAdjust(id, s, n, z, +1);
        } else if (c == 1 && sole) {
            soleAdjust(xorId[r], s, n, z, -1);
        }
        if (sole)
            xorId[r] ^= id;
    }
    void uncover(std::uint64_t r, std::uint32_t id, const int *s, int n, int z)
    {
        if (sole)
            xorId[r] ^= id;
        const std::uint32_t c = --cnt[r];
        if (c == 0) {
            pos[r] = std::int32_t(unc.size());
            unc.push_back(std::uint32_t(r));
            if (sole)
                soleAdjust(id, s, n, z, -1);
        } else if (c == 1 && sole) {
            soleAdjust(xorId[r], s, n, z, +1);
        }
    }

    // Every p-subset meeting block b in at least t numbers: f(rank, set, size).
    template <class F> void forEachHit(Mask b, F &&f) const
    {
        int be[kMaxV], we[kMaxV];
        const int nb = elements(b, be);
        const int nw = elements(lowBits(v) & ~b, we);
        for (int j = t; j <= std::min(nb, p); ++j)
            forEachUnion(be, nb, j, we, nw, p - j, [&](const int *s, int n) { f(rank(s, n), s, n); });
    }
    void addBlock(Mask b)
    {
        const std::uint32_t id = std::uint32_t(blocks.size());
        if (sole)
            lostT.resize((std::size_t(id) + 1) * v, 0);
        forEachHit(b, [&](std::uint64_t r, const int *s, int n) { cover(r, id, s, n, -1); });
        blocks.push_back(b);
    }
    void removeBlock(std::size_t i)
    {
        forEachHit(blocks[i], [&](std::uint64_t r, const int *s, int n) { uncover(r, std::uint32_t(i), s, n, -1); });
        const std::size_t last = blocks.size() - 1;
        if (i != last) {
            if (sole) {
                const std::uint32_t change = std::uint32_t(i ^ last);
                forEachHit(blocks[last], [&](std::uint64_t r, const int *, int) { xorId[r] ^= change; });
                std::copy(lostT.begin() + std::ptrdiff_t(last * v), lostT.begin() + std::ptrdiff_t((last + 1) * v),
                          lostT.begin() + std::ptrdiff_t(i * v));
            }
            blocks[i] = blocks[last];
        }
        blocks.pop_back();
        if (sole)
            lostT.resize(blocks.size() * v);
    }

    // The p-subsets whose status changes when x leaves block b and y enters it: f(lost rank, gained rank, rest, n)
    // where the lost subset is rest plus x and the gained one rest plus y.
    template <class F> void forEachSwapped(Mask b, int x, int y, F &&f) const
    {
        int be[kMaxV], we[kMaxV];
        const int nb = elements(b & ~bit(x), be);
        const int nw = p > t ? elements(lowBits(v) & ~b & ~bit(y), we) : 0;
        forEachUnion(be, nb, t - 1, we, nw, p - t,
                     [&](const int *s, int n) { f(rankWith(s, n, x), rankWith(s, n, y), s, n); });
    }
    int delta(std::size_t i, int x, int y) const
    {
        int d = 0;
        forEachSwapped(blocks[i], x, y, [&](std::uint64_t lost, std::uint64_t gained, const int *, int) {
            d += (cnt[lost] == 1) - (cnt[gained] == 0);
        });
        return d;
    }
    void swap(std::size_t i, int x, int y)
    {
        const std::uint32_t id = std::uint32_t(i);
        forEachSwapped(blocks[i], x, y, [&](std::uint64_t lost, std::uint64_t gained, const int *s, int n) {
            uncover(lost, id, s, n, x);
            cover(gained, id, s, n, y);
        });
        blocks[i] = (blocks[i] & ~bit(x)) | bit(y);
    }

    // Coverings: for every swap in block i (ascending numbers be) toward the number y, the change of the
    // uncovered count by position in the block: out[pos].
    void coveringDeltas(std::size_t i, const int *be, int y, int *out) const
    {
        int inR[kMaxV];
        std::fill(inR, inR + k, 0);
        int buf[kMaxV];
        int gained = 0;
        const std::size_t nt1 = t > 1 ? combosT1.size() / std::size_t(t - 1) : 1;
        for (std::size_t c = 0; c < nt1; ++c) {
            const int *idx = t > 1 ? &combosT1[c * (t - 1)] : nullptr;
            for (int j = 0; j < t - 1; ++j)
                buf[j] = be[idx[j]];
            if (cnt[rankWith(buf, t - 1, y)] == 0) {
                ++gained;
                for (int j = 0; j < t - 1; ++j)
                    ++inR[idx[j]];
            }
        }
        const std::int32_t *row = &lostT[i * v];
        for (int j = 0; j < k; ++j)
            out[j] = row[be[j]] - (gained - inR[j]);
    }
    // How many p-subsets only block i covers.
    std::uint64_t soleCover(std::size_t i) const
    {
        if (sole) {
            std::uint64_t n = 0;
            for (int x = 0; x < v; ++x)
                n += std::uint64_t(lostT[i * v + x]);
            return n / std::uint64_t(t);
        }
        std::uint64_t n = 0;
        forEachHit(blocks[i], [&](std::uint64_t r, const int *, int) { n += cnt[r] == 1; });
        return n;
    }

    // How many uncovered p-subsets a partial block a would newly meet in t numbers if z joined it.
    int gain(Mask a, int z) const
    {
        int ae[kMaxV], we[kMaxV];
        const int na = elements(a, ae);
        const int nw = p > t ? elements(lowBits(v) & ~a & ~bit(z), we) : 0;
        int g = 0;
        forEachUnion(ae, na, t - 1, we, nw, p - t, [&](const int *s, int n) { g += cnt[rankWith(s, n, z)] == 0; });
        return g;
    }
};

// Shared account of one round's work: steps used, the caller's progress and stop.
struct Work {
    std::uint64_t used = 0;
    std::uint64_t total = 1;
    const WheelProgressFn *progress = nullptr;
    bool stopped = false;
    std::size_t bestSize = 0;
    double bestShare = 0;
    std::uint64_t nextCall = 0;
    double seconds = 0; // above 0: the round ends after this time
    bool timeUp = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double bestAt = 0;

    double elapsed() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double deadline = 0; // above 0: the part of the work under way ends at this time into the round
    bool partOver = false;
    bool over() const { return stopped || timeUp || partOver; }
    // Time left for the round (or its part under way); 0 when there is no time limit.
    double timeLeft() const
    {
        const double end = deadline > 0 ? deadline : seconds;
        return end > 0 ? std::max(0.0, end - elapsed()) : 0.0;
    }
    void improved(std::size_t size)
    {
        bestSize = size;
        bestAt = elapsed();
    }
    bool tick()
    {
        ++used;
        if (used >= nextCall) {
            nextCall = used + 1024;
            const double now = elapsed();
            if (seconds > 0 && now >= seconds)
                timeUp = true;
            if (deadline > 0 && now >= deadline)
                partOver = true;
            report();
        }
        return !over();
    }
    void report()
    {
        if (progress && *progress && !stopped) {
            WheelProgress pr;
            pr.done = std::min(1.0, seconds > 0 ? std::max(double(used) / double(total), elapsed() / seconds)
                                                : double(used) / double(total));
            pr.best = bestSize;
            pr.bestShare = bestShare;
            if (!(*progress)(pr))
                stopped = true;
        }
    }
};

// Gives a part of the work a share of the time left (no limit when the round has none); ends with the part.
class TimeShare {
public:
    TimeShare(Work &w, double share) : w_(w), oldDeadline_(w.deadline)
    {
        const double left = w.timeLeft();
        if (left > 0)
            w.deadline = w.elapsed() + left * share;
        w.partOver = false;
    }
    ~TimeShare()
    {
        w_.deadline = oldDeadline_;
        w_.partOver = oldDeadline_ > 0 && w_.elapsed() >= oldDeadline_;
    }

private:
    Work &w_;
    double oldDeadline_;
};

// Adds blocks greedily until every p-subset is covered or maxBlocks are there; with rng, ties go at random,
// without it to the lowest number and each block starts from the lowest uncovered p-subset.
void greedyFill(CoverState &s, Rng *rng, std::size_t maxBlocks = SIZE_MAX, Work *w = nullptr)
{
    std::uint64_t scan = 0;
    int pe[kMaxV];
    while (!s.unc.empty() && s.blocks.size() < maxBlocks) {
        std::uint64_t r;
        if (rng) {
            r = s.unc[rng->below(s.unc.size())];
        } else {
            while (s.cnt[scan])
                ++scan;
            r = scan;
        }
        s.unrank(r, pe);
        Mask a = 0;
        for (int i = 0; i < s.t; ++i)
            a |= bit(pe[i]);
        for (int have = s.t; have < s.k; ++have) {
            int bestZ = -1, bestG = -1, ties = 0;
            for (int z = 0; z < s.v; ++z) {
                if (a & bit(z))
                    continue;
                const int g = s.gain(a, z);
                if (g > bestG) {
                    bestG = g;
                    bestZ = z;
                    ties = 1;
                } else if (g == bestG && rng && rng->below(++ties) == 0) {
                    bestZ = z;
                }
            }
            a |= bit(bestZ);
        }
        s.addBlock(a);
        if (w && !w->tick())
            return;
    }
}

// A number taken out of a block stays out of it for a few steps, so that the search does not undo its moves.
constexpr int kTenure = 0, kTenureSpread = 6;
// After this many steps without a new lowest count of uncovered subsets, a few random swaps move the search
// off its plateau.
constexpr std::uint64_t kStall = 5000;
constexpr int kKick = 2;
// Tabu search over swaps of one number in one block, each aimed at a random uncovered p-subset; stops when
// all are covered or the steps run out. With `bestOut`, keeps the blocks that left the fewest uncovered.
bool tabuSearch(CoverState &s, std::uint64_t steps, Rng &rng, Work &w, std::vector<Mask> *bestOut = nullptr,
                std::size_t *bestUnc = nullptr)
{
    const std::size_t b = s.blocks.size();
    if (b == 0)
        return s.unc.empty();
    std::vector<std::uint64_t> tabu(b * std::size_t(s.v), 0);
    const bool covering = s.p == s.t;
    std::size_t lowest = s.unc.size();
    int pe[kMaxV], ys[kMaxV], xs[kMaxV];
    std::uint64_t lastLow = 0;
    for (std::uint64_t iter = 1; iter <= steps; ++iter) {
        if (s.unc.empty())
            return true;
        if (!w.tick())
            return false;
        s.unrank(s.unc[rng.below(s.unc.size())], pe);
        Mask pm = 0;
        for (int i = 0; i < s.p; ++i)
            pm |= bit(pe[i]);
        int bestD = INT_MAX, ties = 0, bx = -1, by = -1;
        std::size_t bi = 0;
        for (std::size_t i = 0; i < b; ++i) {
            const Mask blk = s.blocks[i];
            if (popcount(blk & pm) != s.t - 1)
                continue;
            const int ny = elements(pm & ~blk, ys);
            const int nx = elements(blk & ~pm, xs);
            int be[kMaxV], ds[kMaxV], at[kMaxV];
            if (covering) {
                elements(blk, be);
                for (int c = 0, j = 0; c < nx; ++c) {
                    while (be[j] != xs[c])
                        ++j;
                    at[c] = j;
                }
            }
            for (int a = 0; a < ny; ++a) {
                const bool isTabu = tabu[i * s.v + ys[a]] > iter;
                if (covering)
                    s.coveringDeltas(i, be, ys[a], ds);
                for (int c = 0; c < nx; ++c) {
                    const int d = covering ? ds[at[c]] : s.delta(i, xs[c], ys[a]);
                    if (isTabu && std::int64_t(s.unc.size()) + d >= std::int64_t(lowest))
                        continue;
                    if (d < bestD) {
                        bestD = d;
                        ties = 1;
                        bi = i;
                        bx = xs[c];
                        by = ys[a];
                    } else if (d == bestD && rng.below(++ties) == 0) {
                        bi = i;
                        bx = xs[c];
                        by = ys[a];
                    }
                }
            }
        }
        if (bx < 0) { // no block is one swap away: a random swap toward the subset
            bi = rng.below(b);
            const int ny = elements(pm & ~s.blocks[bi], ys);
            const int nx = elements(s.blocks[bi] & ~pm, xs);
            if (ny == 0 || nx == 0)
                continue;
            by = ys[rng.below(ny)];
            bx = xs[rng.below(nx)];
        }
        s.swap(bi, bx, by);
        tabu[bi * s.v + bx] = iter + kTenure + rng.below(kTenureSpread);
        if (iter - lastLow > kStall) {
            for (int j = 0; j < kKick; ++j) {
                const std::size_t kb = rng.below(b);
                const int nx = elements(s.blocks[kb], xs);
                const int ny = elements(lowBits(s.v) & ~s.blocks[kb], ys);
                s.swap(kb, xs[rng.below(nx)], ys[rng.below(ny)]);
            }
            lowest = s.unc.size();
            lastLow = iter;
        }
        if (s.unc.size() < lowest) {
            lastLow = iter;
            lowest = s.unc.size();
            if (bestOut && bestUnc && lowest < *bestUnc) {
                *bestUnc = lowest;
                *bestOut = s.blocks;
            }
        }
    }
    return s.unc.empty();
}

std::vector<Mask> toMasks(const WheelBlocks &blocks)
{
    std::vector<Mask> out;
    for (const auto &b : blocks) {
        Mask m = 0;
        for (int x : b)
            m |= bit(x);
        out.push_back(m);
    }
    return out;
}
WheelBlocks toBlocks(const std::vector<Mask> &masks)
{
    WheelBlocks out;
    int e[kMaxV];
    for (Mask m : masks) {
        const int n = elements(m, e);
        out.emplace_back(e, e + n);
    }
    return out;
}

// The smallest covering the search finds within `steps`, from `start` when given (it must cover all).
std::vector<Mask> solveDirect(int v, int k, int t, int p, const std::vector<Mask> *start, std::uint64_t steps,
                              Rng &rng, Work &w, bool top)
{
    CoverState s(v, k, t, p);
    if (start) {
        for (Mask b : *start)
            s.addBlock(b);
    } else {
        greedyFill(s, &rng);
        if (top)
            w.improved(s.blocks.size()); // the greedy wheel is the best so far while the start below is made
        // A covering of v numbers is also a covering of v - 1 by k with the last number added to a covering of
        // v - 1 by k - 1 for t - 1. For the larger coverings of four numbers and more that start lies closer to
        // the best known than the greedy one; for the others the time it takes is better spent on the search.
        if (top && t == p && t >= 4 && v >= 14 && v - 1 > k && directPossible(v - 1, k - 1, t - 1, t - 1)) {
            std::vector<Mask> a, b;
            {
                TimeShare share(w, 0.4);
                a = solveDirect(v - 1, k, t, t, nullptr, steps / 4, rng, w, false);
            }
            {
                TimeShare share(w, 0.15);
                b = solveDirect(v - 1, k - 1, t - 1, t - 1, nullptr, steps / 8, rng, w, false);
            }
            if (!a.empty() && !b.empty() && a.size() + b.size() < s.blocks.size()) {
                CoverState joined(v, k, t, p);
                for (Mask m : a)
                    joined.addBlock(m);
                for (Mask m : b)
                    joined.addBlock(m | bit(v - 1));
                if (joined.unc.empty())
                    s = std::move(joined);
            }
        }
    }
    std::vector<Mask> best = s.blocks;
    if (top)
        w.improved(best.size());
    const std::uint64_t lb = t == p ? schoenheimBound(v, k, t) : 1;
    const std::uint64_t begin = w.used;
    while (!w.over() && w.used - begin < steps && best.size() > lb) {
        if (s.unc.empty()) {
            // Drop the block that alone covers the fewest subsets (ties at random).
            std::size_t drop = rng.below(s.blocks.size());
            if (t == p) {
                std::uint64_t fewest = UINT64_MAX;
                int ties = 0;
                for (std::size_t i = 0; i < s.blocks.size(); ++i) {
                    const std::uint64_t n = s.soleCover(i);
                    if (n < fewest) {
                        fewest = n;
                        drop = i;
                        ties = 1;
                    } else if (n == fewest && rng.below(++ties) == 0) {
                        drop = i;
                    }
                }
            }
            s.removeBlock(drop);
        }
        if (tabuSearch(s, steps - (w.used - begin), rng, w)) {
            best = s.blocks;
            if (top)
                w.improved(best.size());
        }
    }
    return best;
}

std::vector<Mask> solve(int v, int k, int t, int p, std::uint64_t steps, Rng &rng, Work &w, bool top);

bool partitionPossible(int t, int p) { return p > t && (p - 1) / (t - 1) >= 2; }

// Padding for a block smaller than a ticket: the lowest numbers it lacks.
Mask padded(Mask b, int k, int v)
{
    for (int z = 0; z < v && popcount(b) < k; ++z)
        b |= bit(z);
    return b;
}

// A union of wheels over a partition of 0..v-1 into g groups: any p numbers put ceil(p/g) >= t into one
// group, so a "t if ceil(p/g)" wheel on each group covers them. Group sizes are chosen to make the union small.
std::vector<Mask> solvePartition(int v, int k, int t, int p, std::uint64_t steps, Rng &rng, Work &w, bool top)
{
    const int gmax = std::min((p - 1) / (t - 1), v);
    struct Choice {
        std::size_t total = SIZE_MAX;
        std::vector<int> sizes;
    };
    std::map<std::pair<int, int>, std::vector<Mask>> cache; // (size, q) -> wheel on 0..size-1
    std::vector<std::pair<int, int>> wanted;                // (q, size), the smaller q first
    for (int g = 2; g <= gmax; ++g) {
        const int q = (p + g - 1) / g;
        for (int s = std::max(0, v / g - 3); s <= std::min(v, (v + g - 1) / g + 3); ++s)
            wanted.emplace_back(q, s);
    }
    if (wanted.empty())
        return {};
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());

    // The smallest union the wheels made so far allow: for each number of groups, the fewest blocks over the
    // sizes that add up to v.
    const auto bestUnion = [&] {
        Choice best;
        for (int g = 2; g <= gmax; ++g) {
            const int q = (p + g - 1) / g;
            std::vector<std::size_t> dp(v + 1, SIZE_MAX);
            std::vector<std::vector<int>> how(v + 1);
            dp[0] = 0;
            for (int gi = 0; gi < g; ++gi) {
                std::vector<std::size_t> nd(v + 1, SIZE_MAX);
                std::vector<std::vector<int>> nh(v + 1);
                for (int sum = 0; sum <= v; ++sum) {
                    if (dp[sum] == SIZE_MAX)
                        continue;
                    for (int s = 0; sum + s <= v; ++s) {
                        auto it = cache.find({s, q});
                        if (it == cache.end())
                            continue;
                        const std::size_t tot = dp[sum] + it->second.size();
                        if (tot < nd[sum + s]) {
                            nd[sum + s] = tot;
                            nh[sum + s] = how[sum];
                            nh[sum + s].push_back(s);
                        }
                    }
                }
                dp.swap(nd);
                how.swap(nh);
            }
            if (dp[v] < best.total) {
                best.total = dp[v];
                best.sizes = how[v];
            }
        }
        return best;
    };

    const std::uint64_t each = std::max<std::uint64_t>(1, steps / wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const auto [q, s] = wanted[i];
        if (w.over())
            break;
        std::vector<Mask> sub;
        if (s < q) {
            sub = {};
        } else if (s <= k) {
            sub = {lowBits(s)};
        } else {
            TimeShare share(w, 1.0 / double(wanted.size() - i));
            sub = solve(s, k, t, q, each, rng, w, false);
            if (sub.empty())
                continue;
        }
        cache[{s, q}] = sub;
        if (top) {
            const Choice now = bestUnion();
            if (!now.sizes.empty() && (w.bestSize == 0 || now.total < w.bestSize))
                w.improved(now.total);
        }
    }
    // Stopped or not, a union of the wheels made so far is a sound wheel when their sizes add up.
    const Choice best = bestUnion();
    if (best.sizes.empty())
        return {};
    const int g = int(best.sizes.size());
    const int q = (p + g - 1) / g;
    std::vector<Mask> out;
    int offset = 0;
    for (int s : best.sizes) {
        for (Mask b : cache[{s, q}])
            out.push_back(padded(b << offset, k, v));
        offset += s;
    }
    return out;
}

std::vector<Mask> solve(int v, int k, int t, int p, std::uint64_t steps, Rng &rng, Work &w, bool top)
{
    if (v < p)
        return {};
    if (v <= k)
        return {padded(lowBits(v), k, v)};
    const bool direct = directPossible(v, k, t, p);
    const bool part = partitionPossible(t, p);
    if (direct && part) {
        std::vector<Mask> a, b;
        {
            TimeShare share(w, 0.5);
            a = solveDirect(v, k, t, p, nullptr, steps / 2, rng, w, top);
        }
        b = solvePartition(v, k, t, p, steps / 2, rng, w, top);
        return (!b.empty() && b.size() < a.size()) ? b : a;
    }
    if (direct)
        return solveDirect(v, k, t, p, nullptr, steps, rng, w, top);
    if (part)
        return solvePartition(v, k, t, p, steps, rng, w, top);
    return {};
}

// Whether the search can make a "t if p" wheel on v numbers: directly or through a partition.
bool searchable(int v, int k, int t, int p, int depth = 0)
{
    if (v < p || v <= k || directPossible(v, k, t, p))
        return true;
    if (!partitionPossible(t, p) || depth > 3)
        return false;
    const int g = (p - 1) / (t - 1);
    const int q = (p + g - 1) / g;
    return searchable((v + g - 1) / g + 3, k, t, q, depth + 1);
}

class CoverageCounter {
public:
    CoverageCounter(int v, const std::vector<Mask> &blocks, int t, int p, const std::function<bool()> &keepGoing)
        : v_(v), t_(t), p_(p), blocks_(blocks), of_(v), c_(blocks.size(), 0), keepGoing_(keepGoing)
    {
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            int e[kMaxV];
            const int n = elements(blocks[i] & lowBits(v), e);
            for (int j = 0; j < n; ++j)
                of_[e[j]].push_back(std::uint32_t(i));
        }
    }
    std::uint64_t bad = 0;
    bool stopped = false;

    void run()
    {
        Mask kill = 0;
        if (t_ <= 1)
            for (Mask b : blocks_)
                kill |= b;
        dfs(0, 0, kill);
    }

private:
    // Subsets built so far hit every block in at most t-1 numbers; `kill` holds the numbers that would
    // complete t hits in some block, so only the others extend an uncovered subset.
    void dfs(int depth, int next, Mask kill)
    {
        if (stopped)
            return;
        if (depth == p_ - 1) {
            bad += popcount(lowBits(v_) & ~lowBits(next) & ~kill);
            return;
        }
        if ((++nodes_ & 0xFFFF) == 0 && keepGoing_ && !keepGoing_()) {
            stopped = true;
            return;
        }
        for (int e = next; e <= v_ - p_ + depth; ++e) {
            if (kill & bit(e))
                continue;
            Mask nk = kill;
            for (std::uint32_t bi : of_[e])
                if (++c_[bi] == t_ - 1)
                    nk |= blocks_[bi];
            dfs(depth + 1, e + 1, nk);
            for (std::uint32_t bi : of_[e])
                --c_[bi];
            if (stopped)
                return;
        }
    }

    int v_, t_, p_;
    const std::vector<Mask> &blocks_;
    std::vector<std::vector<std::uint32_t>> of_;
    std::vector<int> c_;
    const std::function<bool()> &keepGoing_;
    std::uint64_t nodes_ = 0;
};

} // namespace

std::uint64_t choose(int n, int r) { return C(n, r); }

std::uint64_t schoenheimBound(int v, int k, int t)
{
    if (t < 1 || k < 1 || v < 1)
        return 0;
    // L(v,k,t) = ceil(v/k * L(v-1,k-1,t-1)), L(.,.,0) = 1
    std::uint64_t bound = 1;
    for (int i = t - 1; i >= 0; --i) {
        const std::uint64_t vv = std::uint64_t(v - i), kk = std::uint64_t(k - i);
        if (kk == 0)
            return 0;
        const std::uint64_t num = mulSat(vv, bound);
        bound = num == kSat ? kSat : (num + kk - 1) / kk;
    }
    return bound;
}

WheelCoverage countCoverage(int v, const WheelBlocks &blocks, int t, int p, const std::function<bool()> &keepGoing)
{
    WheelCoverage out;
    out.subsets = C(v, p);
    if (p < 1 || v < p) {
        out.covered = out.subsets;
        return out;
    }
    const std::vector<Mask> masks = toMasks(blocks);
    CoverageCounter counter(v, masks, t, p, keepGoing);
    counter.run();
    out.stopped = counter.stopped;
    out.covered = out.subsets - std::min(out.subsets, counter.bad);
    return out;
}

WheelBlocks plainGreedyWheel(int v, int k, int t, int p)
{
    if (C(v, p) > kDirectMaxSubsets || v > kMaxV - 1 || v <= k)
        return {};
    CoverState s(v, k, t, p);
    greedyFill(s, nullptr);
    return toBlocks(s.blocks);
}

std::uint64_t fullWheelCount(const WheelRequest &request)
{
    const int free = int(request.pool.size() - request.keys.size());
    return C(free, request.k - int(request.keys.size()));
}

WheelRefusal checkWheelRequest(const WheelRequest &request)
{
    std::array<bool, kMaxV> inPool{};
    for (int x : request.pool) {
        if (x < 1 || x > 99 || inPool[x])
            return WheelRefusal::BadNumbers;
        inPool[x] = true;
    }
    std::array<bool, kMaxV> isKey{};
    for (int x : request.keys) {
        if (x < 1 || x > 99 || !inPool[x] || isKey[x])
            return WheelRefusal::BadNumbers;
        isKey[x] = true;
    }
    const int keys = int(request.keys.size());
    const int free = int(request.pool.size()) - keys;
    const int places = request.k - keys;
    if (request.k < 1 || places < 1 || free <= places)
        return keys > 0 && places < 1 ? WheelRefusal::TooManyKeys : WheelRefusal::PoolTooSmall;
    if (request.full)
        return fullWheelCount(request) > kFullWheelLimit ? WheelRefusal::FullTooLarge : WheelRefusal::None;
    if (request.t < 2 || request.t > request.p || request.p > request.k)
        return WheelRefusal::BadGuarantee;
    if (request.t > places)
        return WheelRefusal::TooManyKeys;
    if (request.p > free)
        return WheelRefusal::BadGuarantee;
    if (request.budget > 0 ? !directPossible(free, places, request.t, request.p)
                           : !searchable(free, places, request.t, request.p))
        return WheelRefusal::TooManyCombos;
    return WheelRefusal::None;
}

WheelSearch::WheelSearch(WheelRequest request) : request_(std::move(request))
{
    std::sort(request_.pool.begin(), request_.pool.end());
    std::sort(request_.keys.begin(), request_.keys.end());
    for (int x : request_.pool)
        if (!std::binary_search(request_.keys.begin(), request_.keys.end(), x))
            free_.push_back(x);
    k_ = request_.k - int(request_.keys.size());
    nextEffort_ = std::max<std::uint64_t>(1, request_.effort);
    nextSeconds_ = request_.seconds;
    best_.refusal = checkWheelRequest(request_);
}

WheelResult WheelSearch::run(const WheelProgressFn &progress)
{
    if (best_.refusal != WheelRefusal::None)
        return best_;
    const int v = int(free_.size()), k = k_;
    // A full wheel holds every ticket; it is checked on the guarantee asked where the free places allow it.
    const int t = request_.full ? std::clamp(request_.t, 1, k) : request_.t;
    const int p = request_.full ? std::clamp(request_.p, t, v) : request_.p;
    Work w;
    w.total = nextEffort_;
    w.seconds = nextSeconds_;
    w.progress = &progress;
    Rng rng(request_.seed * 0x2545F4914F6CDD1Dull + std::uint64_t(best_.round) * 7919 + 1);
    bool stopped = false;

    if (request_.full) {
        if (bestBlocks_.empty())
            forEachCombo(v, k, [&](const int *idx) { bestBlocks_.emplace_back(idx, idx + k); });
    } else if (request_.budget > 0) {
        const std::size_t budget = std::size_t(request_.budget);
        CoverState s(v, k, t, p);
        if (bestBlocks_.empty()) {
            greedyFill(s, &rng, budget, &w);
        } else {
            for (Mask b : toMasks(bestBlocks_))
                s.addBlock(b);
        }
        std::vector<Mask> best = s.blocks;
        std::size_t bestUnc = s.unc.size();
        if (s.unc.empty()) {
            best = solveDirect(v, k, t, p, &s.blocks, w.total, rng, w, true);
            bestUnc = 0;
        } else {
            while (s.blocks.size() < budget) // greedy was stopped early: fill the budget at random
                s.addBlock(padded(bit(rng.below(v)), k, v));
            best = s.blocks;
            bestUnc = s.unc.size();
            w.bestShare = 1.0 - double(bestUnc) / double(s.m);
            if (!s.unc.empty())
                tabuSearch(s, w.total, rng, w, &best, &bestUnc);
            if (s.unc.size() < bestUnc) {
                best = s.blocks;
                bestUnc = s.unc.size();
            }
        }
        bestBlocks_ = toBlocks(best);
    } else {
        std::vector<Mask> found;
        if (bestBlocks_.empty() || !directPossible(v, k, t, p)) {
            found = solve(v, k, t, p, w.total, rng, w, true);
        } else {
            const std::vector<Mask> start = toMasks(bestBlocks_);
            found = solveDirect(v, k, t, p, &start, w.total, rng, w, true);
        }
        if (!found.empty() && (w.bestSize == 0 || found.size() < w.bestSize))
            w.improved(found.size());
        if (!found.empty() && (bestBlocks_.empty() || found.size() < bestBlocks_.size() || !bestComplete_))
            bestBlocks_ = toBlocks(found);
    }
    stopped = w.stopped;
    nextEffort_ = mulSat(nextEffort_, 2);
    nextSeconds_ *= 2;

    WheelResult r;
    r.round = best_.round + 1;
    r.t = t;
    r.p = p;
    r.poolLessKeys = v;
    r.stopped = stopped;
    r.secondsToBest = w.bestAt;
    // The count is the proof: it does not ask the search's own bookkeeping.
    if (bestBlocks_.empty())
        r.coverage.subsets = choose(v, p);
    else
        r.coverage = countCoverage(v, bestBlocks_, t, p);
    r.verified = r.coverage.complete();
    bestComplete_ = r.verified;
    if (t == p && !request_.full)
        r.lowerBound = schoenheimBound(v, k, t);
    for (const auto &b : bestBlocks_) {
        std::vector<int> ticket = request_.keys;
        for (int i : b)
            ticket.push_back(free_[i]);
        std::sort(ticket.begin(), ticket.end());
        r.tickets.push_back(std::move(ticket));
    }
    best_ = r;
    return r;
}
