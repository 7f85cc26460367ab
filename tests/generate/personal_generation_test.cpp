// Personal generation: the name code, the five targets and the selection they make on the board.
#include "board/board_marking.h"
#include "generate/personal_generation.h"

#include "board_marks.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {
// The names "Abc" and "Def" with the numbers 1, 1 and 1984, the same inputs as the window test's
// first case.
PersonalInput abcDef()
{
    return {QByteArrayLiteral("Abc"), QByteArrayLiteral("Def"), 1, 1, 1984};
}
} // namespace

// Each commented sum is the plain byte sum plus one. For example, 65 + 98 + 99 + 68 + 101 + 102 =
// 533, so the sum is 534, and 65 + 21 = 86, so it is 87.
TEST(PersonalGeneration, NameCodeFromTheByteSum)
{
    struct Case {
        QByteArray last, first;
        int code;
    } cases[] = {
        {QByteArrayLiteral("Abc"), QByteArrayLiteral("Def"), 5340},       // sum 534
        {QByteArrayLiteral("A"), QByteArrayLiteral("\x15"), 8700},        // sum 87
        // Bytes count unsigned: four 0xFF and a 5 give 1025, the sum 1026.
        {QByteArrayLiteral("\xFF\xFF"), QByteArrayLiteral("\xFF\xFF\x05"), 1026},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nameCode(c.last, c.first), c.code) << c.code;
}

TEST(PersonalGeneration, DateNumberJoinsTheTexts)
{
    // Day, month and year are joined as unpadded decimal text: 9, 3 and 1984 become "9" "3"
    // "1984", which is 931984. 1 and 1 give 111984.
    EXPECT_EQ(dateNumber(9, 3, 1984), 931984);
    EXPECT_EQ(dateNumber(25, 12, 1984), 25121984);
    EXPECT_EQ(dateNumber(1, 1, 1984), 111984);
    EXPECT_EQ(dateNumber(31, 12, 2004), 31122004);
}

TEST(PersonalGeneration, TargetsForAbcDef)
{
    struct Case {
        int n, a, b, y, d4, d3;
    } cases[] = {
        {49, 25, 17, 25, 18, 40},
        {36, 7, 17, 14, 25, 33},
    };
    for (const auto &c : cases) {
        // The five targets for the same name and date shift with N. 25 comes up twice for N = 49.
        const PersonalTargets t = personalTargets(abcDef(), c.n);
        EXPECT_EQ(t.a, c.a) << c.n;
        EXPECT_EQ(t.b, c.b) << c.n;
        EXPECT_EQ(t.y, c.y) << c.n;
        EXPECT_EQ(t.d4, c.d4) << c.n;
        EXPECT_EQ(t.d3, c.d3) << c.n;
    }
}

TEST(PersonalGeneration, SelectionByKAndClearMode)
{
    struct Case {
        const char *name;
        int k;
        PersonalClearMode mode;
        std::initializer_list<int> selected, eliminated;
        const char *selectedAfter;
        const char *eliminatedAfter;
        std::int64_t remaining;
    } cases[] = {
        // 25 matches A and Y and takes 2 from n.
        {"K = 6", 6, PersonalClearMode::ClearAll, {}, {}, "17,18,25,40", "", 1},
        {"K = 3 stops at 25", 3, PersonalClearMode::ClearAll, {}, {}, "17,18,25", "", 0},
        {"clear all removes every mark", 6, PersonalClearMode::ClearAll, {1}, {17}, "17,18,25,40", "", 1},
        // A target on an eliminated number is lost, not replaced.
        {"clear select keeps eliminated", 6, PersonalClearMode::ClearSelected, {1}, {17}, "18,25,40", "17", 2},
        {"no clear keeps everything", 6, PersonalClearMode::NoClear, {1}, {17}, "1,18,25,40", "17", 1},
        // K numbers selected, one of them the last number: the whole board counts, so nothing more is selected.
        {"full selection", 6, PersonalClearMode::NoClear, {1, 2, 3, 4, 5, 49}, {}, "1,2,3,4,5,49", "", 0},
        {"five selected", 6, PersonalClearMode::NoClear, {1, 2, 3, 4, 49}, {}, "1,2,3,4,17,49", "", 0},
    };
    const int n = 49, size = 7;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BoardState board;
        mark(board, c.selected, Selected, size);
        mark(board, c.eliminated, Eliminated, size);
        // For N = 49 the targets are 25, 17, 25, 18 and 40. With 1 cleared and 17 eliminated, only
        // 18, 25 and 40 are selected, and two places stay open instead of one.
        const PersonalResult r = generatePersonal(board, size, n, c.k, c.mode, abcDef());
        EXPECT_EQ(r.outcome, PersonalResult::Generated);
        const BoardSummary s = summarizeBoard(board, size, n, c.k);
        EXPECT_EQ(s.selectedList, QByteArray(c.selectedAfter));
        EXPECT_EQ(s.eliminatedList, QByteArray(c.eliminatedAfter));
        EXPECT_EQ(r.remaining, c.remaining);
        // No mode or starting selection may push the selection above K.
        EXPECT_LE(s.selectedCount, c.k);
    }
}

TEST(PersonalGeneration, MissingNamesLeaveTheBoard)
{
    struct Case {
        QByteArray last, first;
        PersonalResult::Outcome outcome;
    } cases[] = {
        {{}, {}, PersonalResult::LastNameMissing}, // the last name takes precedence
        {{}, QByteArrayLiteral("Def"), PersonalResult::LastNameMissing},
        {QByteArrayLiteral("Abc"), {}, PersonalResult::FirstNameMissing},
        {QByteArrayLiteral(" "), QByteArrayLiteral(" "), PersonalResult::Generated}, // blanks are a name
    };
    for (const auto &c : cases) {
        BoardState board;
        mark(board, {1}, Selected, 7);
        const BoardState before = board;
        PersonalInput input = abcDef();
        input.lastName = c.last;
        input.firstName = c.first;
        const PersonalResult r = generatePersonal(board, 7, 49, 6, PersonalClearMode::ClearAll, input);
        EXPECT_EQ(r.outcome, c.outcome);
        // Only a refusal promises an untouched board. A blank-name run may rewrite the selection.
        if (c.outcome != PersonalResult::Generated) {
            EXPECT_EQ(board, before);
        }
    }
}
