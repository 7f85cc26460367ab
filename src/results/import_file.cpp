// Loading a foreign results file, testing its format and importing its draws into the results table.
#include "results/import_file.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

ImportLines::ImportLines(QByteArrayView bytes) : m_bytes(bytes.begin(), bytes.end())
{
    indexLines();
}

ImportLines::ImportLines(Bytes bytes) : m_bytes(std::move(bytes))
{
    indexLines();
}

void ImportLines::indexLines()
{
    const char *data = m_bytes.data();
    const char *end = data + m_bytes.size();
    // LF and CR LF files take exactly this many starts; files with lone CRs grow as they need.
    m_starts.reserve(static_cast<std::size_t>(std::count(data, end, '\n')) + 2);
    const char *p = data;
    // Spreadsheets start a UTF-8 text with a byte order mark; it belongs to no line.
    if (end - data >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        p += 3;
        m_starts[0] = 3;
    }
    while (p < end) {
        // The next line break: the first LF, unless a CR comes before it.
        const auto rest = static_cast<std::size_t>(end - p);
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', rest));
        const char *stop = lf ? lf : end;
        const char *cr = static_cast<const char *>(std::memchr(p, '\r', static_cast<std::size_t>(stop - p)));
        if (cr)
            p = (cr + 1 == lf) ? lf + 1 : cr + 1;
        else if (lf)
            p = lf + 1;
        else
            p = end; // a last line without a line break
        m_starts.push_back(p - data);
    }
}

QByteArrayView ImportLines::line(qsizetype i) const
{
    if (i < 0 || i >= size())
        return {};
    const qsizetype begin = m_starts[static_cast<std::size_t>(i)];
    qsizetype end = m_starts[static_cast<std::size_t>(i) + 1];
    const char *data = m_bytes.data();
    // A line never holds a CR or LF of its own, so those at its end are its line break.
    if (end > begin && data[end - 1] == '\n')
        --end;
    if (end > begin && data[end - 1] == '\r')
        --end;
    return QByteArrayView(data + begin, end - begin);
}

ImportLoad loadImportFile(const QString &path, qint64 maxBytes)
{
    ImportLoad load;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        load.error = QStringLiteral("Cannot open file \"%1\": %2").arg(path, f.errorString());
        return load;
    }
    if (f.size() > maxBytes) {
        load.error = QStringLiteral("Cannot read file \"%1\": it is larger than %2 MiB")
                         .arg(path)
                         .arg(maxBytes / (1024 * 1024));
        return load;
    }
    // Read straight into the line store; a file that grows meanwhile (or has no size) is read to its end
    // in chunks, up to the limit.
    // One spare byte lets a regular file end with a short read, without regrowing the buffer.
    ImportLines::Bytes bytes(static_cast<std::size_t>(f.size()) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(filled + std::max<std::size_t>(filled / 2, 1 << 20));
        const qint64 got = f.read(bytes.data() + filled, static_cast<qint64>(bytes.size() - filled));
        if (got < 0) {
            load.error = QStringLiteral("Cannot read file \"%1\": %2").arg(path, f.errorString());
            return load;
        }
        filled += static_cast<std::size_t>(got);
        if (filled > static_cast<std::size_t>(maxBytes)) {
            load.error = QStringLiteral("Cannot read file \"%1\": it is larger than %2 MiB")
                             .arg(path)
                             .arg(maxBytes / (1024 * 1024));
            return load;
        }
        if (got == 0)
            break;
    }
    bytes.resize(filled);
    load.lines = ImportLines(std::move(bytes));
    load.ok = true;
    return load;
}

std::optional<char> importSeparator(QByteArrayView separatorText)
{
    if (separatorText.size() != 1)
        return std::nullopt;
    return separatorText[0];
}

namespace {
// The values test on one line that passed the other tests: the first field that is no drawn number of
// 1..N (one or two digits) or repeats one before it. Problem None when the line is sound.
ImportCheck checkDrawValues(QByteArrayView line, int sep, int n, bool withDrawNumbers)
{
    ImportCheck bad;
    bad.test = ImportTest::Values;
    std::uint64_t seen[2] = {0, 0}; // bit v set: value v already drawn in this line (v <= 99)
    const char *p = line.data();
    const char *end = p + line.size();
    int field = 1;
    // An empty line has one empty field; otherwise the fields end at each separator and at the line's end.
    for (const char *start = p;; ++field) {
        const char *stop = start;
        while (stop < end && static_cast<unsigned char>(*stop) != sep)
            ++stop;
        const qsizetype length = stop - start;
        if (!(withDrawNumbers && field == 1)) {
            bad.field = field;
            bad.text = QByteArray(start, length);
            if (length == 0) {
                bad.problem = ImportCheck::EmptyField;
                return bad;
            }
            // Digits only here: the symbol test has passed. A cell keeps two characters through a save.
            const int value = length > 2 ? 0 : length == 1 ? start[0] - '0' : (start[0] - '0') * 10 + (start[1] - '0');
            if (value < 1 || value > n) {
                bad.problem = ImportCheck::NotANumber;
                return bad;
            }
            std::uint64_t &word = seen[value >> 6];
            const std::uint64_t bit = std::uint64_t(1) << (value & 63);
            if (word & bit) {
                bad.problem = ImportCheck::Repeated;
                return bad;
            }
            word |= bit;
        }
        if (stop == end)
            break;
        start = stop + 1;
    }
    return {};
}
} // namespace

