// Recognition of a lottery's draw history file: its layout, the drawn numbers' columns, K, N and order.
#include "results/history_recognition.h"

#include "app/cp1251.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// The closing quote of a quoted field whose content starts at `from` (two quotes stand for one), or end.
const char *closingQuote(const char *from, const char *end)
{
    const char *r = from;
    for (;;) {
        while (r < end && *r != '"')
            ++r;
        if (r + 1 < end && r[1] == '"') {
            r += 2;
            continue;
        }
        return r;
    }
}

constexpr int kMaxFields = 256;     // fields of a line looked at
constexpr int kMaxParts = 99;       // numbers of one field looked at
constexpr int kHeaderSearch = 30;   // lines at the start where a header may stand
constexpr int kMaxColumns = 256;    // columns looked at, the numbers of a field counted one by one
constexpr int kMaxCellText = 200;   // characters of a cell shown; a longer text ends in an ellipsis
constexpr int kMaxHeaderKey = 4000; // a longer header is not kept with a choice of columns

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(char c)
{
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// A letter of any script: ASCII letters, Cyrillic of Windows-1251 and the lead bytes of UTF-8 letters.
bool isLetterByte(char c)
{
    return isAsciiLetter(c) || static_cast<unsigned char>(c) >= 0xC0;
}

QByteArrayView trimmed(QByteArrayView v)
{
    qsizetype b = 0, e = v.size();
    while (b < e && isBlank(v[b]))
        ++b;
    while (e > b && isBlank(v[e - 1]))
        --e;
    return v.sliced(b, e - b);
}

bool isBlankLine(QByteArrayView line)
{
    return trimmed(line).isEmpty();
}

// The fields of a line, one after the other. sep is the separator byte, ' ' for runs of blanks and tabs,
// 0 for the whole line as one field. A field whose first non-blank character is a double quote runs to the
// matching quote (two quotes inside stand for one, and are left doubled in the content); what follows the
// closing quote up to the separator is dropped.
class FieldCursor {
public:
    FieldCursor(QByteArrayView line, char sep) : p_(line.data()), end_(line.data() + line.size()), sep_(sep)
    {
        if (sep_ == ' ') {
            while (p_ < end_ && isBlank(*p_))
                ++p_;
            done_ = p_ == end_;
        }
    }
    // The next field's content; false when the line has no more.
    bool next(QByteArrayView *content, bool *quoted)
    {
        if (done_)
            return false;
        const char *q = p_;
        while (q < end_ && *q == ' ')
            ++q;
        const char *start = p_;
        const char *contentEnd;
        *quoted = q < end_ && *q == '"';
        if (*quoted) {
            start = q + 1;
            const char *r = closingQuote(start, end_);
            contentEnd = r;
            p_ = findSeparator(r == end_ ? end_ : r + 1);
        } else {
            p_ = findSeparator(p_);
            contentEnd = p_;
        }
        *content = QByteArrayView(start, contentEnd - start);
        // Past the separator; the line ends after a field that no separator follows.
        if (p_ >= end_) {
            done_ = true;
        } else if (sep_ == ' ') {
            while (p_ < end_ && isBlank(*p_))
                ++p_;
            done_ = p_ == end_;
        } else {
            ++p_;
        }
        return true;
    }

    // Where the next field starts (after the separator just passed); whether the line has no more fields.
    const char *rest() const { return p_; }
    bool done() const { return done_; }

private:
    const char *findSeparator(const char *from) const
    {
        if (sep_ == 0)
            return end_;
        if (sep_ == ' ') {
            while (from < end_ && !isBlank(*from))
                ++from;
            return from;
        }
        // Fields are short: a plain loop beats a call per field.
        while (from < end_ && *from != sep_)
            ++from;
        return from;
    }

    const char *p_;
    const char *end_;
    char sep_;
    bool done_ = false;
};

// Calls field(content, quoted) for each field of the line until it returns false.
template <class F> void forEachField(QByteArrayView line, char sep, F &&field)
{
    FieldCursor cursor(line, sep);
    QByteArrayView content;
    bool quoted = false;
    while (cursor.next(&content, &quoted))
        if (!field(content, quoted))
            return;
}

int countFields(QByteArrayView line, char sep)
{
    int n = 0;
    forEachField(line, sep, [&](QByteArrayView, bool) { return ++n < kMaxFields; });
    return n;
}

std::vector<QByteArrayView> fieldsOf(QByteArrayView line, char sep)
{
    std::vector<QByteArrayView> fields;
    forEachField(line, sep, [&](QByteArrayView f, bool) {
        fields.push_back(f);
        return static_cast<int>(fields.size()) < kMaxFields;
    });
    return fields;
}

// A field of digits only (blanks around it allowed), as a number; values above a billion are capped.
std::optional<qint64> readInteger(QByteArrayView f)
{
    f = trimmed(f);
    if (f.isEmpty())
        return std::nullopt;
    qint64 v = 0;
    for (const char c : f) {
        if (!isDigit(c))
            return std::nullopt;
        v = std::min<qint64>(v * 10 + (c - '0'), 1'000'000'000);
    }
    return v;
}

// A field of numbers of one or two digits separated by blanks, dashes, commas, semicolons or plus signs:
// their count (-1 when the field is anything else). The values go to `out` (as many as fit), and
// *plusFrom is the position of the first number after a plus sign (the count when there is none).
int readNumbers(QByteArrayView f, std::uint8_t *out, int max, int *plusFrom)
{
    int count = 0;
    int plus = -1;
    const char *p = f.data();
    const char *const end = p + f.size();
    while (p < end) {
        while (p < end && (isBlank(*p) || *p == '-' || *p == ',' || *p == ';' || *p == '+')) {
            if (*p == '+' && plus < 0)
                plus = count;
            ++p;
        }
        if (p == end)
            break;
        int digits = 0, v = 0;
        while (p < end && isDigit(*p)) {
            v = v * 10 + (*p - '0');
            ++p;
            if (++digits > 2)
                return -1;
        }
        if (digits == 0)
            return -1;
        if (count < max)
            out[count] = static_cast<std::uint8_t>(v);
        ++count;
    }
    if (plusFrom)
        *plusFrom = plus < 0 ? count : plus;
    return count;
}

// ---------------------------------------------------------------- dates

struct DateParts {
    enum Form { YearFirst, Numeric, Named };
    Form form = YearFirst;
    int year = 0;
    int a = 0, b = 0; // YearFirst, Named: month and day; Numeric: the first two numbers as written
    // A day number that orders dates; for Numeric the caller says whether the day comes first.
    int key(bool dayFirst) const
    {
        int month = a, day = b;
        if (form == Numeric && dayFirst)
            std::swap(month, day);
        return year * 512 + month * 32 + day;
    }
};

int monthOfName(QByteArrayView word)
{
    if (word.size() < 3)
        return 0;
    char w[5] = {};
    for (int i = 0; i < 4 && i < word.size(); ++i)
        w[i] = static_cast<char>(word[i] | 0x20);
    static const char *const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    for (int m = 0; m < 12; ++m)
        if (std::memcmp(w, names[m], 3) == 0)
            return m + 1;
    // French and German months that do not start like the English ones.
    struct Other {
        const char *prefix;
        int month;
    };
    static const Other others[] = {{"janv", 1}, {"fev", 2}, {"avr", 4},  {"mai", 5}, {"juin", 6},
                                   {"juil", 7}, {"aou", 8}, {"okt", 10}, {"dez", 12}};
    for (const Other &o : others)
        if (std::strncmp(w, o.prefix, std::strlen(o.prefix)) == 0)
            return o.month;
    return 0;
}

std::optional<DateParts> readDate(QByteArrayView f)
{
    f = trimmed(f);
    const char *p = f.data();
    const char *const end = p + f.size();
    struct Token {
        bool digits;
        QByteArrayView text;
        char sepBefore;
    };
    std::array<Token, 3> t{};
    int n = 0;
    char sep = 0;
    bool skippedWord = false;
    while (p < end && n < 3) {
        const char *s = p;
        if (isDigit(*p)) {
            while (p < end && isDigit(*p))
                ++p;
            if (p - s > 4)
                return std::nullopt;
            t[n++] = {true, QByteArrayView(s, p - s), sep};
        } else if (isAsciiLetter(*p)) {
            while (p < end && isAsciiLetter(*p))
                ++p;
            const QByteArrayView word(s, p - s);
            if (monthOfName(word) == 0) {
                // A weekday before the date ("Sat, 12 Dec 2026"); any other word: no date.
                if (n > 0 || skippedWord)
                    return std::nullopt;
                skippedWord = true;
                while (p < end && (*p == ',' || isBlank(*p)))
                    ++p;
                continue;
            }
            t[n++] = {false, word, sep};
        } else {
            return std::nullopt;
        }
        if (n == 3)
            break;
        // One separator, blanks around it allowed.
        sep = 0;
        while (p < end && (isBlank(*p) || *p == '-' || *p == '/' || *p == '.' || *p == ',')) {
            if (!isBlank(*p) || sep == 0)
                sep = *p;
            ++p;
        }
        if (sep == 0)
            return std::nullopt;
    }
    if (n != 3)
        return std::nullopt;
    // What may follow: a final dot, a time.
    if (p < end && *p == '.')
        ++p;
    if (p < end) {
        if (!(isBlank(*p) || *p == 'T'))
            return std::nullopt;
        if (!QByteArrayView(p, end - p).contains(':'))
            return std::nullopt;
    }
    const auto num = [](QByteArrayView v) {
        int x = 0;
        for (const char c : v)
            x = x * 10 + (c - '0');
        return x;
    };
    const auto fullYear = [](int y, qsizetype digits) { return digits == 2 ? (y >= 50 ? 1900 + y : 2000 + y) : y; };
    DateParts d;
    if (t[0].digits && t[1].digits && t[2].digits) {
        // Numeric dates use one separator that is no blank or comma: "12 05 24" is three numbers.
        if (t[1].sepBefore != t[2].sepBefore || isBlank(t[1].sepBefore) || t[1].sepBefore == ',')
            return std::nullopt;
        if (t[0].text.size() == 4 && t[1].text.size() <= 2 && t[2].text.size() <= 2) {
            d = {DateParts::YearFirst, num(t[0].text), num(t[1].text), num(t[2].text)};
        } else if (t[0].text.size() <= 2 && t[1].text.size() <= 2 && (t[2].text.size() == 4 || t[2].text.size() == 2)) {
            d = {DateParts::Numeric, fullYear(num(t[2].text), t[2].text.size()), num(t[0].text), num(t[1].text)};
            if (d.a < 1 || d.b < 1 || d.a > 31 || d.b > 31 || (d.a > 12 && d.b > 12))
                return std::nullopt;
            return d.year >= 1000 && d.year <= 9999 ? std::optional(d) : std::nullopt;
        } else {
            return std::nullopt;
        }
    } else if (t[0].digits && !t[1].digits && t[2].digits && t[0].text.size() <= 2) {
        d = {DateParts::Named, fullYear(num(t[2].text), t[2].text.size()), monthOfName(t[1].text), num(t[0].text)};
    } else if (!t[0].digits && t[1].digits && t[2].digits && t[1].text.size() <= 2 && t[2].text.size() == 4) {
        d = {DateParts::Named, num(t[2].text), monthOfName(t[0].text), num(t[1].text)};
    } else {
        return std::nullopt;
    }
    if (d.a < 1 || d.a > 12 || d.b < 1 || d.b > 31 || d.year < 1000 || d.year > 9999)
        return std::nullopt;
    return d;
}

// ---------------------------------------------------------------- fields and columns

enum class FieldKind { Empty, Integer, Numbers, Date, Amount, Text };

struct FieldClass {
    FieldKind kind = FieldKind::Empty;
    qint64 value = 0; // Integer
    int parts = 0;    // Numbers
    int plusFrom = 0; // Numbers
    DateParts date;   // Date
    bool letters = false;
};

FieldClass classify(QByteArrayView f)
{
    FieldClass c;
    f = trimmed(f);
    if (f.isEmpty())
        return c;
    bool digit = false;
    int letters = 0;
    for (const char ch : f) {
        digit |= isDigit(ch);
        letters += isLetterByte(ch) ? 1 : 0;
    }
    c.letters = letters > 0;
    if (const std::optional<qint64> v = readInteger(f)) {
        c.kind = FieldKind::Integer;
        c.value = *v;
        return c;
    }
    if (const std::optional<DateParts> d = readDate(f)) {
        c.kind = FieldKind::Date;
        c.date = *d;
        return c;
    }
    std::uint8_t scratch[1];
    const int parts = readNumbers(f, scratch, 0, &c.plusFrom);
    if (parts >= 2) {
        c.kind = FieldKind::Numbers;
        c.parts = parts;
        return c;
    }
    // Figures with thousands separators, decimals or a currency ("2 753 665 Ft", "$1,000.00").
    c.kind = digit && letters <= 4 ? FieldKind::Amount : FieldKind::Text;
    return c;
}

struct FieldStats {
    int present = 0, empty = 0, integers = 0, numbers = 0, dates = 0, amounts = 0;
    std::array<int, kMaxParts + 1> partCounts{}; // Numbers: rows by their count of numbers
    std::array<int, kMaxParts + 1> plusCounts{}; // Numbers: rows by where their plus sign stands
    // Consecutive lines with integers: how the value moved.
    int pairs = 0, up = 0, down = 0, stepOne = 0;
    // Consecutive lines with dates: how the date moved, read day first and month first.
    int datePairs = 0, upDayFirst = 0, downDayFirst = 0, upMonthFirst = 0, downMonthFirst = 0;
    int maxFirst = 0, maxSecond = 0; // the first and second numbers of numeric dates

    int filled() const { return present - empty; }
    int multiParts() const
    {
        // Several numbers in one field, the same count on nine lines in ten.
        if (filled() == 0 || numbers * 10 < filled() * 9)
            return 0;
        const auto it = std::max_element(partCounts.begin(), partCounts.end());
        const int parts = static_cast<int>(it - partCounts.begin());
        return parts >= 2 && *it * 10 >= numbers * 9 ? parts : 0;
    }
    bool dayFirst() const { return maxFirst > 12 || maxSecond <= 12; }
};

// Lowercase words of a column's name, for the keyword tests.
QString lowerName(const QString &name)
{
    return name.toLower();
}

bool hasWord(const QString &lower, QStringView word)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype i = lower.indexOf(word, from);
        if (i < 0)
            return false;
        const bool startOk = i == 0 || !lower[i - 1].isLetter();
        const qsizetype e = i + word.size();
        const bool endOk = e >= lower.size() || !lower[e].isLetter();
        if (startOk && endOk)
            return true;
        from = i + 1;
    }
}

