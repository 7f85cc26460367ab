// The files of a fresh installation pass the checks the program makes on them.
#include "app/cp1251.h"
#include "app/settings_file.h"
#include "lang/language_file.h"
#include "lang/language_lines.h"
#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The name is decoded as UTF-8 and looked up under the data folder of the source tree, so every
// check below reads the files as they are shipped, not a copy made for the test.
QString dataPath(const char *name)
{
    return sourcePath(QStringLiteral("data/") + QString::fromUtf8(name));
}

// Every line break is CR LF and the last line has one too.
void expectCrLfOnly(const QByteArray &bytes, const char *name)
{
    // A file whose last line lacks CR LF fails here even when every break inside it is correct,
    // and an empty file fails too.
    EXPECT_TRUE(bytes.endsWith("\r\n")) << name;
    // Each CR must be followed by LF and each LF preceded by CR, so "a\r\nb\n" fails at its last
    // byte; the bounds tests keep the neighbour reads inside the array at either end.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r')
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << name << " byte " << i;
        if (bytes[i] == '\n')
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << " byte " << i;
    }
}

} // namespace

// The parameter is a file name under data; the instantiation at the bottom runs every test of this
// suite once for the Russian file and once for the English one.
class ShippedLanguageFile : public ::testing::TestWithParam<const char *> {};

TEST_P(ShippedLanguageFile, LoadsWithAMatchingCheckLine)
{
    const QString path = dataPath(GetParam());
    expectCrLfOnly(readAll(path), GetParam());
    // ok only says the file loaded; checkOk is asserted separately, so a file that loads with a
    // mismatching check line still fails.
    const LanguageLoad r = loadLanguageFile(path);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.checkOk);
}

TEST_P(ShippedLanguageFile, HasATextForEveryLineRead)
{
    // A file that fails to load yields lines that are not there, and the has() assertion then
    // stops at the first one.
    const LanguageFile f = loadLanguageFile(dataPath(GetParam())).file;
    for (int n : kUsedLanguageLines) {
        ASSERT_TRUE(f.has(n)) << n;
        const QByteArray text = f.line(n);
        EXPECT_FALSE(text.trimmed().isEmpty()) << n;
        // A leading '#' is how help markers such as "#1b" look, so an indexed text must never
        // start with one.
        EXPECT_FALSE(text.startsWith("#")) << n << ": a help marker inside the indexed lines";
        // A U+FFFD in the decoded text means a byte that did not decode from Windows-1251 into a
        // real character.
        EXPECT_FALSE(fromCp1251(text).contains(QChar(0xFFFD))) << n;
        // Line 100 is followed directly by a quoted caption, so it carries its own blank.
        if (n == kLineShowOnPress)
            EXPECT_TRUE(text.endsWith(' ')) << n;
        else
            EXPECT_EQ(text, text.trimmed()) << n << ": compositions add their own blanks";
    }
    // Only the last entry is compared; an empty list compares -1, which fails unless
    // kLastLanguageLine is -1 too.
    EXPECT_EQ(std::size(kUsedLanguageLines) > 0 ? kUsedLanguageLines[std::size(kUsedLanguageLines) - 1] : -1,
              kLastLanguageLine);
}

TEST_P(ShippedLanguageFile, HasEveryAddedLineBeforeTheHelpSections)
{
    const LanguageFile f = loadLanguageFile(dataPath(GetParam())).file;
    const LineList texts = f.textLines();
    for (int n : kUsedAddedLines) {
        EXPECT_GE(n, kFirstAddedLine);
        // Before the help sections, or after them.
        EXPECT_TRUE(n <= kLastAddedLine || n > kFirstLineAfterHelp) << n;
        // Added lines are indexed straight into textLines(), so the size check must come first to
        // keep texts[n] in range.
        ASSERT_LT(n, texts.size()) << n;
        const QByteArray text = texts[n];
        EXPECT_FALSE(text.trimmed().isEmpty()) << n;
        EXPECT_FALSE(fromCp1251(text).contains(QChar(0xFFFD))) << n;
        // The exit question keeps the blanks of its fixed English text.
        if (n != kLineExitQuestion)
            EXPECT_EQ(text, text.trimmed()) << n;
    }
}

TEST_P(ShippedLanguageFile, HasThreeHelpSectionsAfterTheIndexedLines)
{
    const LanguageFile f = loadLanguageFile(dataPath(GetParam())).file;
    for (int s = 1; s <= 3; ++s) {
        const LineList section = f.helpSection(s);
        EXPECT_FALSE(section.isEmpty()) << s;
        // For s = 2 the marker is "#2b"; a missing marker makes indexOf return -1, which fails the
        // comparison as well.
        const QByteArray begin = "#" + QByteArray::number(s) + "b";
        EXPECT_GT(f.lines.indexOf(begin), kLastLanguageLine) << s;
    }
}

