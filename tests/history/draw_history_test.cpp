// Counting past draws: times drawn and waits on the real 6/49 history, cells read by value, hits of a combination.
#include "history/draw_history.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {
struct RealDraw {
    QByteArray label;
    QList<QByteArray> numbers; // the six main numbers as written in the file
};

// Reads the 6/49 history the plain way: fields 5..10 of every line after the header; the bonus is left out.
QList<RealDraw> readRealHistory()
{
    const QByteArray all = readAll(sourcePath(QStringLiteral("tests/fixtures/canada_lotto649_1982-2024.csv")));
    QList<RealDraw> draws;
    const QList<QByteArray> lines = all.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(',');
        EXPECT_EQ(fields.size(), 11) << line.constData();
        RealDraw d;
        d.label = fields[1];
        for (int f = 4; f < 10; ++f)
            d.numbers.append(fields[f]);
        draws.append(d);
    }
    return draws;
}

} // namespace

TEST(NumberHistory, RealLotto649HistoryGivesTheCountsAndWaitsOfTheDraws)
{
    const QList<RealDraw> draws = readRealHistory();
    ASSERT_EQ(draws.size(), 4210);
    // The table as an import with draw numbers leaves it: draw column, six numbers, some empty rows after.
    ResultsTable table(7, static_cast<int>(draws.size()) + 21);
    std::map<int, int> expectedCount;
    std::map<int, int> lastDrawIndex;
    for (int i = 0; i < draws.size(); ++i) {
        table.setCell(0, i + 1, draws[i].label);
        for (int c = 0; c < 6; ++c) {
            table.setCell(c + 1, i + 1, draws[i].numbers[c]);
            const int v = draws[i].numbers[c].toInt();
            ++expectedCount[v];
            lastDrawIndex[v] = i;
        }
    }

    const NumberHistory h = numberHistory(table, 49);
    EXPECT_EQ(h.draws, 4210);
    for (int v = 1; v <= 49; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(h.counts[v], expectedCount[v]);
        EXPECT_EQ(h.sinceLast[v], 4209 - lastDrawIndex[v]);
    }
    const auto least = std::min_element(h.counts.begin() + 1, h.counts.end());
    const auto most = std::max_element(h.counts.begin() + 1, h.counts.end());
    EXPECT_EQ(least - h.counts.begin(), 14);
    EXPECT_EQ(*least, 467);
    EXPECT_EQ(most - h.counts.begin(), 45);
    EXPECT_EQ(*most, 573);
    EXPECT_DOUBLE_EQ(h.average(), 4210.0 * 6 / 49);
    // The last draw (14, 21, 31, 37, 39, 42) waits 0; the longest waits lead the ranking.
    for (int v : {14, 21, 31, 37, 39, 42})
        EXPECT_EQ(h.sinceLast[v], 0);
    const std::vector<int> ranking = overdueRanking(h);
    ASSERT_EQ(ranking.size(), 49u);
    for (std::size_t i = 1; i < ranking.size(); ++i)
        EXPECT_GE(h.sinceLast[ranking[i - 1]], h.sinceLast[ranking[i]]);
}

TEST(NumberHistory, CellsCountByTheirValueAndADrawIsAnyNonEmptyRow)
{
    struct Case {
        const char *text;
        int number; // for N = 49
    };
    const Case cases[] = {
        {"7", 7}, {"07", 7}, {"007", 7}, {" 7", 7}, {"49", 49}, {"50", 0}, {"0", 0}, {"00", 0},
        {"-7", 0}, {"x", 0}, {"7a", 0}, {"", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cellNumber(QByteArrayView(c.text), 49), c.number) << '"' << c.text << '"';

    // Row 3 is empty and no draw; row 4 holds no number at all but is a draw; "07" is 7.
    const ResultsTable t = tableOf({{"1", "07", "3"}, {"7", "50", "x"}, {}, {"x"}, {"3", "3", "2"}}, 4);
    const NumberHistory h = numberHistory(t, 10);
    EXPECT_EQ(h.draws, 4);
    EXPECT_EQ(h.counts[7], 2);
    EXPECT_EQ(h.counts[3], 3); // twice in one draw counts twice
    EXPECT_EQ(h.counts[10], 0);
    EXPECT_EQ(h.sinceLast[3], 0);
    EXPECT_EQ(h.sinceLast[7], 2); // drawn in draw 2 of 4
    EXPECT_EQ(h.sinceLast[1], 3);
    EXPECT_EQ(h.sinceLast[10], -1);
    // Never drawn first (ascending), then the longest wait; equal waits by number.
    EXPECT_EQ(overdueRanking(h), (std::vector<int>{4, 5, 6, 8, 9, 10, 1, 7, 2, 3}));
}

TEST(NumberHistory, AnEmptyTableHasNoDrawsAndNothingDrawn)
{
    const NumberHistory h = numberHistory(ResultsTable(7, 100), 49);
    EXPECT_EQ(h.draws, 0);
    EXPECT_DOUBLE_EQ(h.average(), 0.0);
    EXPECT_EQ(std::count(h.sinceLast.begin() + 1, h.sinceLast.end(), -1), 49);
}

TEST(CombinationCheck, SummaryAndBestDrawsOnAHandMadeTable)
{
    // Checked: 1, 2, 5 of 3 from 10. Row 4 carries a draw number; row 5 writes 2 twice ("2" and "02").
    ResultsTable t = tableOf({{"1", "2", "3"}, {"4", "5", "6"}, {}, {"1", "5", "9"}, {"1", "2", "02"},
                              {"7", "8", "10"}},
                             4);
    t.setCell(0, 4, "17");
    const CombinationCheck c = checkCombination(t, 10, {5, 1, 2}, 100);
    EXPECT_EQ(c.draws, 5);
    EXPECT_EQ(c.drawsWithHits, (std::vector<int>{1, 1, 3, 0}));
    // Most hits first, the latest first among equal hits; draws without a hit are not listed.
    EXPECT_EQ(c.best, (std::vector<DrawHit>{{5, 2}, {4, 2}, {1, 2}, {2, 1}}));
    EXPECT_EQ(drawLabel(t, 4), QByteArray("17"));
    EXPECT_EQ(drawLabel(t, 5), QByteArray("5"));
    EXPECT_EQ(drawNumbers(t, 5, 10), (QList<int>{1, 2}));

    // The list stops at its limit, taking from the top.
    EXPECT_EQ(checkCombination(t, 10, {1, 2, 5}, 2).best, (std::vector<DrawHit>{{5, 2}, {4, 2}}));
    // Nothing checked: every draw hits 0.
    const CombinationCheck none = checkCombination(t, 10, {}, 100);
    EXPECT_EQ(none.drawsWithHits, (std::vector<int>{5}));
    EXPECT_TRUE(none.best.empty());
}