// A name that says the column holds an extra ball, not a number of the main draw.
bool namesExtra(const QString &name)
{
    const QString l = lowerName(name);
    static const char16_t *const parts[] = {u"bonus",      u"extra",      u"star",      u"etoile",    u"étoile",
                                            u"powerball",  u"power ball", u"mega ball", u"megaball",  u"lucky",
                                            u"supplement", u"additional", u"zusatz",    u"superzahl", u"chance",
                                            u"joker",      u"бонус",      u"доп",       u"звезд"};
    for (const char16_t *p : parts)
        if (l.contains(QStringView(p)))
            return true;
    static const char16_t *const words[] = {u"pb", u"mb", u"sb"};
    for (const char16_t *w : words)
        if (hasWord(l, QStringView(w)))
            return true;
    return false;
}

// A name that says the column holds something else than drawn numbers (a set of balls, a week, a count).
bool namesOther(const QString &name)
{
    const QString l = lowerName(name);
    static const char16_t *const parts[] = {
        u"date",    u"datum", u"week",       u"year",       u"month",  u"machine", u"sequence", u"jackpot",
        u"prize",   u"pay",   u"multiplier", u"power play", u"raffle", u"nr_of",   u"winners",  u"tirage",
        u"ziehung", u"дата",  u"тираж",      u"недел",      u"год",    u"розыгр"};
    for (const char16_t *p : parts)
        if (l.contains(QStringView(p)))
            return true;
    static const char16_t *const words[] = {u"id", u"set", u"day"};
    for (const char16_t *w : words)
        if (hasWord(l, QStringView(w)))
            return true;
    // "Draw number", "draw date" but not "number drawn 1".
    for (qsizetype i = l.indexOf(u"draw"); i >= 0; i = l.indexOf(u"draw", i + 1))
        if (i + 4 >= l.size() || l[i + 4] != QLatin1Char('n'))
            return true;
    return false;
}