TEST(ShippedLanguageFiles, EveryLanguageHasTheSameLinesInTheSamePlaces)
{
    const LanguageFile rus = loadLanguageFile(dataPath("LanguageRus.txt")).file;
    const LanguageFile eng = loadLanguageFile(dataPath("LanguageEng.txt")).file;
    ASSERT_EQ(eng.size(), rus.size());
    EXPECT_EQ(eng.textLines().size(), rus.textLines().size());
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(eng.helpSection(s).size(), rus.helpSection(s).size()) << s;
    // A text line is empty in one file exactly when it is in the other (a free index).
    for (int n = 0; n < rus.textLines().size(); ++n)
        EXPECT_EQ(eng.line(n).isEmpty(), rus.line(n).isEmpty()) << n;
}

TEST(ShippedLanguageFiles, TheEnglishFileHoldsNoCyrillic)
{
    const QString text = fromCp1251(readAll(dataPath("LanguageEng.txt")));
    for (const QChar c : text)
        ASSERT_FALSE(c.script() == QChar::Script_Cyrillic) << text.indexOf(c);
    const QString agreement = fromCp1251(readAll(dataPath("LicenzeEng.txt")));
    EXPECT_TRUE(agreement.startsWith(QStringLiteral("QUARNEL LICENSE AGREEMENT")));
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLanguageFile, ::testing::Values("LanguageRus.txt", "LanguageEng.txt"),
                         [](const auto &info) { return std::string(info.param).substr(8, 3); });

TEST(ShippedSettingsFile, IsAcceptedAndNamesAShippedPlan)
{
    const QString path = dataPath("main.ini");
    const QByteArray bytes = readAll(path);
    expectCrLfOnly(bytes, "main.ini");
    const LineList lines = splitLines(bytes);
    // The line count is fixed, so a line added to or dropped from the shipped settings shows up
    // here before any parsing.
    ASSERT_EQ(lines.size(), 103);
    EXPECT_TRUE(checkLineMatches(lines));
    const SettingsParse p = parseSettings(lines);
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    // A fresh installation starts with an empty board, equal to a default-constructed BoardState.
    EXPECT_EQ(p.data.board, BoardState{});
    ASSERT_FALSE(p.data.planName.isEmpty());
    // The plan name is stored as bytes; it is read as Latin-1 and must name a file that is shipped
    // beside the settings.
    EXPECT_TRUE(QFile::exists(sourcePath(QStringLiteral("data/") + QString::fromLatin1(p.data.planName))))
        << p.data.planName.toStdString();
}

TEST(ShippedPlanFiles, CarryTheirLotteryAndNoDraws)
{
    struct Case {
        const char *name;
        int k;
        int n;
    } cases[] = {
        {"Your lottery.pln", 6, 49},
        {"lotto.pln", 6, 52},
        {"wmlotto.pln", 5, 36},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = readAll(dataPath(c.name));
        expectCrLfOnly(bytes, c.name);
        const LineList lines = splitLines(bytes);
        ASSERT_EQ(lines.size(), 2) << c.name << ": the header row and N";
        // The header ends with a comma, so K labels plus the corner give K + 1 commas:
        // "zz,a1,a2,a3,a4,a5,a6," has 7, and 7 - 1 = 6.
        EXPECT_EQ(lines[0].count(',') - 1, c.k) << c.name;
        EXPECT_EQ(lines[1], QByteArray::number(c.n)) << c.name;
        // The header row: an empty corner, then the column labels 1..K.
        QByteArray header = "zz,";
        for (int col = 1; col <= c.k; ++col)
            header += (col < 10 ? "a" : "") + QByteArray::number(col) + ",";
        EXPECT_EQ(lines[0], header) << c.name;
    }
}

TEST(ShippedFiles, AgreementAndFirstRunMarkerArePresent)
{
    const QByteArray agreement = readAll(dataPath("Licenze.txt"));
    expectCrLfOnly(agreement, "Licenze.txt");
    EXPECT_FALSE(fromCp1251(agreement).contains(QChar(0xFFFD)));
    // Besides the line breaks, the agreement must decode cleanly and hold more than five lines.
    EXPECT_GT(splitLines(agreement).size(), 5);
    // 1.pln is the marker whose presence makes the next start a first start.
    EXPECT_TRUE(QFile::exists(dataPath("1.pln")));
}
