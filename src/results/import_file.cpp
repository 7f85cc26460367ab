// Loading a foreign results file, testing its format and importing its draws into the results table.
#include "results/import_file.h"

#include <QFile>

#include <algorithm>
#include <charconv>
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

ImportTest testImportLines(const ImportLines &lines, int k, QByteArrayView separatorText, bool withDrawNumbers,
                           bool fixedWidth)
{
    // A separator of more than one character matches no byte: -1 is no byte value.
    const std::optional<char> sepChar = importSeparator(separatorText);
    const int sep = sepChar ? static_cast<unsigned char>(*sepChar) : -1;
    const qsizetype expected = withDrawNumbers ? k : k - 1;
    const qsizetype firstLength = lines.isEmpty() ? 0 : lines.line(0).size();
    bool lengthsFailed = false;
    bool countFailed = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView line = lines.line(i);
        if (line.isEmpty())
            return ImportTest::Symbols;
        qsizetype separators = 0;
        bool other = false;
        // Branch-free so that the compiler can run it over many bytes at a time.
        for (const char ch : line) {
            const int c = static_cast<unsigned char>(ch);
            const bool isSep = c == sep;
            separators += isSep;
            other |= !isSep && static_cast<unsigned>(c - '0') > 9u;
        }
        if (other)
            return ImportTest::Symbols; // first in the order of report: nothing else matters now
        lengthsFailed = lengthsFailed || (fixedWidth && line.size() != firstLength);
        countFailed = countFailed || separators != expected;
    }
    if (lengthsFailed)
        return ImportTest::Lengths;
    if (countFailed)
        return ImportTest::Count;
    return ImportTest::Passed;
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