// The stem of a numbered name: "NUMBER DRAWN 1" -> "number drawn", "boule_1" -> "boule"; empty when the
// name does not end in a number.
QString numberedStem(const QString &name)
{
    qsizetype e = name.size();
    while (e > 0 && name[e - 1].isSpace())
        --e;
    const qsizetype digitsEnd = e;
    while (e > 0 && name[e - 1].isDigit())
        --e;
    if (e == digitsEnd)
        return {};
    while (e > 0 && (name[e - 1].isSpace() || name[e - 1] == QLatin1Char('_') || name[e - 1] == QLatin1Char('-') ||
                     name[e - 1] == QLatin1Char('.') || name[e - 1] == QLatin1Char('#')))
        --e;
    return name.left(e).toLower();
}

QString decode(QByteArrayView bytes, bool utf8)
{
    return utf8 ? QString::fromUtf8(bytes) : fromCp1251(bytes.toByteArray());
}

// A quoted field's content keeps its doubled quotes; shown, they are one.
QString cellText(QByteArrayView field, bool quoted, bool utf8)
{
    const QByteArrayView t = trimmed(field);
    // Bytes enough for the characters shown, in either encoding.
    QString s = decode(t.first(std::min<qsizetype>(t.size(), 4 * kMaxCellText)), utf8);
    if (quoted)
        s.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (s.size() > kMaxCellText || t.size() > 4 * kMaxCellText)
        s = s.left(kMaxCellText - 1) + QChar(0x2026);
    return s;
}

QStringList cellsOf(QByteArrayView line, char sep, bool utf8)
{
    QStringList cells;
    forEachField(line, sep, [&](QByteArrayView f, bool quoted) {
        cells.append(cellText(f, quoted, utf8));
        return cells.size() < kMaxFields;
    });
    return cells;
}

