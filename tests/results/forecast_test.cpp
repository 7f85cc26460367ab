// The forecast's ranking and its four algorithms, on small tables whose rankings are counted by hand.
#include "results/forecast.h"

#include <gtest/gtest.h>

#include <map>

namespace {
// Builds a table of k + 1 columns and 100 rows with row 0 left as the header and each draw on its
// own row from row 1: column 0 gets the draw's number and columns 1 to k its texts. For example,
// tableOf(3, {{"1", "2", "3"}}) makes row 1 read "1", "1", "2", "3", and rows 2 to 99 stay empty.
ResultsTable tableOf(int k, std::initializer_list<std::initializer_list<const char *>> draws)
{
    ResultsTable t(k + 1, 100);
    int r = 1;
    for (const auto &draw : draws) {
        int c = 1;
        for (const char *text : draw)
            t.setCell(c++, r, QByteArray(text));
        t.setCell(0, r, QByteArray::number(r));
        ++r;
    }
    return t;
}

// One algorithm's expected outcome; selected and eliminated must be written in ascending order
// because check sorts the result before it compares.
struct Expect {
    ForecastAlgorithm algorithm;
    QList<int> selected;
    QList<int> eliminated;
    bool switchToNoClearAll;
    ForecastResult::Message message;
};

// Sorting both lists makes the order in which forecast returns its numbers irrelevant; the
// algorithm's integer value tags every failure so that one case among several can be told apart.
void check(const ResultsTable &table, int k, int n, const Expect &e)
{
    const ForecastResult r = forecast(table, k, n, e.algorithm);
    QList<int> selected = r.selected;
    QList<int> eliminated = r.eliminated;
    std::sort(selected.begin(), selected.end());
    std::sort(eliminated.begin(), eliminated.end());
    const int which = static_cast<int>(e.algorithm);
    EXPECT_EQ(selected, e.selected) << "algorithm " << which;
    EXPECT_EQ(eliminated, e.eliminated) << "algorithm " << which;
    EXPECT_EQ(r.switchToNoClearAll, e.switchToNoClearAll) << "algorithm " << which;
    EXPECT_EQ(r.message, e.message) << "algorithm " << which;
}

constexpr auto None = ForecastResult::NoMessage;
constexpr auto Lines54And55 = ForecastResult::TieWithEliminated;
constexpr auto Line59 = ForecastResult::TieNothingMarked;
} // namespace

// On an empty table every number has a count of 0. Autor and Middle still spread six numbers over
// 1 to 49, while More and Less mark nothing and ask to switch to no-clear-all.
TEST(Forecast, EmptyTableSixFrom49)
{
    const ResultsTable empty(7, 100);
    const Expect cases[] = {
        {ForecastAlgorithm::Autor, {3, 11, 19, 27, 35, 43}, {}, false, None},
        {ForecastAlgorithm::Middle, {4, 12, 20, 28, 36, 44}, {}, false, None},
        {ForecastAlgorithm::More, {}, {}, true, Line59},
        {ForecastAlgorithm::Less, {}, {}, true, Line59},
    };
    for (const auto &e : cases)
        check(empty, 6, 49, e);
}

// The hand count is 1 three times, 2 twice, 3, 4, 5 and 6 once, and 7 to 10 never. Each entry
// pairs a number with its count, from the fewest draws up; within one count the order is not
// simply numeric (5 and 6 come before 3 and 4), and the test pins that order down.
TEST(Forecast, RankingFollowsTheSelectionProcedure)
{
    const ResultsTable t = tableOf(3, {{"1", "2", "3"}, {"1", "4", "5"}, {"1", "2", "6"}});
    const std::vector<RankEntry> expected = {{7, 0}, {8, 0}, {9, 0}, {10, 0}, {5, 1},
                                             {6, 1}, {3, 1}, {4, 1}, {2, 2}, {1, 3}};
    EXPECT_EQ(forecastRanking(t, 10), expected);
}

// With the same counts, 3, 4, 5 and 6 share third place. Less selects only 1 and 2 and eliminates
// the four never drawn, while More eliminates all six drawn numbers and selects none.
TEST(Forecast, ThreeFromTenWithTies)
{
    const ResultsTable t = tableOf(3, {{"1", "2", "3"}, {"1", "4", "5"}, {"1", "2", "6"}});
    const Expect cases[] = {
        {ForecastAlgorithm::Middle, {4, 5, 8}, {}, false, None},
        {ForecastAlgorithm::Autor, {3, 7, 10}, {}, false, None},
        {ForecastAlgorithm::More, {}, {1, 2, 3, 4, 5, 6}, true, Lines54And55},
        {ForecastAlgorithm::Less, {1, 2}, {7, 8, 9, 10}, true, Lines54And55},
    };
    for (const auto &e : cases)
        check(t, 3, 10, e);
}

