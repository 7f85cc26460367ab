// Check text, and reading and writing the lines of main.ini.
#include "app/settings_file.h"

#include <cstdint>

// Sums every byte of every line as unsigned, writes the decimal sum twice, pads it from
// kCheckFiller and keeps 12 characters; e.g. a sum of 4321 gives "43214321" plus four filler
// characters.
QByteArray CheckText(const LineList &lines)
{
    std::uint64_t sum = 0;
    for (const auto &line : lines)
        for (char ch : line)
            sum += static_cast<unsigned char>(ch);
    const QByteArray d = QByteArray::number(static_cast<qulonglong>(sum));
    return (d + d + QByteArray(kCheckFiller)).left(12);
}

bool checkLineMatches(const LineList &lines)
{
    if (lines.isEmpty())
        return false;
    // The last line must be the check text of all lines before it, so an empty list never matches.
    return lines.last() == CheckText(lines.mid(0, lines.size() - 1));
}

SettingsParse parseSettings(const LineList &lines)
{
    SettingsParse p;
    auto line = [&](int i) { return i < lines.size() ? lines[i] : QByteArray(); };
    p.data.saveMarks = line(0) == "1";
    p.data.planName = line(1);
    for (int k = 0; k < 100; ++k) {
        const QByteArray text = line(2 + k);
        bool ok = false;
        const int v = text.toInt(&ok);
        if (!ok) {
            // Board value k sits at list index 2 + k; badLine counts from 1.
            p.badLine = 2 + k + 1;
            p.badText = text.left(40);
            p.error = QStringLiteral("line %1 is \"%2\", which is not a whole number")
                          .arg(2 + k + 1)
                          .arg(QString::fromLatin1(text.left(40)));
            return p;
        }
        // For example, k = 23, read from index 25, goes to board(3, 2).
        p.data.board(k % 10, k / 10) = v;
    }
    p.ok = true;
    return p;
}

LineList composeSettings(const SettingsData &data)
{
    LineList lines;
    lines.reserve(103);
    lines.append(data.saveMarks ? QByteArray("1") : QByteArray("0"));
    lines.append(data.planName);
    for (int k = 0; k < 100; ++k)
        lines.append(data.saveMarks ? QByteArray::number(data.board(k % 10, k / 10)) : QByteArray("0"));
    lines.append(CheckText(lines));
    return lines;
}

QByteArray planNameFromSettings(const QByteArray &line)
{
    // Only an absolute path without "." or ".." parts and without a trailing slash is kept whole;
    // anything else is reduced to its file name.
    const bool fullPath = line.startsWith('/') && !line.contains("/../") && !line.endsWith("/..") &&
                          !line.contains("/./") && !line.endsWith('/');
    return fullPath ? line : bareFileName(line);
}

QByteArray bareFileName(const QByteArray &name)
{
    // With neither separator present, cut is -1 and the whole name is kept.
    const qsizetype cut = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    QByteArray bare = name.mid(cut + 1);
    if (bare == "." || bare == "..")
        bare.clear();
    return bare;
}