bool validUtf8(QByteArrayView v)
{
    const auto *p = reinterpret_cast<const unsigned char *>(v.data());
    const auto *end = p + v.size();
    while (p < end) {
        const unsigned char c = *p;
        int more;
        if (c < 0x80) {
            ++p;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += more + 1;
    }
    return true;
}

// The lines the layout is judged by: all lines of a small file; of a large one its first 3,000, its last
// 2,000 and 1,000 spread between. Blank lines are left out.
std::vector<qsizetype> sampleLines(const ImportLines &lines, qsizetype first)
{
    std::vector<qsizetype> sample;
    const qsizetype total = lines.size();
    const auto take = [&](qsizetype i) {
        if (!isBlankLine(lines.line(i)))
            sample.push_back(i);
    };
    if (total - first <= 6000) {
        for (qsizetype i = first; i < total; ++i)
            take(i);
        return sample;
    }
    const qsizetype headEnd = first + 3000, tailStart = total - 2000;
    for (qsizetype i = first; i < headEnd; ++i)
        take(i);
    const qsizetype step = (tailStart - headEnd) / 1000 + 1;
    for (qsizetype i = headEnd; i < tailStart; i += step)
        take(i);
    for (qsizetype i = tailStart; i < total; ++i)
        take(i);
    return sample;
}

// The separator that splits the first lines into the same number of fields (two or more) on four lines
// in five: a tab, a semicolon, a comma or a bar, in that order of preference; else runs of blanks. Failing
// that (a short file with a few odd lines), the one that does so on the most lines, at least half; else
// none (each line one field).
char chooseSeparator(const ImportLines &lines, const std::vector<qsizetype> &sample)
{
    const std::size_t probe = std::min<std::size_t>(sample.size(), 200);
    char best = 0;
    std::size_t bestLines = (probe + 1) / 2;
    for (const char sep : {'\t', ';', ',', '|', ' '}) {
        std::array<int, kMaxFields + 1> counts{};
        for (std::size_t i = 0; i < probe; ++i)
            ++counts[static_cast<std::size_t>(countFields(lines.line(sample[i]), sep))];
        const auto it = std::max_element(counts.begin(), counts.end());
        if (it - counts.begin() < 2)
            continue;
        const auto same = static_cast<std::size_t>(*it);
        if (same * 5 >= probe * 4)
            return sep;
        if (same > bestLines || (best == 0 && same == bestLines)) {
            best = sep;
            bestLines = same;
        }
    }
    return best;
}

// A header line above a data line: it has a word where the data line has a number.
bool headerAbove(QByteArrayView header, QByteArrayView data, char sep)
{
    const std::vector<QByteArrayView> h = fieldsOf(header, sep), d = fieldsOf(data, sep);
    bool anyNumber = false;
    for (const QByteArrayView f : h) {
        const FieldKind k = classify(f).kind;
        anyNumber |= k == FieldKind::Integer || k == FieldKind::Numbers || k == FieldKind::Date;
    }
    bool dataNumber = false;
    for (std::size_t j = 0; j < h.size() && j < d.size(); ++j) {
        const FieldClass hc = classify(h[j]);
        const FieldKind dk = classify(d[j]).kind;
        const bool number = dk == FieldKind::Integer || dk == FieldKind::Numbers;
        dataNumber |= number;
        if (number && hc.kind == FieldKind::Text && hc.letters)
            return true;
    }
    return !anyNumber && dataNumber;
}

bool holdsNumbers(QByteArrayView line, char sep)
{
    bool found = false;
    forEachField(line, sep, [&](QByteArrayView f, bool) {
        const FieldKind k = classify(f).kind;
        found = k == FieldKind::Integer || k == FieldKind::Numbers;
        return !found;
    });
    return found;
}

// Reads the drawn numbers of one line into `out` (k of them). Problem None when the line gives a draw.
struct SlotReader {
    struct Need {
        int field;
        int part; // -1: the whole field
        int position;
    };
    std::vector<Need> needs; // by field, then part
    int lastField = -1;
    int k = 0;
    char sep = 0;

    explicit SlotReader(const std::vector<HistorySlot> &drawn, char separator)
        : k(static_cast<int>(drawn.size())), sep(separator)
    {
        for (int i = 0; i < k; ++i)
            needs.push_back({drawn[static_cast<std::size_t>(i)].field, drawn[static_cast<std::size_t>(i)].part, i});
        std::sort(needs.begin(), needs.end(),
                  [](const Need &a, const Need &b) { return std::pair(a.field, a.part) < std::pair(b.field, b.part); });
        lastField = needs.empty() ? -1 : needs.back().field;
    }

    // What was read of a line so far.
    struct State {
        std::size_t next = 0; // the next need
        int got = 0, empty = 0;
        HistoryLineFault::Problem problem = HistoryLineFault::None;
        int *position;
        QByteArrayView *text;
        void fault(HistoryLineFault::Problem p, int at, QByteArrayView t)
        {
            // A missing number is reported only when nothing worse comes later.
            if (problem == HistoryLineFault::None ||
                (problem == HistoryLineFault::Missing && p == HistoryLineFault::NotANumber)) {
                problem = p;
                *position = at + 1;
                *text = t;
            }
        }
    };

    // A needed field that is not one or two digits alone: blanks around it, another text, several numbers.
    Q_NEVER_INLINE void readField(QByteArrayView f, int field, std::uint8_t *out, State &st) const
    {
        const QByteArrayView t = trimmed(f);
        if (needs[st.next].part < 0) {
            const Need &need = needs[st.next++];
            int v = 0;
            bool digits = !t.isEmpty();
            for (const char c : t) {
                if (isDigit(c))
                    v = std::min(v * 10 + (c - '0'), 1000);
                else
                    digits = false;
            }
            if (t.isEmpty()) {
                ++st.empty;
                st.fault(HistoryLineFault::Missing, need.position, t);
            } else if (!digits || v < 1 || v > 99) {
                st.fault(HistoryLineFault::NotANumber, need.position, t);
            } else {
                out[need.position] = static_cast<std::uint8_t>(v);
                ++st.got;
            }
            return;
        }
        std::uint8_t parts[kMaxParts];
        const int count = t.isEmpty() ? 0 : readNumbers(t, parts, kMaxParts, nullptr);
        for (; st.next < needs.size() && needs[st.next].field == field; ++st.next) {
            const Need &need = needs[st.next];
            if (count <= need.part) {
                ++st.empty;
                st.fault(count < 0 ? HistoryLineFault::NotANumber : HistoryLineFault::Missing, need.position, t);
            } else if (parts[need.part] < 1) {
                st.fault(HistoryLineFault::NotANumber, need.position, t);
            } else {
                out[need.position] = parts[need.part];
                ++st.got;
            }
        }
    }

    // With a separator byte: one pass over the line's bytes, the fields before and between the needed
    // ones skipped, a needed field of one or two digits read on the way; anything else goes the long way.
    void readBySeparator(QByteArrayView line, std::uint8_t *out, State &st) const
    {
        const char *p = line.data();
        const char *const end = p + line.size();
        const auto longWay = [&](int field, bool needed) {
            FieldCursor cursor(QByteArrayView(p, end - p), sep);
            QByteArrayView f;
            bool quoted = false;
            cursor.next(&f, &quoted);
            if (needed)
                readField(f, field, out, st);
            p = cursor.rest();
            return !cursor.done();
        };
        for (int field = 0; st.next < needs.size(); ++field) {
            const Need &need = needs[static_cast<std::size_t>(st.next)];
            if (field < need.field) {
                if (p < end && *p == ' ') {
                    if (!longWay(field, false))
                        return;
                    continue;
                }
                if (p < end && *p == '"') {
                    // To the closing quote (two quotes stand for one), then on to the separator.
                    const char *r = closingQuote(p + 1, end);
                    p = r == end ? end : r + 1;
                }
                while (p < end && *p != sep)
                    ++p;
                if (p == end)
                    return;
                ++p;
                continue;
            }
            if (need.part < 0 && end - p >= 1) {
                const unsigned d0 = static_cast<unsigned char>(p[0]) - '0';
                if (d0 <= 9) {
                    const unsigned d1 = end - p >= 2 ? static_cast<unsigned char>(p[1]) - '0' : 10;
                    const qsizetype length = d1 <= 9 ? 2 : 1;
                    const unsigned v = d1 <= 9 ? d0 * 10 + d1 : d0;
                    if (v >= 1 && (end - p == length || p[length] == sep)) {
                        out[need.position] = static_cast<std::uint8_t>(v);
                        ++st.got;
                        ++st.next;
                        p += length;
                        if (p == end)
                            return;
                        ++p;
                        continue;
                    }
                }
            }
            if (!longWay(field, true))
                return;
        }
    }

    HistoryLineFault::Problem read(QByteArrayView line, std::uint8_t *out, int *position, QByteArrayView *text) const
    {
        State st{0, 0, 0, HistoryLineFault::None, position, text};
        if (sep != 0 && sep != ' ')
            readBySeparator(line, out, st);
        else
            readByCursor(line, out, st);
        return finish(st, out, position, text);
    }

    void readByCursor(QByteArrayView line, std::uint8_t *out, State &st) const
    {
        FieldCursor cursor(line, sep);
        QByteArrayView f;
        bool quoted = false;
        for (int field = 0; st.next < needs.size() && cursor.next(&f, &quoted); ++field) {
            if (field < needs[st.next].field)
                continue;
            if (needs[st.next].part < 0 && (f.size() == 1 || f.size() == 2)) {
                // The common case: one or two digits and nothing else.
                const unsigned d0 = static_cast<unsigned char>(f[0]) - '0';
                const unsigned d1 = f.size() == 2 ? static_cast<unsigned char>(f[1]) - '0' : 0;
                const unsigned v = f.size() == 2 ? d0 * 10 + d1 : d0;
                if (d0 <= 9 && d1 <= 9 && v >= 1) {
                    out[needs[st.next++].position] = static_cast<std::uint8_t>(v);
                    ++st.got;
                    continue;
                }
            }
            readField(f, field, out, st);
        }
    }

    HistoryLineFault::Problem finish(State &st, const std::uint8_t *out, int *position, QByteArrayView *text) const
    {
        if (st.next < needs.size()) {
            // The line ends before the last field needed.
            st.empty += static_cast<int>(needs.size() - st.next);
            if (st.problem == HistoryLineFault::None) {
                st.problem = HistoryLineFault::Missing;
                *position = needs[st.next].position + 1;
                *text = {};
            }
        }
        if (st.got == 0 && st.empty == k)
            return HistoryLineFault::NoNumbers;
        if (st.problem != HistoryLineFault::None)
            return st.problem;
        std::uint64_t seen[2] = {0, 0};
        for (int i = 0; i < k; ++i) {
            const int v = out[i];
            const std::uint64_t bit = std::uint64_t(1) << (v & 63);
            if (seen[v >> 6] & bit) {
                *position = i + 1;
                return HistoryLineFault::Repeated;
            }
            seen[v >> 6] |= bit;
        }
        return HistoryLineFault::None;
    }
};

// One group of adjacent columns that could be the draw.
struct Group {
    std::vector<int> members; // indices into the columns, in order
    std::vector<int> main;    // those left after the extra balls are taken out
};

} // namespace

