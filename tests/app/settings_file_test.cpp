// The check text and main.ini reading and writing.
#include "app/settings_file.h"

#include <gtest/gtest.h>

namespace {
LineList linesWithSum(int sum)
{
    // One line of bytes adding up to `sum` (each byte at most 255).
    QByteArray line;
    while (sum > 0) {
        const int b = std::min(sum, 200);
        line.append(static_cast<char>(b));
        sum -= b;
    }
    return {line};
}
} // namespace

TEST(CheckText, FollowsTheLengthOfTheSum)
{
    struct Case {
        int sum;
        const char *expected;
    } cases[] = {
        {0, "00Quarnel-2."},         // zero sum: "0" twice, then the filler
        {49, "4949Quarnel-"},        // short sum: twice, then the filler's start
        {123456, "123456123456"},    // six digits: twice exactly
        {1234567, "123456712345"},   // seven digits: D then D's start
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckText(linesWithSum(c.sum)), QByteArray(c.expected)) << c.sum;
}

TEST(CheckText, SumsBytesUnsignedAndIgnoresLineBreaks)
{
    // 0xE0 is 224 as an unsigned byte; a signed sum would go negative.
    EXPECT_EQ(CheckText({QByteArray("\xE0"), QByteArray(), QByteArray("1")}), QByteArray("273273Quarne"));
    EXPECT_EQ(CheckText({}), QByteArray("00Quarnel-2."));
}

TEST(SettingsFile, RoundTripKeepsEverything)
{
    SettingsData d;
    d.saveMarks = true;
    d.planName = "lotto.pln";
    d.board(3, 2) = 1;
    d.board(9, 9) = -1;
    d.board(0, 1) = 2;
    const LineList lines = composeSettings(d);
    ASSERT_EQ(lines.size(), 103);
    EXPECT_EQ(lines[2 + 10 * 2 + 3], QByteArray("1"));
    EXPECT_TRUE(checkLineMatches(lines));
    const SettingsParse p = parseSettings(lines);
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.data.saveMarks);
    EXPECT_EQ(p.data.planName, QByteArray("lotto.pln"));
    EXPECT_EQ(p.data.board, d.board);
}

TEST(SettingsFile, MarksAreNotKeptWhenTheSettingIsOff)
{
    SettingsData d;
    d.saveMarks = false;
    d.board(1, 1) = 1;
    const LineList lines = composeSettings(d);
    EXPECT_EQ(lines[0], QByteArray("0"));
    for (int i = 2; i < 102; ++i)
        EXPECT_EQ(lines[i], QByteArray("0"));
}

TEST(SettingsFile, OnlyExactlyOneTurnsTheSettingOn)
{
    for (const char *text : {"0", "1 ", "01", "", "yes"}) {
        LineList lines = composeSettings({});
        lines[0] = text;
        EXPECT_FALSE(parseSettings(lines).data.saveMarks) << text;
    }
}

TEST(SettingsFile, DetectsEditedAndExtendedFiles)
{
    LineList lines = composeSettings({});
    lines[5] = "1";
    EXPECT_FALSE(checkLineMatches(lines));
    // Two edits that keep the byte sum are not detected.
    lines[6] = "/";
    EXPECT_TRUE(checkLineMatches(lines));

    LineList extra = composeSettings({});
    extra.append(QByteArray());
    EXPECT_FALSE(checkLineMatches(extra));
}

TEST(SettingsFile, RefusesBoardLinesThatAreNotNumbers)
{
    LineList lines = composeSettings({});
    lines[40] = "x";
    const SettingsParse p = parseSettings(lines);
    EXPECT_FALSE(p.ok);
    EXPECT_TRUE(p.error.contains(QStringLiteral("41")));
    EXPECT_FALSE(parseSettings(lines.mid(0, 50)).ok); // too short
}

TEST(SettingsFile, BareFileNameKeepsNamesInTheProgramFolder)
{
    EXPECT_EQ(bareFileName("lotto.pln"), QByteArray("lotto.pln"));
    EXPECT_EQ(bareFileName("../../etc/passwd"), QByteArray("passwd"));
    EXPECT_EQ(bareFileName("C:\\x\\y.pln"), QByteArray("y.pln"));
    EXPECT_EQ(bareFileName(".."), QByteArray());
    EXPECT_EQ(bareFileName("dir/"), QByteArray());
}
