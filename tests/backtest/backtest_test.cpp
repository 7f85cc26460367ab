// The backtest: the chances it compares with, the walk forward through the draws, the random band, the
// correction for many tests, and the real histories of two lotteries.
#include "backtest/backtest.h"
#include "generate/random_generator.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
BacktestDraws drawsOf(std::initializer_list<std::initializer_list<int>> rows)
{
    BacktestDraws d;
    for (const auto &row : rows)
        d.append(std::vector<int>(row));
    return d;
}

ResultsTable tableOf(int k, const std::vector<std::vector<int>> &rows)
{
    ResultsTable t(k + 1, static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            t.setCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, QByteArray::number(rows[r][c]));
    return t;
}

// The hits of each tested draw, read back from the strategy's path (hits minus expectation so far).
std::vector<int> hitsPerDraw(const StrategyFigures &f, double mean)
{
    std::vector<int> hits;
    double before = 0;
    for (double after : f.path) {
        hits.push_back(static_cast<int>(std::lround((after - before) * f.tickets + mean * f.tickets)));
        before = after;
    }
    return hits;
}

// The draws of a history file: the drawn numbers from the given fields of each line, oldest first.
BacktestDraws historyFile(const char *file, char separator, int first, int count, bool newestFirst)
{
    QList<QByteArray> lines = readAll(sourcePath(QStringLiteral("tests/fixtures/") + QLatin1String(file))).split('\n');
    lines.removeFirst(); // the header
    if (newestFirst)
        std::reverse(lines.begin(), lines.end());
    BacktestDraws draws;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.trimmed().split(separator);
        if (fields.size() < first + count)
            continue;
        std::vector<int> draw;
        for (int i = first; i < first + count; ++i)
            draw.push_back(fields[i].toInt());
        draws.append(draw);
    }
    return draws;
}
} // namespace

// ---- Chance ----

TEST(BacktestChance, HitChancesAreTheExactHypergeometricFigures)
{
    struct Case {
        int k, n;
        std::vector<double> ways; // ways of h hits out of all K-picks
        double all;
    };
    const Case cases[] = {
        {6, 49, {6096454, 5775588, 1851150, 246820, 13545, 258, 1}, 13983816},
        {5, 90, {32801517, 10123925, 987700, 35700, 425, 1}, 43949268},
        {1, 2, {1, 1}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.k) + " from " + std::to_string(c.n));
        const std::vector<double> p = hitChances(c.k, c.n, c.k);
        ASSERT_EQ(p.size(), c.ways.size());
        for (std::size_t h = 0; h < p.size(); ++h)
            EXPECT_NEAR(p[h], c.ways[h] / c.all, 1e-15) << h;
        // A K-pick: mean K*K/N, variance K (K/N) ((N-K)/N) ((N-K)/(N-1)).
        std::vector<int> one(static_cast<std::size_t>(c.n) + 1, 0);
        std::fill(one.begin() + 1, one.begin() + 1 + c.k, 1);
        const auto [mean, variance] = chanceMoments(one, c.k, c.n);
        const double k = c.k, n = c.n;
        EXPECT_NEAR(mean, k * k / n, 1e-12);
        EXPECT_NEAR(variance, k * (k / n) * ((n - k) / n) * ((n - k) / (n - 1)), 1e-12);
    }
    // Ten numbers played against 6 from 49: 0..6 hits, each C(10,h) C(39,6-h) of C(49,6).
    const std::vector<double> ten = hitChances(6, 49, 10);
    EXPECT_NEAR(ten[6], 210.0 / 13983816, 1e-15);
    EXPECT_NEAR(ten[0], 3262623.0 / 13983816, 1e-15);
}