int HistoryRecognition::columnOf(const HistorySlot &slot) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].slot == slot)
            return static_cast<int>(i);
    return -1;
}

HistoryRecognition::Above HistoryRecognition::firstNumberAbove(int n) const
{
    Above above;
    if (highest <= n)
        return above;
    const std::size_t kk = static_cast<std::size_t>(k);
    for (std::size_t d = 0; d < drawLines.size(); ++d) {
        if (above.line >= 0 && drawLines[d] >= above.line)
            continue;
        for (std::size_t i = 0; i < kk; ++i) {
            if (numbers[d * kk + i] > n) {
                above.line = drawLines[d];
                above.number = numbers[d * kk + i];
                break;
            }
        }
    }
    return above;
}

HistoryRecognition recogniseHistory(const ImportLines &lines, const HistoryOptions &options)
{
    HistoryRecognition r;
    const qsizetype total = lines.size();
    qsizetype first = 0;
    while (first < total && isBlankLine(lines.line(first)))
        ++first;
    if (first == total) {
        r.refusal = HistoryRecognition::EmptyFile;
        return r;
    }
    std::vector<qsizetype> sample = sampleLines(lines, first);
    bool utf8 = true;
    for (const qsizetype i : sample) {
        const QByteArrayView line = lines.line(i);
        if (line.contains('\0')) {
            r.refusal = HistoryRecognition::NotText;
            return r;
        }
        utf8 = utf8 && validUtf8(line);
    }
    r.utf8 = utf8;
    const char sep = chooseSeparator(lines, sample);
    r.separator = sep;

    // The header: the first line with a word where the next line has a number; lines before it that hold
    // no number (a title) are passed over. A line with a number before it is a draw: then no header.
    r.firstDataLine = first;
    for (std::size_t s = 0; s + 1 < sample.size() && static_cast<int>(s) < kHeaderSearch; ++s) {
        const QByteArrayView line = lines.line(sample[s]);
        if (headerAbove(line, lines.line(sample[s + 1]), sep)) {
            r.headerLine = sample[s];
            r.firstDataLine = sample[s] + 1;
            break;
        }
        if (holdsNumbers(line, sep))
            break;
    }
    if (r.headerLine >= 0) {
        const QByteArrayView h = lines.line(r.headerLine);
        r.header = cellsOf(h, sep, utf8);
        const QByteArrayView text = trimmed(h);
        // A header too long to keep is not read whole: no choice is kept for it.
        r.headerText = decode(text.first(std::min<qsizetype>(text.size(), 4 * kMaxHeaderKey + 4)), utf8);
        sample.erase(sample.begin(),
                     std::find_if(sample.begin(), sample.end(), [&](qsizetype i) { return i >= r.firstDataLine; }));
    }

    // ---- the fields of the sample lines
    std::vector<FieldStats> stats;
    std::array<int, kMaxFields + 1> fieldCounts{};
    {
        std::vector<FieldClass> previous;
        qsizetype previousLine = -2;
        std::vector<FieldClass> current;
        for (const qsizetype i : sample) {
            current.clear();
            forEachField(lines.line(i), sep, [&](QByteArrayView f, bool) {
                current.push_back(classify(f));
                return static_cast<int>(current.size()) < kMaxFields;
            });
            ++fieldCounts[current.size()];
            if (stats.size() < current.size())
                stats.resize(current.size());
            const bool consecutive = previousLine == i - 1;
            for (std::size_t j = 0; j < current.size(); ++j) {
                FieldStats &s = stats[j];
                const FieldClass &c = current[j];
                ++s.present;
                switch (c.kind) {
                case FieldKind::Empty:
                    ++s.empty;
                    break;
                case FieldKind::Integer:
                    ++s.integers;
                    break;
                case FieldKind::Numbers:
                    ++s.numbers;
                    ++s.partCounts[static_cast<std::size_t>(std::min(c.parts, kMaxParts))];
                    ++s.plusCounts[static_cast<std::size_t>(std::min(c.plusFrom, kMaxParts))];
                    break;
                case FieldKind::Date:
                    ++s.dates;
                    if (c.date.form == DateParts::Numeric) {
                        s.maxFirst = std::max(s.maxFirst, c.date.a);
                        s.maxSecond = std::max(s.maxSecond, c.date.b);
                    }
                    break;
                case FieldKind::Amount:
                    ++s.amounts;
                    break;
                case FieldKind::Text:
                    break;
                }
                if (!consecutive || j >= previous.size())
                    continue;
                const FieldClass &p = previous[j];
                if (c.kind == FieldKind::Integer && p.kind == FieldKind::Integer) {
                    ++s.pairs;
                    s.up += c.value > p.value;
                    s.down += c.value < p.value;
                    s.stepOne += c.value - p.value == 1 || p.value - c.value == 1;
                } else if (c.kind == FieldKind::Date && p.kind == FieldKind::Date) {
                    ++s.datePairs;
                    s.upDayFirst += c.date.key(true) > p.date.key(true);
                    s.downDayFirst += c.date.key(true) < p.date.key(true);
                    s.upMonthFirst += c.date.key(false) > p.date.key(false);
                    s.downMonthFirst += c.date.key(false) < p.date.key(false);
                }
            }
            std::swap(previous, current);
            previousLine = i;
        }
    }
    const int rows = static_cast<int>(sample.size());
    // The fields most lines have; a field few lines have is not looked at.
    int fieldCount = 0;
    for (int n = kMaxFields; n >= 1; --n) {
        int atLeast = 0;
        for (int m = n; m <= kMaxFields; ++m)
            atLeast += fieldCounts[static_cast<std::size_t>(m)];
        if (atLeast * 2 > rows) {
            fieldCount = n;
            break;
        }
    }

    // ---- columns: each field, a field of several numbers as one column per number
    for (int j = 0; j < fieldCount; ++j) {
        const FieldStats &s = stats[static_cast<std::size_t>(j)];
        const QString name = j < r.header.size() ? r.header[j] : QString();
        const int parts = s.multiParts();
        if (static_cast<int>(r.columns.size()) + std::max(parts, 1) > kMaxColumns) {
            fieldCount = j; // the fields after these are not looked at
            break;
        }
        if (parts > 0) {
            for (int p = 0; p < parts; ++p)
                r.columns.push_back({HistorySlot{j, p}, name, HistoryColumn::Text, false, false});
            continue;
        }
        HistoryColumn::Kind kind = HistoryColumn::Text;
        const int filled = s.filled();
        const bool monotone = s.pairs >= 2 && std::max(s.up, s.down) * 10 >= s.pairs * 9;
        if (filled == 0)
            kind = HistoryColumn::Empty;
        else if (s.dates * 2 >= filled)
            kind = HistoryColumn::Date;
        else if (s.integers * 10 >= filled * 9 && monotone)
            kind = HistoryColumn::DrawNumber;
        else if (s.amounts * 2 >= filled)
            kind = HistoryColumn::Amount;
        r.columns.push_back({HistorySlot{j, -1}, name, kind, false, false});
    }
    const int columnCount = static_cast<int>(r.columns.size());

    // The numbers of every column on every sample line (0: none of 1..99 there).
    std::vector<std::uint8_t> values(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columnCount), 0);
    {
        std::vector<int> firstColumnOfField(static_cast<std::size_t>(fieldCount) + 1, columnCount);
        for (int c = columnCount - 1; c >= 0; --c)
            firstColumnOfField[static_cast<std::size_t>(r.columns[static_cast<std::size_t>(c)].slot.field)] = c;
        std::uint8_t parts[kMaxParts];
        for (int row = 0; row < rows; ++row) {
            std::uint8_t *out = values.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount);
            int field = 0;
            forEachField(lines.line(sample[static_cast<std::size_t>(row)]), sep, [&](QByteArrayView f, bool) {
                if (field >= fieldCount)
                    return false;
                const int c = firstColumnOfField[static_cast<std::size_t>(field)];
                const HistoryColumn &col = r.columns[static_cast<std::size_t>(c)];
                if (col.slot.part < 0) {
                    const std::optional<qint64> v = readInteger(f);
                    if (v && *v >= 1 && *v <= 99)
                        out[c] = static_cast<std::uint8_t>(*v);
                } else {
                    const int n = readNumbers(trimmed(f), parts, kMaxParts, nullptr);
                    for (int cc = c; cc < columnCount && r.columns[static_cast<std::size_t>(cc)].slot.field == field;
                         ++cc) {
                        const int p = r.columns[static_cast<std::size_t>(cc)].slot.part;
                        if (p < n && parts[p] >= 1)
                            out[cc] = parts[p];
                    }
                }
                ++field;
                return true;
            });
        }
    }
    const auto value = [&](int row, int column) {
        return values[static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount) +
                      static_cast<std::size_t>(column)];
    };

    // Which columns could hold drawn numbers: numbers of 1..99 on nearly every line that holds any (a
    // note or a total at the end holds none), not a counter, not named for something else.
    int numberRows = 0;
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < columnCount; ++c)
            if (value(row, c) > 0) {
                ++numberRows;
                break;
            }
    std::vector<bool> candidate(static_cast<std::size_t>(columnCount), false);
    std::vector<int> highest(static_cast<std::size_t>(columnCount), 0);
    for (int c = 0; c < columnCount; ++c) {
        HistoryColumn &col = r.columns[static_cast<std::size_t>(c)];
        int count = 0;
        for (int row = 0; row < rows; ++row) {
            const int v = value(row, c);
            count += v > 0;
            highest[static_cast<std::size_t>(c)] = std::max(highest[static_cast<std::size_t>(c)], v);
        }
        col.pickable = count > 0 && count * 2 >= numberRows;
        const FieldStats &s = stats[static_cast<std::size_t>(col.slot.field)];
        const bool counter = col.slot.part < 0 && s.pairs >= 2 && s.stepOne * 10 >= s.pairs * 9;
        if (count > 0 && count * 100 >= numberRows * 97 && numberRows * 2 >= rows && !counter) {
            col.kind = HistoryColumn::Number;
            candidate[static_cast<std::size_t>(c)] = !namesOther(col.name);
        } else if (counter) {
            col.kind = HistoryColumn::DrawNumber;
        }
    }

    // Groups: runs of adjacent candidates, split where a column repeats a number of the columns before
    // it on the same line (a drawn number never does; a second draw or a count of winners soon does).
    std::vector<Group> groups;
    // A line or two with a typing error does not split a draw.
    const int tolerance = 1 + rows / 100;
    for (int c = 0; c < columnCount; ++c) {
        if (!candidate[static_cast<std::size_t>(c)])
            continue;
        const bool continues = c > 0 && candidate[static_cast<std::size_t>(c) - 1] && !groups.empty() &&
                               groups.back().members.back() == c - 1;
        if (continues) {
            int repeats = 0;
            for (int row = 0; row < rows && repeats <= tolerance; ++row) {
                const int v = value(row, c);
                if (v == 0)
                    continue;
                for (const int o : groups.back().members)
                    if (value(row, o) == v) {
                        ++repeats;
                        break;
                    }
            }
            if (repeats <= tolerance) {
                groups.back().members.push_back(c);
                continue;
            }
        }
        groups.push_back({{c}, {}});
    }
    const auto ascendingShare = [&](const std::vector<int> &cols) {
        int ascending = 0, counted = 0;
        for (int row = 0; row < rows; ++row) {
            bool all = true, asc = true;
            for (std::size_t i = 0; i < cols.size(); ++i) {
                const int v = value(row, cols[i]);
                all &= v > 0;
                if (i > 0)
                    asc &= v > value(row, cols[i - 1]);
            }
            if (!all)
                continue;
            ++counted;
            ascending += asc;
        }
        return counted == 0 ? 0.0 : double(ascending) / counted;
    };
    std::vector<bool> extra(static_cast<std::size_t>(columnCount), false);
    for (Group &g : groups) {
        // Extra balls: by name, after a plus sign, or at the end with values that do not behave like the
        // draw's (a smaller range; the only one out of order where the draw is written in order).
        for (const int c : g.members) {
            const HistoryColumn &col = r.columns[static_cast<std::size_t>(c)];
            bool isExtra = namesExtra(col.name);
            if (col.slot.part >= 0) {
                const FieldStats &s = stats[static_cast<std::size_t>(col.slot.field)];
                const auto plus = std::max_element(s.plusCounts.begin(), s.plusCounts.end());
                const int plusFrom = static_cast<int>(plus - s.plusCounts.begin());
                isExtra |= *plus * 2 > s.numbers && col.slot.part >= plusFrom;
            }
            if (isExtra)
                extra[static_cast<std::size_t>(c)] = true;
            else
                g.main.push_back(c);
        }
        bool sortedTested = false;
        while (g.main.size() >= 2) {
            const int last = g.main.back();
            int othersHighest = 0;
            for (std::size_t i = 0; i + 1 < g.main.size(); ++i)
                othersHighest = std::max(othersHighest, highest[static_cast<std::size_t>(g.main[i])]);
            bool isExtra = othersHighest >= 10 && highest[static_cast<std::size_t>(last)] * 5 <= othersHighest * 4;
            if (!isExtra && !sortedTested && g.main.size() >= 3) {
                sortedTested = true;
                const std::vector<int> before(g.main.begin(), g.main.end() - 1);
                isExtra = ascendingShare(before) >= 0.95 && ascendingShare(g.main) < 0.6;
            }
            if (!isExtra)
                break;
            extra[static_cast<std::size_t>(last)] = true;
            g.main.pop_back();
        }
    }
    for (int c = 0; c < columnCount; ++c)
        if (extra[static_cast<std::size_t>(c)])
            r.columns[static_cast<std::size_t>(c)].kind = HistoryColumn::Extra;

    // ---- the drawn numbers' columns: given, or the largest group
    std::vector<int> drawnColumns;
    if (!options.drawn.empty()) {
        r.givenChoice = true;
        for (const HistorySlot &slot : options.drawn) {
            const int c = r.columnOf(slot);
            if (c >= 0 && std::find(drawnColumns.begin(), drawnColumns.end(), c) == drawnColumns.end())
                drawnColumns.push_back(c);
        }
        std::sort(drawnColumns.begin(), drawnColumns.end());
    } else {
        const Group *best = nullptr;
        for (const Group &g : groups)
            if (!best || g.main.size() > best->main.size())
                best = &g;
        if (!best || best->main.empty()) {
            r.refusal = HistoryRecognition::NoNumberColumns;
            return r;
        }
        drawnColumns = best->main;
        for (const Group &g : groups)
            if (&g != best && g.main.size() == best->main.size()) {
                r.uncertainty = HistoryRecognition::TiedGroups;
                r.otherGroup = g.main;
                break;
            }
        if (r.uncertainty == HistoryRecognition::Certain && drawnColumns.size() == 1)
            r.uncertainty = HistoryRecognition::OneColumn;
        // Numbered names ("N1".."N6") followed by another name: perhaps an extra ball, perhaps not.
        if (r.uncertainty == HistoryRecognition::Certain && drawnColumns.size() >= 3) {
            const auto nameOf = [&](int c) { return r.columns[static_cast<std::size_t>(c)].name; };
            const QString stem = numberedStem(nameOf(drawnColumns.front()));
            bool numbered = !stem.isEmpty();
            for (std::size_t i = 1; numbered && i + 1 < drawnColumns.size(); ++i)
                numbered = numberedStem(nameOf(drawnColumns[i])) == stem;
            const int last = drawnColumns.back();
            if (numbered && numberedStem(nameOf(last)) != stem &&
                r.columns[static_cast<std::size_t>(last)].slot.part < 0) {
                r.uncertainty = HistoryRecognition::LastColumnUnclear;
                r.unclearColumn = last;
                r.columns[static_cast<std::size_t>(last)].kind = HistoryColumn::Extra;
                drawnColumns.pop_back();
            }
        }
    }
    for (const int c : drawnColumns) {
        r.columns[static_cast<std::size_t>(c)].drawn = true;
        r.drawn.push_back(r.columns[static_cast<std::size_t>(c)].slot);
    }
    r.k = static_cast<int>(r.drawn.size());
    if (r.k > 98) {
        r.refusal = HistoryRecognition::TooManyNumbers;
        return r;
    }

    // ---- every line: the draws
    const int k = r.k;
    const int previewRows = std::max(options.previewRows, 0);
    std::vector<qsizetype> firstRowLines, tailLines(static_cast<std::size_t>(previewRows), -1);
    std::size_t tailNext = 0;
    if (k > 0) {
        const SlotReader reader(r.drawn, sep);
        // Room for a draw on every line, cut to the draws found at the end.
        r.numbers.resize(static_cast<std::size_t>(total - r.firstDataLine) * static_cast<std::size_t>(k));
        r.drawLines.reserve(static_cast<std::size_t>(total - r.firstDataLine));
        std::uint8_t *draw = r.numbers.data();
        for (qsizetype i = r.firstDataLine; i < total; ++i) {
            const QByteArrayView line = lines.line(i);
            if (isBlankLine(line))
                continue;
            if (static_cast<int>(firstRowLines.size()) < previewRows)
                firstRowLines.push_back(i);
            else if (previewRows > 0) {
                tailLines[tailNext] = i;
                tailNext = (tailNext + 1) % tailLines.size();
            }
            int position = 0;
            QByteArrayView text;
            const HistoryLineFault::Problem problem = reader.read(line, draw, &position, &text);
            if (problem != HistoryLineFault::None) {
                if (r.faultyLines++ == 0) {
                    r.firstFault.problem = problem;
                    r.firstFault.line = i;
                    r.firstFault.position = position;
                    r.firstFault.text = text.first(std::min<qsizetype>(text.size(), 24)).toByteArray();
                }
                continue;
            }
            r.drawLines.push_back(static_cast<qint32>(std::min<qsizetype>(i, std::numeric_limits<qint32>::max())));
            for (int j = 0; j < k; ++j)
                r.highest = std::max<int>(r.highest, draw[j]);
            draw += k;
        }
        r.numbers.resize(r.drawLines.size() * static_cast<std::size_t>(k));
    } else {
        for (qsizetype i = r.firstDataLine; i < total; ++i) {
            if (isBlankLine(lines.line(i)))
                continue;
            if (static_cast<int>(firstRowLines.size()) < previewRows)
                firstRowLines.push_back(i);
            else if (previewRows > 0) {
                tailLines[tailNext] = i;
                tailNext = (tailNext + 1) % tailLines.size();
            }
        }
    }
    for (const qsizetype i : firstRowLines)
        r.firstRows.push_back({i, cellsOf(lines.line(i), sep, utf8)});
    for (std::size_t t = 0; t < tailLines.size(); ++t) {
        const qsizetype i = tailLines[(tailNext + t) % tailLines.size()];
        if (i >= 0)
            r.lastRows.push_back({i, cellsOf(lines.line(i), sep, utf8)});
    }

    if (r.draws() == 0) {
        r.refusal = HistoryRecognition::NoDraws;
        return r;
    }
    if (r.uncertainty == HistoryRecognition::Certain && !r.givenChoice &&
        r.faultyLines * 100 > r.draws() + r.faultyLines)
        r.uncertainty = HistoryRecognition::LinesDoNotFit;

    // ---- the order: by the first date column that tells, else by the first counter
    for (int c = 0; c < columnCount && r.orderColumn < 0; ++c) {
        const HistoryColumn &col = r.columns[static_cast<std::size_t>(c)];
        if (col.kind != HistoryColumn::Date)
            continue;
        const FieldStats &s = stats[static_cast<std::size_t>(col.slot.field)];
        const int up = s.dayFirst() ? s.upDayFirst : s.upMonthFirst;
        const int down = s.dayFirst() ? s.downDayFirst : s.downMonthFirst;
        if (up > 2 * down) {
            r.order = HistoryRecognition::OldestFirst;
            r.orderColumn = c;
        } else if (down > 2 * up) {
            r.order = HistoryRecognition::NewestFirst;
            r.orderColumn = c;
        }
    }
    for (int c = 0; c < columnCount && r.orderColumn < 0; ++c) {
        const HistoryColumn &col = r.columns[static_cast<std::size_t>(c)];
        if (col.kind != HistoryColumn::DrawNumber || col.drawn)
            continue;
        const FieldStats &s = stats[static_cast<std::size_t>(col.slot.field)];
        if (s.up > 2 * s.down) {
            r.order = HistoryRecognition::OldestFirst;
            r.orderColumn = c;
        } else if (s.down > 2 * s.up) {
            r.order = HistoryRecognition::NewestFirst;
            r.orderColumn = c;
        }
    }
    if (r.order == HistoryRecognition::NewestFirst) {
        const std::size_t kk = static_cast<std::size_t>(k);
        const std::size_t m = r.drawLines.size();
        for (std::size_t a = 0, b = m - 1; a < b; ++a, --b) {
            std::swap_ranges(r.numbers.begin() + static_cast<std::ptrdiff_t>(a * kk),
                             r.numbers.begin() + static_cast<std::ptrdiff_t>((a + 1) * kk),
                             r.numbers.begin() + static_cast<std::ptrdiff_t>(b * kk));
            std::swap(r.drawLines[a], r.drawLines[b]);
        }
    }
    return r;
}