// The counts here are 1 and 2 three times, 3 twice and 4 once, so the top three counts are all
// different and Less picks 1, 2 and 3 with no message.
TEST(Forecast, ThreeFromTenClearLeaders)
{
    const ResultsTable t = tableOf(3, {{"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "4"}});
    check(t, 3, 10, {ForecastAlgorithm::Less, {1, 2, 3}, {}, false, None});
    check(t, 3, 10, {ForecastAlgorithm::More, {}, {1, 2, 3, 4}, true, Lines54And55});
}

// The expectations hold Autor to nine even numbers on this table, while Middle gives ten odd ones.
TEST(Forecast, TenFromTwentyEmpty)
{
    const ResultsTable empty(11, 100);
    check(empty, 10, 20, {ForecastAlgorithm::Autor, {2, 4, 6, 8, 10, 12, 14, 16, 18}, {}, false, None});
    check(empty, 10, 20, {ForecastAlgorithm::Middle, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}, {}, false, None});
}

TEST(Forecast, CountsDataCellsByTheirDecimalValue)
{
    // Four columns and ten rows: column 0 is the draw column and row 0 the header, and neither is
    // counted.
    ResultsTable t(4, 10);
    // Leading zeros do not matter ("07", "007" and a long run of zeros are 7); blanks, signs, letters,
    // 0 and values above N do.
    const char *texts[] = {"01", "05", "09", "10", "7", " 7", "7 ", "+7", "007", "50", "0", "", "abc", "07",
                           "0000000000007", "1x"};
    int r = 1;
    int c = 1;
    for (const char *text : texts) {
        t.setCell(c, r, QByteArray(text));
        // Wrapping after column 3 lays the 16 texts over rows 1 to 5 and column 1 of row 6, so
        // "1x" lands alone on row 6.
        if (++c == 4) {
            c = 1;
            ++r;
        }
    }
    t.setCell(0, 8, QByteArray("7")); // draw column
    t.setCell(2, 0, QByteArray("7")); // header row
    t.setCell(1, 9, QByteArray("10")); // twice in the table
    t.setCell(2, 9, QByteArray("7\0", 2)); // a NUL after a digit is no digit
    t.setCell(3, 9, QByteArray("\0", 1));
    const std::vector<int> counts = countNumbers(t, 49);
    // Number 7 is counted four times, from "7", "007", "07" and the long zero run, and 10 twice,
    // from row 2 and row 9. "50" is above N = 49, and " 7", "7 ", "+7", "1x" and "7\0" are not
    // counted.
    const std::map<int, int> expected = {{1, 1}, {5, 1}, {7, 4}, {9, 1}, {10, 2}};
    for (int number = 1; number <= 49; ++number)
        EXPECT_EQ(counts[number], expected.contains(number) ? expected.at(number) : 0) << number;
    EXPECT_EQ(t.cell(1, 1), QByteArray("01")); // counting changes no cell
}

TEST(Forecast, ProposalReplacesEveryMark)
{
    const ResultsTable t = tableOf(3, {{"1", "2", "3"}, {"1", "4", "5"}, {"1", "2", "6"}});
    BoardState board;
    board(3, 3) = Selected;   // number 16 on the 4 x 4 board is outside N = 10
    board(1, 0) = Eliminated; // number 2
    // Number 7 is a candidate here, and the proposal eliminates it.
    board(2, 1) = InsertCandidate;
    const ForecastResult r = forecast(t, 3, 10, ForecastAlgorithm::Less);
    // Afterwards only the proposal's marks remain: 16 loses its mark even though it lies outside
    // N, 2 goes from eliminated to selected, and 7 goes from candidate to eliminated.
    applyForecast(board, r, 10);
    BoardState expected; // 1, 2 selected; 7, 8, 9, 10 eliminated
    expected(0, 0) = Selected;
    expected(1, 0) = Selected;
    expected(2, 1) = Eliminated;
    expected(3, 1) = Eliminated;
    expected(0, 2) = Eliminated;
    expected(1, 2) = Eliminated;
    EXPECT_EQ(board, expected);
}
