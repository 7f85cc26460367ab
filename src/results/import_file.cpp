// Loading a foreign results file, testing its format and importing its draws into the results table.
#include "results/import_file.h"

#include "app/line_buffer.h"

#include <QFile>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

ImportLines::ImportLines(QByteArrayView bytes) : m_bytes(bytes.begin(), bytes.end())
{
    indexLines();
}

ImportLines::ImportLines(Bytes bytes) : m_bytes(std::move(bytes))
{
    indexLines();
}

namespace {
// Calls lineEnd(position after the break) for every line break in [begin, end), in order: an LF, or a
// CR that no LF follows (a CR LF ends its line at the LF). Sixteen bytes at a time where the processor
// offers it, since most of a draw file is digits.
template <class LineEnd>
void forEachLineEnd(const char *data, qsizetype begin, qsizetype end, LineEnd &&lineEnd)
{
    qsizetype i = begin;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // The block and the byte after it: an LF there cancels a CR at the block's last byte.
    for (; end - i >= 17; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + 1));
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)));
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
        const auto lfsNext = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(next, lf)));
        for (unsigned ends = lfs | (crs & ~lfsNext); ends; ends &= ends - 1)
            lineEnd(i + std::countr_zero(ends) + 1);
    }
#endif
    for (; i < end; ++i)
        if (data[i] == '\n' || (data[i] == '\r' && !(i + 1 < end && data[i + 1] == '\n')))
            lineEnd(i + 1);
}

std::size_t countLineFeeds(const char *data, qsizetype size)
{
    std::size_t count = 0;
    qsizetype i = 0;
#ifdef __SSE2__
    // Each byte lane counts up to 255 LFs; the lanes are summed before they can overflow.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    while (size - i >= 16) {
        __m128i lanes = zero;
        for (int n = 0; n < 255 && size - i >= 16; ++n, i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, lf));
        }
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    for (; i < size; ++i)
        count += data[i] == '\n';
    return count;
}
} // namespace

void ImportLines::indexLines()
{
    const char *data = m_bytes.data();
    const auto size = static_cast<qsizetype>(m_bytes.size());
    // LF and CR LF files take exactly this many starts; files with lone CRs grow as they need.
    m_starts.reserve(countLineFeeds(data, size) + 2);
    qsizetype first = 0;
    // Spreadsheets start a UTF-8 text with a byte order mark; it belongs to no line.
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        first = 3;
        m_starts[0] = 3;
    }
    forEachLineEnd(data, first, size, [&](qsizetype next) { m_starts.push_back(next); });
    if (m_starts.back() < size)
        m_starts.push_back(size); // a last line without a line break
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
    // Only a regular file: a FIFO would wait for a writer and a device may never end.
    if (!openRegularFile(f, path, &load.failure)) {
        load.error = load.failure.text();
        return load;
    }
    // Read straight into the line store.
    ImportLines::Bytes bytes;
    switch (readWholeFile(f, bytes, maxBytes)) {
    case BoundedRead::Ok:
        break;
    case BoundedRead::TooLarge:
        load.failure = FileFailure::tooLarge(path, maxBytes);
        load.error = load.failure.text();
        return load;
    case BoundedRead::Failed:
        load.failure = {FileFailure::CannotRead, path, f.errorString()};
        load.error = load.failure.text();
        return load;
    }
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
            // Digits only here: the symbol test has passed. A cell keeps two characters through a save.
            const int value = length == 1   ? start[0] - '0'
                              : length == 2 ? (start[0] - '0') * 10 + (start[1] - '0')
                                            : 0; // empty, or longer than a cell keeps
            std::uint64_t &word = seen[value >> 6]; // 0..99
            const std::uint64_t bit = std::uint64_t(1) << (value & 63);
            const ImportCheck::Problem problem = length == 0                 ? ImportCheck::EmptyField
                                                 : value < 1 || value > n ? ImportCheck::NotANumber
                                                 : (word & bit)           ? ImportCheck::Repeated
                                                                          : ImportCheck::None;
            if (problem != ImportCheck::None) {
                bad.problem = problem;
                bad.field = field;
                bad.text = QByteArray(start, length);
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
        // One pass over the line: its symbols, its separators and, while no count failed, its values.
        // A line whose values fail is read again for the report, which names the field.
        const bool checkValues = countFailed < 0 && valuesFailed.test == ImportTest::Passed;
        qsizetype separators = 0;
        bool other = false;
        bool valuesOk = true;
        std::uint64_t seen[2] = {0, 0}; // bit v set: value v already drawn in this line (v <= 99)
        int value = 0;
        qsizetype length = 0;
        bool firstField = true;
        const auto endField = [&] {
            if (!(withDrawNumbers && firstField)) {
                // Two digits at most: a cell keeps two characters through a save.
                const bool inRange = length >= 1 && length <= 2 && value >= 1 && value <= n;
                const int v = inRange ? value : 0;
                const std::uint64_t bit = std::uint64_t(1) << (v & 63);
                valuesOk &= inRange && !(seen[v >> 6] & bit);
                seen[v >> 6] |= bit;
            }
            firstField = false;
            value = 0;
            length = 0;
        };
        for (const char ch : line) {
            const int c = static_cast<unsigned char>(ch);
            const unsigned digit = static_cast<unsigned>(c - '0');
            if (c == sep) {
                ++separators;
                if (checkValues)
                    endField();
            } else if (digit <= 9u) {
                if (length < 3)
                    value = value * 10 + static_cast<int>(digit);
                ++length;
            } else {
                other = true;
            }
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
        if (checkValues && countFailed < 0) {
            endField();
            if (!valuesOk) {
                valuesFailed = checkDrawValues(line, sep, n, withDrawNumbers);
                valuesFailed.line = valuesFailed.test == ImportTest::Passed ? -1 : i;
            }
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