int fillTableFromHistory(ResultsTable &table, const HistoryRecognition &recognition)
{
    const int k = recognition.k;
    const qsizetype m = recognition.draws();
    const int rows = static_cast<int>(std::min<qsizetype>(m + 20, std::numeric_limits<int>::max()));
    table.reset(k + 1, rows);
    // The plain decimal texts of 0..99, as the board shows the numbers.
    static const std::array<std::array<char, 2>, 100> texts = [] {
        std::array<std::array<char, 2>, 100> t{};
        for (int v = 0; v < 100; ++v)
            t[static_cast<std::size_t>(v)] = v < 10 ? std::array<char, 2>{char('0' + v), 0}
                                                    : std::array<char, 2>{char('0' + v / 10), char('0' + v % 10)};
        return t;
    }();
    const auto number = [&](int v) {
        return QByteArrayView(texts[static_cast<std::size_t>(v)].data(), v < 10 ? 1 : 2);
    };
    char buf[16];
    for (int i = 1; i <= k; ++i)
        table.setCell(i, 0, number(i));
    const std::uint8_t *draw = recognition.numbers.data();
    for (qsizetype d = 0; d < m && d + 1 < rows; ++d, draw += k) {
        const int row = static_cast<int>(d + 1);
        const auto res = std::to_chars(buf, buf + sizeof buf, row);
        table.setCell(0, row, QByteArrayView(buf, res.ptr - buf));
        for (int i = 0; i < k; ++i)
            table.setCell(i + 1, row, number(draw[i]));
    }
    return m >= 1 ? static_cast<int>(std::min<qsizetype>(m, rows - 1)) : -1;
}

QByteArray historyHeaderKey(const HistoryRecognition &recognition)
{
    if (recognition.headerLine < 0 || recognition.headerText.size() > kMaxHeaderKey)
        return {};
    return toCp1251(recognition.headerText);
}
