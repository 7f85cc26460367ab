// The language file: help sections, the check line, GenLng and files too short to use.
#include "app/settings_file.h"
#include "lang/language_file.h"
#include "lang/language_lines.h"
#include "test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file of `count` lines "L0", "L1", ... with the given lines replaced.
LineList numberedLines(int count, std::initializer_list<std::pair<int, const char *>> put = {})
{
    // Line i reads "L" followed by i, so a test can tell from a text which index it came from.
    // Replacement indices must be below count.
    LineList lines;
    for (int i = 0; i < count; ++i)
        lines.append("L" + QByteArray::number(i));
    for (const auto &[i, text] : put)
        lines[i] = text;
    return lines;
}

LineList withCheckLine(LineList lines)
{
    // CheckText is taken over every line before it is appended, so the check line covers the whole
    // file above it.
    lines.append(CheckText(lines));
    return lines;
}

} // namespace

TEST(LanguageFile, LineAndHasAnswerForMissingLines)
{
    const LanguageFile f(LineList{"a", "", "c"});
    EXPECT_TRUE(f.has(1));
    EXPECT_EQ(f.line(2), QByteArray("c"));
    EXPECT_FALSE(f.has(3));
    EXPECT_FALSE(f.has(-1));
    EXPECT_EQ(f.line(3), QByteArray());
    EXPECT_EQ(f.line(-1), QByteArray());
}

TEST(LanguageFile, HelpSectionsFollowTheMarkers)
{
    struct Case {
        const char *what;
        LineList lines;
        int section;
        LineList expected;
    } cases[] = {
        {"#2b on 120, #2e on 125: lines 121 to 124",
         numberedLines(130, {{120, "#2b"}, {125, "#2e"}}), 2, {"L121", "L122", "L123", "L124"}},
        {"#3b without #3e", numberedLines(130, {{120, "#3b"}}), 3, {}},
        {"#1e without #1b", numberedLines(130, {{120, "#1e"}}), 1, {}},
        {"two #1b: the section starts after the second",
         numberedLines(130, {{114, "#1b"}, {118, "#1b"}, {121, "#1e"}}), 1, {"L119", "L120"}},
        {"two #1e: the last one ends it",
         numberedLines(130, {{114, "#1b"}, {116, "#1e"}, {118, "#1e"}}), 1, {"L115", "#1e", "L117"}},
        {"nothing between the markers", numberedLines(130, {{120, "#1b"}, {121, "#1e"}}), 1, {}},
        {"end marker before begin marker", numberedLines(130, {{125, "#1b"}, {120, "#1e"}}), 1, {}},
        {"markers compare whole and case-sensitive",
         numberedLines(130, {{120, "#1B"}, {121, "#1b "}, {122, "#1e"}}), 1, {}},
        {"an empty line inside a section is kept",
         numberedLines(130, {{120, "#3b"}, {121, ""}, {123, "#3e"}}), 3, {"", "L122"}},
        {"other sections' markers do not count",
         numberedLines(130, {{120, "#1b"}, {123, "#2e"}}), 2, {}},
    };
    // The cases show the rule. A section runs from after the last #Nb to before the last #Ne, and
    // it is empty when either marker is missing or the end comes first. Markers match only as
    // whole, case-sensitive lines carrying the same number.
    for (const auto &c : cases)
        EXPECT_EQ(LanguageFile(c.lines).helpSection(c.section), c.expected) << c.what;
}

TEST(LanguageFile, HelpSectionOutsideOneToThreeIsEmpty)
{
    // Markers for sections 4 and 0 are present, so the empty results come from the number being
    // out of range, not from missing markers.
    const LanguageFile f(numberedLines(20, {{2, "#4b"}, {5, "#4e"}, {8, "#0b"}, {10, "#0e"}}));
    EXPECT_TRUE(f.helpSection(4).isEmpty());
    EXPECT_TRUE(f.helpSection(0).isEmpty());
}

