// The file of the drawn numbers' columns chosen for history files, by header.
#include "results/history_choices.h"

#include "app/settings_file.h"

#include <QFileInfo>

#include <algorithm>

namespace {
// Far more than 200 headers of a few hundred characters: a bigger file is none of ours.
constexpr qint64 kMaxChoicesBytes = 1 << 20;
} // namespace

// The scan is linear, and an empty header never matches. The pointer aims into choices, so a later
// remember can invalidate it.
const HistoryChoice *HistoryChoices::find(const QByteArray &header) const
{
    if (header.isEmpty())
        return nullptr;
    for (const HistoryChoice &c : choices)
        if (c.header == header)
            return &c;
    return nullptr;
}

void HistoryChoices::remember(const HistoryChoice &choice)
{
    // Erasing any entry with the same header before appending moves a re-remembered header to the
    // end, and headers stay unique.
    std::erase_if(choices, [&](const HistoryChoice &c) { return c.header == choice.header; });
    choices.push_back(choice);
    // Trimming from the front keeps the kMaxHistoryChoices most recently remembered entries. At
    // the limit, a new header drops the oldest one.
    if (choices.size() > static_cast<std::size_t>(kMaxHistoryChoices))
        choices.erase(choices.begin(), choices.end() - kMaxHistoryChoices);
}

QByteArray historySlotsText(const std::vector<HistorySlot> &drawn)
{
    // Slots are written 1-based: field 4 with no part (part < 0) becomes "5", and field 4 with
    // part 1 becomes "5.2".
    QByteArray text;
    for (const HistorySlot &s : drawn) {
        if (!text.isEmpty())
            text += ',';
        text += QByteArray::number(s.field + 1);
        if (s.part >= 0)
            text += '.' + QByteArray::number(s.part + 1);
    }
    return text;
}

bool parseHistorySlots(const QByteArray &text, std::vector<HistorySlot> *drawn)
{
    drawn->clear();
    if (text.isEmpty())
        return false;
    // A number must have one to three digits and be at least 1, so "0", "1000", "+5" and "" are
    // all refused.
    const auto number = [](const QByteArray &t, int *v) {
        if (t.isEmpty() || t.size() > 3)
            return false;
        for (const char c : t)
            if (c < '0' || c > '9')
                return false;
        *v = t.toInt();
        return *v >= 1;
    };
    // An empty item, as in "5,,6", or a second dot, as in "5.2.3", fails the digit test. With no
    // dot, part stays 0 and becomes -1, matching how historySlotsText leaves the part out.
    for (const QByteArray &item : text.split(',')) {
        const qsizetype dot = item.indexOf('.');
        int field = 0, part = 0;
        if (dot < 0) {
            if (!number(item, &field))
                return false;
        } else if (!number(item.left(dot), &field) || !number(item.mid(dot + 1), &part)) {
            return false;
        }
        const HistorySlot slot{field - 1, part - 1};
        // A repeated slot makes the whole text invalid, and the list is cleared only at the start,
        // so a false return can leave earlier slots in *drawn.
        if (std::find(drawn->begin(), drawn->end(), slot) != drawn->end())
            return false;
        drawn->push_back(slot);
    }
    return drawn->size() <= 98;
}

HistoryChoices parseHistoryChoices(const LineList &lines)
{
    HistoryChoices r;
    const auto refuse = [&](int line, const QString &what) {
        r.status = HistoryChoices::Unreadable;
        r.badLine = line;
        r.error = what;
        r.choices.clear();
        return r;
    };
    // The file is header and column lines in pairs, followed by one check line computed over all
    // the lines before it.
    if (!checkLineMatches(lines))
        return refuse(-1, QStringLiteral("its last line is not the check line of the lines before it"));
    const qsizetype n = lines.size() - 1;
    // With an odd count, the last line before the check line, at 0-based index n - 1, is a header
    // with no columns after it.
    if (n % 2 != 0)
        return refuse(static_cast<int>(n - 1), QStringLiteral("a header has no columns after it"));
    // refuse clears choices, so a single bad pair discards the whole file. badLine is 0-based, or
    // -1 when the fault is not on one line.
    for (qsizetype i = 0; i < n; i += 2) {
        HistoryChoice c;
        c.header = lines[i];
        if (c.header.isEmpty())
            return refuse(static_cast<int>(i), QStringLiteral("the header is empty"));
        if (!parseHistorySlots(lines[i + 1], &c.drawn))
            return refuse(static_cast<int>(i + 1), QStringLiteral("it is not a list of columns such as 5,6,7"));
        r.choices.push_back(std::move(c));
    }
    r.status = HistoryChoices::Read;
    return r;
}

LineList composeHistoryChoices(const std::vector<HistoryChoice> &choices)
{
    LineList lines;
    for (const HistoryChoice &c : choices) {
        lines.append(c.header);
        lines.append(historySlotsText(c.drawn));
    }
    // The check line goes last, over every line before it, which is what checkLineMatches tests
    // when reading.
    lines.append(CheckText(lines));
    return lines;
}

HistoryChoices readHistoryChoices(const QString &path)
{
    HistoryChoices r;
    const QFileInfo info(path);
    // A missing path that is not a symlink returns r as default-constructed, with no choices.
    if (!info.exists() && !info.isSymLink())
        return r;
    // The size is checked before reading, and readLineFile gets the same limit.
    if (info.size() > kMaxChoicesBytes) {
        r.status = HistoryChoices::Unreadable;
        r.error = QStringLiteral("File \"%1\" is larger than %2 KiB").arg(path).arg(kMaxChoicesBytes / 1024);
        return r;
    }
    const LineFileRead read = readLineFile(path, kMaxChoicesBytes);
    if (!read.ok) {
        r.status = HistoryChoices::Unreadable;
        r.error = read.error;
        return r;
    }
    r = parseHistoryChoices(read.lines);
    // The message turns the 0-based badLine into a 1-based line number, or names only the file
    // when badLine is -1.
    if (r.status == HistoryChoices::Unreadable)
        r.error = r.badLine < 0 ? QStringLiteral("File \"%1\": %2").arg(path, r.error)
                                : QStringLiteral("File \"%1\", line %2: %3").arg(path).arg(r.badLine + 1).arg(r.error);
    return r;
}

FileWrite writeHistoryChoices(const HistoryChoices &current, const QString &path)
{
    // Every Unreadable value carries no choices, so writing it would replace the file with a lone
    // check line; the read error is returned as the write failure instead.
    if (current.status == HistoryChoices::Unreadable) {
        FileWrite w;
        w.failure = {FileFailure::CannotWrite, path, current.error};
        w.error = current.error;
        return w;
    }
    return writeLineFile(path, composeHistoryChoices(current.choices));
}