TEST(BacktestChance, TicketListMomentsMatchEveryPossibleDraw)
{
    // 3 from 8, three overlapping tickets (one of them of two numbers): the mean and variance of the
    // total hits over all C(8,3) = 56 equally likely draws, counted one by one.
    const int k = 3, n = 8;
    const std::vector<std::vector<int>> tickets = {{1, 2, 3}, {2, 3, 4}, {2, 7}};
    std::vector<int> times(n + 1, 0);
    for (const auto &t : tickets)
        for (int v : t)
            ++times[v];
    double sum = 0, squares = 0;
    int draws = 0;
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b)
            for (int c = b + 1; c <= n; ++c) {
                int hits = 0;
                for (int v : {a, b, c})
                    hits += times[v];
                sum += hits;
                squares += hits * hits;
                ++draws;
            }
    const double mean = sum / draws;
    const auto [m, variance] = chanceMoments(times, k, n);
    EXPECT_NEAR(m, mean, 1e-12);
    EXPECT_NEAR(variance, squares / draws - mean * mean, 1e-12);
    // Tickets counted as independent would give a smaller variance here: the shared numbers move together.
    double independent = 0;
    for (const auto &t : tickets) {
        std::vector<int> one(n + 1, 0);
        for (int v : t)
            one[v] = 1;
        independent += chanceMoments(one, k, n).second;
    }
    EXPECT_GT(variance - independent, 0.5);
}

TEST(BacktestChance, UpperTailIsTheOneSidedNormalP)
{
    EXPECT_NEAR(upperTail(0), 0.5, 1e-15);
    EXPECT_NEAR(upperTail(1.6448536269514722), 0.05, 1e-12);
    EXPECT_NEAR(upperTail(-1.959963984540054), 0.975, 1e-12);
    EXPECT_NEAR(upperTail(3.090232306167813), 0.001, 1e-12);
}

// ---- The correction for many tests ----