TEST(LanguageFile, AddedLinesEndAtTheHelpSections)
{
    // A file from before the added lines: its help sections start right after line 112.
    const LineList older = withCheckLine(numberedLines(kFirstAddedLine, {}) + LineList{"#1b", "help", "#1e"});
    // The text lines stop before #1b and leave out the check line, which leaves exactly
    // kFirstAddedLine of them.
    EXPECT_EQ(LanguageFile(older).textLines().size(), kFirstAddedLine);
    // A file with two added lines before its help sections.
    LineList newer = numberedLines(kFirstAddedLine + 2) + LineList{"#2b", "help", "#2e"};
    const LineList texts = LanguageFile(withCheckLine(newer)).textLines();
    // With two extra lines before the help, both count as texts, and the last is L followed by
    // kFirstAddedLine + 1.
    ASSERT_EQ(texts.size(), kFirstAddedLine + 2);
    EXPECT_EQ(texts.last(), "L" + QByteArray::number(kFirstAddedLine + 1));
    // Without help sections the check line is still no text.
    EXPECT_EQ(LanguageFile(withCheckLine(numberedLines(kFirstAddedLine + 1))).textLines().size(),
              kFirstAddedLine + 1);
}

TEST(LanguageFile, LinesAfterTheHelpSectionsKeepTheirIndexWhateverTheHelpHolds)
{
    // Help from 210 to 235 as shipped, or grown by two lines: the line after the help is line
    // kFirstLineAfterHelp either way, and the indices between are empty.
    for (const int helpLines : {24, 26}) {
        SCOPED_TRACE(helpLines);
        // The block opens with #1b and closes with #3e, so only its outer markers are given. With
        // #1b on 210, 24 help lines end the block on 235 as shipped, and 26 lines is the grown
        // case.
        LineList lines = numberedLines(210) + LineList{"#1b"};
        for (int i = 0; i < helpLines; ++i)
            lines.append("help");
        lines += LineList{"#3e", "after 0", "after 1"};
        const LineList texts = LanguageFile(withCheckLine(lines)).textLines();
        // The texts run up to kFirstLineAfterHelp, padded with empty lines from 210, plus the two
        // lines after the help. The check line is not among them.
        ASSERT_EQ(texts.size(), kFirstLineAfterHelp + 2);
        EXPECT_EQ(texts[209], "L209");
        EXPECT_EQ(texts[210], "");
        EXPECT_EQ(texts[kFirstLineAfterHelp], "after 0");
        EXPECT_EQ(texts[kFirstLineAfterHelp + 1], "after 1");
    }
    // Nothing after the help: no more texts than before it.
    const LineList none = LanguageFile(withCheckLine(numberedLines(210) + LineList{"#1b", "help", "#1e"})).textLines();
    // With no lines after the help, no padding is added and only the 210 numbered lines remain.
    EXPECT_EQ(none.size(), 210);
}

TEST(LanguageFile, CheckLineAcceptsTheCheckTextOnly)
{
    const LineList good = withCheckLine(numberedLines(120));
    EXPECT_TRUE(LanguageFile(good).checkLineMatches());

    LineList oneCharOff = good;
    // The first character of the check line is switched between '1' and '2', so the line differs
    // from what was computed.
    oneCharOff.last()[0] = oneCharOff.last()[0] == '1' ? '2' : '1';
    EXPECT_FALSE(LanguageFile(oneCharOff).checkLineMatches());

    LineList textChanged = good;
    textChanged[7] = "L8"; // one byte more in the sum
    // The check line still holds the sum of the original text, so a changed text line fails it
    // even though the line count is kept.
    EXPECT_FALSE(LanguageFile(textChanged).checkLineMatches());

    LineList trailingBlank = good;
    trailingBlank.append(QByteArray()); // the blank line becomes the check line
    EXPECT_FALSE(LanguageFile(trailingBlank).checkLineMatches());

    // A default LanguageFile has no lines at all, so there is no check line to match.
    EXPECT_FALSE(LanguageFile().checkLineMatches());
}

