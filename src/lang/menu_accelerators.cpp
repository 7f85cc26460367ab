// Accelerator letters of menu captions.
#include "lang/menu_accelerators.h"

#include <QSet>

namespace {

// A caption split into what it shows and which shown character its mark points at (-1: none).
struct Parsed {
    QString shown;
    int marked = -1;
};

Parsed parse(const QString &caption)
{
    Parsed p;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            p.shown += caption[i];
            continue;
        }
        if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            p.shown += QLatin1Char('&');
            ++i;
        } else if (i + 1 < caption.size() && p.marked < 0) {
            p.marked = int(p.shown.size());
        }
    }
    return p;
}

// The shown text with a mark before position `at` (-1: none) and every literal '&' doubled.
QString compose(const QString &shown, int at)
{
    QString out;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (i == at)
            out += QLatin1Char('&');
        out += shown[i];
        if (shown[i] == QLatin1Char('&'))
            out += QLatin1Char('&');
    }
    return out;
}

QChar key(QChar ch)
{
    return ch.toUpper();
}

} // namespace

QStringList withUniqueAccelerators(const QStringList &captions)
{
    QList<Parsed> parsed;
    for (const QString &c : captions)
        parsed.append(parse(c));

    // Own marks first, in order: the first caption to claim a letter keeps it.
    QSet<QChar> used;
    QList<int> chosen(parsed.size(), -1);
    for (qsizetype i = 0; i < parsed.size(); ++i) {
        const Parsed &p = parsed[i];
        if (p.marked < 0 || !p.shown[p.marked].isLetterOrNumber() || used.contains(key(p.shown[p.marked])))
            continue;
        used.insert(key(p.shown[p.marked]));
        chosen[i] = p.marked;
    }
    for (qsizetype i = 0; i < parsed.size(); ++i) {
        if (chosen[i] >= 0)
            continue;
        const QString &s = parsed[i].shown;
        auto free = [&](qsizetype at) { return s[at].isLetterOrNumber() && !used.contains(key(s[at])); };
        int pick = -1;
        for (qsizetype at = 0; at < s.size() && pick < 0; ++at)
            if ((at == 0 || !s[at - 1].isLetterOrNumber()) && free(at))
                pick = int(at);
        for (qsizetype at = 0; at < s.size() && pick < 0; ++at)
            if (free(at))
                pick = int(at);
        if (pick >= 0) {
            used.insert(key(s[pick]));
            chosen[i] = pick;
        }
    }

    QStringList out;
    for (qsizetype i = 0; i < parsed.size(); ++i)
        out.append(compose(parsed[i].shown, chosen[i]));
    return out;
}

QString withoutAccelerator(const QString &caption)
{
    return parse(caption).shown;
}
