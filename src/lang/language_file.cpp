// Loading and checking the language file, locating its help sections, and rewriting its check line.
#include "lang/language_file.h"

#include "app/settings_file.h"
#include "extras/links.h"
#include "lang/language_lines.h"

bool LanguageFile::checkLineMatches() const
{
    return ::checkLineMatches(lines);
}

LineList LanguageFile::helpSection(int s) const
{
    if (s < 1 || s > 3)
        return {};
    const QByteArray digit = QByteArray::number(s);
    const qsizetype begin = lines.lastIndexOf(QByteArray("#" + digit + "b"));
    const qsizetype end = lines.lastIndexOf(QByteArray("#" + digit + "e"));
    if (begin < 0 || end < 0 || end - begin < 2)
        return {};
    return lines.mid(begin + 1, end - begin - 1);
}

LineList LanguageFile::textLines() const
{
    const qsizetype checkLine = lines.size() - 1; // the check line is no text
    const auto isMarker = [](const QByteArray &l) {
        return l.size() == 3 && l[0] == '#' && l[1] >= '1' && l[1] <= '3' && (l[2] == 'b' || l[2] == 'e');
    };
    qsizetype end = checkLine;
    for (qsizetype i = kFirstAddedLine; i < checkLine; ++i) {
        if (isMarker(lines[i])) {
            end = i;
            break;
        }
    }
    LineList texts = lines.mid(0, std::max<qsizetype>(end, kFirstAddedLine));
    // The lines after the help sections are numbered on from kFirstLineAfterHelp, wherever the help ends.
    qsizetype helpEnd = -1;
    // The backward search stops at the first help marker, so it finds the last marker at or after
    // that one.
    for (qsizetype i = checkLine - 1; i >= end && i > 0 && helpEnd < 0; --i)
        if (isMarker(lines[i]))
            helpEnd = i;
    if (helpEnd >= 0 && helpEnd + 1 < checkLine && texts.size() <= kFirstLineAfterHelp) {
        texts.resize(kFirstLineAfterHelp);
        texts += lines.mid(helpEnd + 1, checkLine - helpEnd - 1);
    }
    return texts;
}

int minimumLanguageLines()
{
    return kLastLanguageLine + 2;
}

LanguageLoad loadLanguageFile(const QString &path)
{
    LanguageLoad r;
    LineFileRead read = readLineFile(path, kMaxLanguageFileBytes);
    if (!read.ok) {
        r.error = read.error;
        r.failure = read.failure;
        return r;
    }
    r.file = LanguageFile(std::move(read.lines));
    // The check is computed before the length test, so a file that is too short still reports
    // whether its check line matches.
    r.checkOk = r.file.checkLineMatches();
    if (r.file.size() < minimumLanguageLines()) {
        r.error = QStringLiteral("File \"%1\" is too short: it has %2 lines, but the program needs "
                                 "lines 0 to %3 and a check line (%4 lines).")
                      .arg(path)
                      .arg(r.file.size())
                      .arg(kLastLanguageLine)
                      .arg(minimumLanguageLines());
        return r;
    }
    r.ok = true;
    return r;
}

QString languageCheckWarning(const QString &fileName)
{
    return QStringLiteral("Warning: file \"%1\" corrupted.\r\nPlease reinstall this file or send to ")
               .arg(fileName.toLower()) +
           Links::makerEmail;
}

GenLngResult genLng(const QString &path)
{
    GenLngResult r;
    LineFileRead read = readLineFile(path, kMaxLanguageFileBytes);
    if (!read.ok) {
        r.error = read.error;
        r.failure = read.failure;
        return r;
    }
    // The last line is taken as the (stale) check line; an empty file has none to replace.
    if (read.lines.isEmpty()) {
        r.error = QStringLiteral("File \"%1\" is empty: it has no check line to recompute.").arg(path);
        return r;
    }
    LineList lines = std::move(read.lines);
    // The check covers every line but the last and overwrites it. A one-line file gets the check
    // text of no lines.
    lines.last() = CheckText(lines.mid(0, lines.size() - 1));
    const FileWrite w = writeLineFile(path, lines);
    // On a failed write the returned lines stay empty.
    if (!w.ok) {
        r.error = w.error;
        r.failure = w.failure;
        return r;
    }
    r.lines = std::move(lines);
    r.ok = true;
    return r;
}