TEST(LanguageLoad, AcceptsAFullFileAndReportsItsCheckLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kLanguageFileName);
    // minimumLanguageLines() - 1 text lines plus the check line give exactly the minimum accepted
    // length.
    const LineList lines = withCheckLine(numberedLines(minimumLanguageLines() - 1));
    ASSERT_TRUE(writeLineFile(path, lines).ok);
    const LanguageLoad good = loadLanguageFile(path);
    EXPECT_TRUE(good.ok) << good.error.toStdString();
    EXPECT_TRUE(good.checkOk);
    // Numbered lines make line kLastLanguageLine read L112, so that index is 112 here.
    EXPECT_EQ(good.file.line(kLastLanguageLine), QByteArray("L112"));

    LineList bad = lines;
    // A text line changed after the check line was computed makes the sum disagree.
    bad[kLineApply] = "changed";
    ASSERT_TRUE(writeLineFile(path, bad).ok);
    const LanguageLoad corrupted = loadLanguageFile(path);
    EXPECT_TRUE(corrupted.ok); // a wrong check line is a warning, not a refusal
    EXPECT_FALSE(corrupted.checkOk);
    EXPECT_EQ(corrupted.file.line(kLineApply), QByteArray("changed"));
}

TEST(LanguageLoad, RefusesAFileTooShortAndNamesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kLanguageFileName);
    // Lines 0 to 112 but no check line after them: line 112 would be taken for the check line.
    ASSERT_TRUE(writeLineFile(path, numberedLines(kLastLanguageLine + 1)).ok);
    // That is 113 lines, one fewer than the 114 of the full file in the test above.
    const LanguageLoad r = loadLanguageFile(path);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("too short"))) << r.error.toStdString();
    EXPECT_EQ(r.file.size(), kLastLanguageLine + 1); // what was read is still there
}

TEST(LanguageLoad, ReportsAMissingFileByName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kLanguageFileName);
    const LanguageLoad r = loadLanguageFile(path);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
    // A missing file leaves nothing read, and the error still names the path.
    EXPECT_TRUE(r.file.isEmpty());
}

TEST(LanguageCheckWarning, NamesTheFileAndEndsWithAnAddress)
{
    const QString w = languageCheckWarning();
    // Only the fixed opening and the domain at the end are pinned; the address in between is not
    // compared.
    EXPECT_TRUE(w.startsWith(QStringLiteral("Warning: file \"languagerus.txt\" corrupted.\r\n"
                                            "Please reinstall this file or send to ")));
    EXPECT_TRUE(w.endsWith(QStringLiteral("@example.com"))) << w.toStdString();
}

TEST(GenLng, RewritesTheCheckLineSoTheFileLoadsCleanly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kLanguageFileName);
    // All minimumLanguageLines() lines are numbered and the last is then made stale, so before
    // genLng the file fails its check.
    LineList lines = numberedLines(minimumLanguageLines());
    lines[5] = "\xCF\xF0\xE8\xE2\xE5\xF2"; // Windows-1251 bytes keep their values
    lines.last() = "stale";
    ASSERT_TRUE(writeLineFile(path, lines).ok);

    const GenLngResult g = genLng(path);
    ASSERT_TRUE(g.ok) << g.error.toStdString();
    // genLng returns the lines it wrote, and the last of them is the new 12-byte check line.
    EXPECT_EQ(g.lines.last().size(), 12);

    const QByteArray written = readAll(path);
    // The written file ends with that check line and CR LF, so the check line replaces the stale
    // line rather than being added after it.
    EXPECT_TRUE(written.endsWith(g.lines.last() + "\r\n"));
    const LanguageLoad r = loadLanguageFile(path);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.checkOk);
    // Lines are kept as raw bytes and the line count is unchanged.
    EXPECT_EQ(r.file.line(5), lines[5]);
    EXPECT_EQ(r.file.size(), lines.size());
}

TEST(GenLng, RefusesAnEmptyOrMissingFileAndLeavesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kLanguageFileName);
    EXPECT_FALSE(genLng(path).ok);
    // A missing file is refused without being created.
    EXPECT_FALSE(QFile::exists(path));

    writeAll(path, QByteArray());
    const GenLngResult g = genLng(path);
    EXPECT_FALSE(g.ok);
    EXPECT_TRUE(g.error.contains(path));
    // An empty file is refused with its path in the error and is left empty.
    EXPECT_EQ(readAll(path), QByteArray());
}