TEST(BacktestCorrection, HolmAdjustsConstructedPValues)
{
    struct Case {
        const char *name;
        std::vector<double> p, adjusted;
    };
    const Case cases[] = {
        {"one test is its own p", {0.03}, {0.03}},
        // Sorted 0.005, 0.01, 0.03, 0.04 times 4, 3, 2, 1: 0.02, 0.03, 0.06, 0.04 -> kept rising: 0.06.
        {"four tests", {0.01, 0.04, 0.03, 0.005}, {0.03, 0.06, 0.06, 0.02}},
        {"capped at 1", {0.6, 0.5}, {1.0, 1.0}},
        {"ties keep their order", {0.02, 0.02, 0.5}, {0.06, 0.06, 0.5}},
        {"none", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> a = holmAdjusted(c.p);
        ASSERT_EQ(a.size(), c.adjusted.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR(a[i], c.adjusted[i], 1e-12) << i;
    }
}

TEST(BacktestCorrection, EveryWindowTriedCountsAndARerunReplacesItsTest)
{
    BacktestFamily family;
    family.record(BacktestStrategy::More, 0, 0.01);
    EXPECT_TRUE(family.betterThanChance(BacktestStrategy::More, 0)); // alone, 0.01 holds at 5%
    family.record(BacktestStrategy::More, 0, 0.012);                 // the same test again
    EXPECT_EQ(family.size(), 1);
    EXPECT_NEAR(family.corrected(BacktestStrategy::More, 0), 0.012, 1e-12);
    // Nine more windows tried with nothing in them: the best of ten no longer holds.
    for (int w = 10; w < 100; w += 10)
        family.record(BacktestStrategy::More, w, 0.5);
    EXPECT_EQ(family.size(), 10);
    EXPECT_NEAR(family.corrected(BacktestStrategy::More, 0), 0.12, 1e-12);
    EXPECT_FALSE(family.betterThanChance(BacktestStrategy::More, 0));
    // A strategy never run is no better than chance.
    EXPECT_FALSE(family.betterThanChance(BacktestStrategy::Less, 0));
}

// ---- The walk forward ----

TEST(BacktestWalk, FourAlgorithmsOnAHandMadeTable)
{
    // 3 from 10. Before each draw the forecast ranks the draws before it (rankings counted by hand):
    //   draw 1, nothing before: Autor 1 4 7, Middle 2 5 8, More and Less tie everywhere -> 1 2 3, 1 2 3
    //   draw 2 (ranking 4 5 6 7 8 9 10 2 3 1): Autor 4 7 10, Middle 5 8 2, More completes 4 5 6, Less 2 3 1
    //   draw 3 (ranking 6 7 8 9 10 2 3 4 5 1): Autor 6 9 3, Middle 7 10 4, More completes 6 7 8,
    //          Less selects 1 and completes with 2 3
    //   draw 4 (ranking 7 8 9 10 5 6 3 4 2 1): Autor 7 10 3, Middle 8 5 4, More completes 7 8 9,
    //          Less selects 1 2 and completes with 5
    const BacktestDraws draws = drawsOf({{1, 2, 3}, {1, 4, 5}, {1, 2, 6}, {2, 5, 8}});
    BacktestInput in;
    in.k = 3;
    in.n = 10;
    const BacktestResult r = runBacktest(draws, in);
    EXPECT_EQ(r.draws, 4);
    EXPECT_EQ(r.tested, 4);
    struct Expect {
        BacktestStrategy s;
        std::vector<int> hits;
    };
    const Expect expected[] = {
        {BacktestStrategy::Autor, {1, 1, 1, 0}},
        {BacktestStrategy::Middle, {1, 1, 0, 2}},
        {BacktestStrategy::More, {3, 2, 1, 1}},
        {BacktestStrategy::Less, {3, 1, 2, 2}},
    };
    const double mean = 0.9, variance = 3 * 0.3 * 0.7 * 7.0 / 9.0; // 9/10 and 0.49 per draw
    for (const Expect &e : expected) {
        SCOPED_TRACE(static_cast<int>(e.s));
        const StrategyFigures &f = r.figures(e.s);
        EXPECT_EQ(hitsPerDraw(f, mean), e.hits);
        const int total = std::accumulate(e.hits.begin(), e.hits.end(), 0);
        EXPECT_EQ(f.hits, total);
        EXPECT_EQ(f.draws, 4);
        EXPECT_NEAR(f.expected, 4 * mean, 1e-12);
        EXPECT_NEAR(f.variance, 4 * variance, 1e-12);
        EXPECT_NEAR(f.z, (total - 3.6) / std::sqrt(4 * variance), 1e-12);
        EXPECT_NEAR(f.p, upperTail(f.z), 1e-15);
        std::vector<long long> byHits(4, 0);
        for (int h : e.hits)
            ++byHits[h];
        EXPECT_EQ(f.hitCounts, byHits);
    }
    EXPECT_FALSE(r.figures(BacktestStrategy::Tickets).played);
}

TEST(BacktestWalk, AgreesWithTheForecastOfTheDrawsBeforeEachOne)
{
    // 60 draws of 6 from 49 (seeded), some cells written twice or out of range as a typed table may hold
    // them: before every draw, the Middle and Autor proposals are what the forecast proposes for a table
    // of the rows above it (or of the last 7 of them); those never need completing at 6 from 49.
    RandomGenerator random(77);
    std::vector<std::vector<int>> rows;
    for (int d = 0; d < 60; ++d) {
        std::vector<int> row;
        while (row.size() < 6) {
            const int v = 1 + random.draw(49);
            if (std::find(row.begin(), row.end(), v) == row.end())
                row.push_back(v);
        }
        if (d % 17 == 5)
            row[5] = row[0]; // a number written twice: counted twice, the draw not tested
        rows.push_back(row);
    }
    const ResultsTable table = tableOf(6, rows);
    const BacktestDraws draws = backtestDraws(table, 49);
    ASSERT_EQ(draws.count(), 60);
    for (int window : {0, 7}) {
        SCOPED_TRACE(window);
        BacktestInput in;
        in.k = 6;
        in.n = 49;
        in.window = window;
        const BacktestResult r = runBacktest(draws, in);
        EXPECT_EQ(r.tested, 60 - 4);
        for (const auto [strategy, algorithm] : {std::pair{BacktestStrategy::Autor, ForecastAlgorithm::Autor},
                                                 std::pair{BacktestStrategy::Middle, ForecastAlgorithm::Middle}}) {
            const std::vector<int> hits = hitsPerDraw(r.figures(strategy), 36.0 / 49);
            std::size_t tested = 0;
            for (int d = 0; d < 60; ++d) {
                if (d % 17 == 5)
                    continue;
                const int first = window > 0 ? std::max(0, d - window) : 0;
                const ResultsTable before =
                    tableOf(6, std::vector<std::vector<int>>(rows.begin() + first, rows.begin() + d));
                const ForecastResult f = forecast(before, 6, 49, algorithm);
                ASSERT_EQ(f.selected.size(), 6);
                int expected = 0;
                for (int v : f.selected)
                    expected += std::count(rows[d].begin(), rows[d].end(), v) > 0;
                ASSERT_LT(tested, hits.size());
                EXPECT_EQ(hits[tested], expected) << "draw " << d + 1;
                ++tested;
            }
        }
    }
}

TEST(BacktestWalk, NeverLooksAtTheDrawItPredicts)
{
    // Each draw shares no number with the one before it. Counting only the last draw, Less proposes exactly
    // that draw's numbers, so it never hits; had it seen the draw it predicts, it would hit every time.
    const BacktestDraws draws =
        drawsOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 2, 3}, {4, 5, 6}, {1, 9, 10}, {2, 3, 4}, {5, 6, 7}});
    BacktestInput in;
    in.k = 3;
    in.n = 10;
    in.window = 1;
    const BacktestResult r = runBacktest(draws, in);
    // The first draw is predicted from nothing (Less takes 1 2 3): its 3 hits are the only ones.
    EXPECT_EQ(hitsPerDraw(r.figures(BacktestStrategy::Less), 0.9), (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(BacktestWalk, ReadsTheTableAsTheForecastCountsIt)
{
    // "07" counts as 7, a number above N and a non-number do not; rows with no number are no draws; a row
    // short of K numbers feeds the counts but is not scored.
    ResultsTable t(7, 6);
    const char *cells[5][6] = {{"1", "2", "3", "4", "5", "6"},
                               {"", "", "", "", "", ""},
                               {"07", "8", "9", "10", "11", "50"},
                               {"x", "", "", "", "", ""},
                               {"12", "13", "14", "15", "16", "17"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c)
            t.setCell(c + 1, r + 1, QByteArray(cells[r][c]));
    const BacktestDraws d = backtestDraws(t, 49);
    ASSERT_EQ(d.count(), 3);
    EXPECT_EQ(std::vector<int>(d.draw(1).begin(), d.draw(1).end()), (std::vector<int>{7, 8, 9, 10, 11}));
    BacktestInput in;
    in.k = 6;
    in.n = 49;
    const BacktestResult r = runBacktest(d, in);
    EXPECT_EQ(r.draws, 3);
    EXPECT_EQ(r.tested, 2);
}

TEST(BacktestWalk, TicketListScoresEveryTicketAtEveryDraw)
{
    const BacktestDraws draws = drawsOf({{1, 2, 3}, {2, 3, 4}, {5, 6, 7}});
    BacktestInput in;
    in.k = 3;
    in.n = 8;
    // 2 3 4 5 and 2 7 (a ticket longer and one shorter than K); 99 and the second 7 are left out.
    in.tickets = {{2, 3, 4, 5}, {2, 7, 7, 99}, {}};
    const BacktestResult r = runBacktest(draws, in);
    const StrategyFigures &f = r.figures(BacktestStrategy::Tickets);
    ASSERT_TRUE(f.played);
    EXPECT_EQ(f.tickets, 2);
    // Hits: draw 1: 2 + 1, draw 2: 3 + 1, draw 3: 1 + 1.
    EXPECT_EQ(f.hits, 9);
    EXPECT_EQ(f.hitCounts, (std::vector<long long>{0, 4, 1, 1}));
    std::vector<int> times(9, 0);
    for (int v : {2, 3, 4, 5, 2, 7})
        ++times[v];
    const auto [mean, variance] = chanceMoments(times, 3, 8);
    EXPECT_NEAR(f.expected, 3 * mean, 1e-12);
    EXPECT_NEAR(f.variance, 3 * variance, 1e-12);
    // Per ticket in the path: (9 - 3 * mean) / 2 after the last draw.
    EXPECT_NEAR(f.path.back(), (9 - 3 * mean) / 2, 1e-12);
    // The chances of hits are those of a 4-pick and a 2-pick, half each.
    const std::vector<double> four = hitChances(3, 8, 4), two = hitChances(3, 8, 2);
    for (int h = 0; h <= 3; ++h)
        EXPECT_NEAR(f.chanceShare[h], (four[h] + two[h]) / 2, 1e-15);
}

TEST(BacktestWalk, StopsWhenAskedAndReportsProgress)
{
    BacktestDraws draws;
    for (int d = 0; d < 1000; ++d)
        draws.append(std::vector<int>{1 + d % 40, 42, 43, 44, 45, 46});
    BacktestInput in;
    in.k = 6;
    in.n = 49;
    in.replays = 10;
    int calls = 0, last = -1;
    const BacktestResult r = runBacktest(draws, in, [&](int done, int total) {
        EXPECT_EQ(total, 1000);
        EXPECT_GT(done, last);
        last = done;
        return ++calls < 5;
    });
    EXPECT_TRUE(r.stopped);
    EXPECT_LT(r.tested, 1000);
    EXPECT_EQ(r.figures(BacktestStrategy::Autor).draws, r.tested);
}

// ---- The random ticket and its band ----

TEST(BacktestRandom, TheSameSeedGivesTheSameBandAndAnotherSeedAnother)
{
    const BacktestDraws draws = historyFile("canada_lotto649_1982-2024.csv", ',', 4, 6, false);
    BacktestDraws first;
    for (int d = 0; d < 400; ++d)
        first.append(std::vector<int>(draws.draw(d).begin(), draws.draw(d).end()));
    BacktestInput in;
    in.k = 6;
    in.n = 49;
    in.seed = 2024;
    const BacktestResult a = runBacktest(first, in);
    const BacktestResult b = runBacktest(first, in);
    ASSERT_EQ(a.bandLow.size(), 400u);
    EXPECT_EQ(a.bandLow, b.bandLow);
    EXPECT_EQ(a.bandHigh, b.bandHigh);
    EXPECT_EQ(a.figures(BacktestStrategy::Random).path, b.figures(BacktestStrategy::Random).path);
    in.seed = 2025;
    const BacktestResult c = runBacktest(first, in);
    EXPECT_NE(a.bandHigh, c.bandHigh);
    EXPECT_NE(a.figures(BacktestStrategy::Random).path, c.figures(BacktestStrategy::Random).path);
    // The band is where 90% of random tickets end: about +-1.645 standard deviations of the total (200
    // replays put a 5% point within about 0.15 of them).
    const double sd = std::sqrt(400 * 6 * (6.0 / 49) * (43.0 / 49) * (43.0 / 48));
    EXPECT_NEAR(a.bandHigh.back(), 1.645 * sd, 0.45 * sd);
    EXPECT_NEAR(a.bandLow.back(), -1.645 * sd, 0.45 * sd);
    for (std::size_t i = 0; i < a.bandLow.size(); ++i)
        ASSERT_LE(a.bandLow[i], a.bandHigh[i]) << i;
}

// ---- The real histories ----

TEST(BacktestRealHistory, NoStrategyBeatsChanceOnEitherLottery)
{
    struct Case {
        const char *name;
        BacktestDraws draws;
        int k, n, expectedDraws;
    };
    const Case cases[] = {
        {"6 from 49", historyFile("canada_lotto649_1982-2024.csv", ',', 4, 6, false), 6, 49, 4210},
        {"5 from 90", historyFile("hungary_otoslotto_5of90_1957-2025.csv", ';', 11, 5, true), 5, 90, 3573},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.draws.count(), c.expectedDraws);
        BacktestFamily family;
        for (int window : {0, 100}) {
            BacktestInput in;
            in.k = c.k;
            in.n = c.n;
            in.window = window;
            in.replays = 20; // the band plays no part in the verdict
            const BacktestResult r = runBacktest(c.draws, in);
            EXPECT_EQ(r.tested, c.expectedDraws);
            family.recordRun(r);
            for (BacktestStrategy s :
                 {BacktestStrategy::Autor, BacktestStrategy::Middle, BacktestStrategy::More, BacktestStrategy::Less}) {
                const StrategyFigures &f = r.figures(s);
                // The mean hits stay near K*K/N: a fault that peeks or miscounts moves them far off.
                EXPECT_NEAR(f.hitsPerTicket(), double(c.k) * c.k / c.n, 0.05) << static_cast<int>(s);
                EXPECT_LT(std::abs(f.z), 4.0) << static_cast<int>(s);
            }
        }
        for (int window : {0, 100})
            for (BacktestStrategy s :
                 {BacktestStrategy::Autor, BacktestStrategy::Middle, BacktestStrategy::More, BacktestStrategy::Less})
                EXPECT_FALSE(family.betterThanChance(s, window)) << static_cast<int>(s) << " window " << window;
    }
}