ImportCheck testImportLines(const ImportLines &lines, int k, int n, QByteArrayView separatorText,
                            bool withDrawNumbers, bool fixedWidth)
{
    // A separator of more than one character matches no byte: -1 is no byte value.
    const std::optional<char> sepChar = importSeparator(separatorText);
    const int sep = sepChar ? static_cast<unsigned char>(*sepChar) : -1;
    const qsizetype expected = withDrawNumbers ? k : k - 1;
    const qsizetype firstLength = lines.isEmpty() ? 0 : lines.line(0).size();
    qsizetype lengthsFailed = -1; // first line that failed, per test
    qsizetype countFailed = -1;
    ImportCheck valuesFailed;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView line = lines.line(i);
        if (line.isEmpty()) {
            ImportCheck c;
            c.test = ImportTest::Symbols;
            c.problem = ImportCheck::EmptyLine;
            c.line = i;
            return c;
        }
        qsizetype separators = 0;
        bool other = false;
        // Branch-free so that the compiler can run it over many bytes at a time.
        for (const char ch : line) {
            const int c = static_cast<unsigned char>(ch);
            const bool isSep = c == sep;
            separators += isSep;
            other |= !isSep && static_cast<unsigned>(c - '0') > 9u;
        }
        if (other) {
            // First in the order of report: nothing else matters now.
            ImportCheck c;
            c.test = ImportTest::Symbols;
            c.problem = ImportCheck::BadCharacter;
            c.line = i;
            for (const char ch : line)
                if (static_cast<unsigned char>(ch) != sep && static_cast<unsigned>(static_cast<unsigned char>(ch) - '0') > 9u) {
                    c.character = ch;
                    break;
                }
            return c;
        }
        if (lengthsFailed < 0 && fixedWidth && line.size() != firstLength)
            lengthsFailed = i;
        if (countFailed < 0 && separators != expected)
            countFailed = i;
        // Values only matter while the count holds everywhere so far: a count failure is reported first.
        if (countFailed < 0 && valuesFailed.test == ImportTest::Passed) {
            valuesFailed = checkDrawValues(line, sep, n, withDrawNumbers);
            valuesFailed.line = valuesFailed.test == ImportTest::Passed ? -1 : i;
        }
    }
    ImportCheck c;
    if (lengthsFailed >= 0) {
        c.test = ImportTest::Lengths;
        c.line = lengthsFailed;
    } else if (countFailed >= 0) {
        c.test = ImportTest::Count;
        c.line = countFailed;
    } else {
        c = valuesFailed;
    }
    return c;
}

int importInto(ResultsTable &table, const ImportLines &lines, int k, bool withDrawNumbers,
               QByteArrayView separatorText)
{
    const std::optional<char> sepChar = importSeparator(separatorText);
    const int sep = sepChar ? static_cast<unsigned char>(*sepChar) : -1; // -1 matches no byte
    const qsizetype m = lines.size();
    // The row count is an int; a file with more lines than that cannot have passed the size limit.
    const int rows = static_cast<int>(std::min<qsizetype>(m + 20, std::numeric_limits<int>::max()));
    table.reset(k + 1, rows);
    char buf[16];
    const auto setNumber = [&](int column, int row, int value) {
        const auto res = std::to_chars(buf, buf + sizeof buf, value);
        table.setCell(column, row, QByteArrayView(buf, res.ptr - buf));
    };
    for (int i = 1; i <= k; ++i)
        setNumber(i, 0, i);
    // One pass over the rows, each written from left to right: the table is far bigger than the caches.
    for (qsizetype i = 0; i < m && i + 1 < rows; ++i) {
        const int row = static_cast<int>(i + 1);
        if (!withDrawNumbers)
            setNumber(0, row, row);
        const QByteArrayView line = lines.line(i);
        int column = withDrawNumbers ? 0 : 1;
        const char *p = line.data();
        const char *end = p + line.size();
        const char *field = p;
        // A field ends at a separator or at the line's last character; after column K every further
        // field goes into column K again.
        for (const char *q = p; q < end; ++q) {
            const bool isSep = static_cast<unsigned char>(*q) == sep;
            if (!isSep && q + 1 < end)
                continue;
            const char *fieldEnd = isSep ? q : q + 1;
            table.setCell(column, row, QByteArrayView(field, fieldEnd - field));
            field = q + 1;
            if (column != k)
                ++column;
        }
    }
    return m >= 1 ? static_cast<int>(std::min<qsizetype>(m, rows - 1)) : -1;
}
