// The results table's compact cell store, the editing rules of its cells and the add-from-board operation.
#include "results/results_table.h"

#include "app/cp1251.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {
// 2 << 20 is 2,097,152 bytes.
constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t roundToHugePages(std::size_t bytes)
{
    // Rounds up to a whole number of huge pages: 3 MiB becomes 4 MiB, 0 stays 0.
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}
} // namespace

void *allocateLargeArray(std::size_t bytes)
{
    // Requests below one huge page use operator new. freeLargeArray makes the same size test, so
    // it must get the same byte count.
    if (bytes < kHugePage)
        return ::operator new(bytes);
    const std::size_t rounded = roundToHugePages(bytes);
#ifdef __linux__
    // Mapped directly, so that freeing gives the memory back at once instead of leaving a hole in the
    // heap; mapped one huge page larger and trimmed to a huge-page boundary.
    const std::size_t mapped = rounded + kHugePage;
    void *map = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(map);
    // This is the first huge-page boundary at or after the mapping's start.
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        ::munmap(map, aligned - start);
    // Example: a start 1 MiB past a boundary with rounded = 4 MiB gives mapped = 6 MiB. The head
    // trimmed is 1 MiB and the tail 6 - 1 - 4 = 1 MiB.
    const std::size_t tail = mapped - (aligned - start) - rounded;
    if (tail > 0)
        ::munmap(reinterpret_cast<void *>(aligned + rounded), tail);
    void *p = reinterpret_cast<void *>(aligned);
    ::madvise(p, rounded, MADV_HUGEPAGE); // only advice: without huge pages the array works the same
    return p;
#else
    // aligned_alloc needs the size to be a multiple of the alignment, which the rounding ensures.
    void *p = std::aligned_alloc(kHugePage, rounded);
    if (!p)
        throw std::bad_alloc();
    return p;
#endif
}

void freeLargeArray(void *p, std::size_t bytes) noexcept
{
    if (bytes < kHugePage) {
        ::operator delete(p);
        return;
    }
#ifdef __linux__
    ::munmap(p, roundToHugePages(bytes));
#else
    std::free(p);
#endif
}

namespace {
// The value 1..99 of a cell text of digits with any leading zeros, else 0.
int decimalValue(QByteArrayView text)
{
    int v = 0;
    for (const char ch : text) {
        // Characters below '0' wrap around to a large unsigned value, so one test rejects signs,
        // blanks and letters.
        const unsigned digit = static_cast<unsigned char>(ch) - unsigned('0');
        if (digit > 9)
            return 0;
        v = v * 10 + static_cast<int>(digit);
        // Stopping at 99 keeps each value within one byte and within the 100 counters of
        // countCellValues. For example, "007" gives 7, while "100", "" and "-5" give 0.
        if (v > 99)
            return 0;
    }
    return v;
}
} // namespace

void ResultsTable::releaseLong(Slot &s)
{
    if (s.len != kLong)
        return;
    // The freed entry index goes on the free list for reuse, and the slot becomes an empty inline
    // slot.
    const std::uint32_t i = longIndex(s);
    m_long[i] = QByteArray();
    m_freeLong.push_back(i);
    s = Slot{};
}

void ResultsTable::setCellSlow(std::size_t i, bool dataCell, QByteArrayView text)
{
    Slot &s = m_slots[i];
    // m_values mirrors each slot with its number 1..99, and 0 for labels and for texts that are
    // not such a number.
    m_values[i] = static_cast<std::uint8_t>(dataCell ? decimalValue(text) : 0);
    if (text.size() <= kInlineMax) {
        // Copy first: the text may be a view into this very slot or side entry.
        Slot fresh;
        fresh.len = static_cast<std::uint8_t>(text.size());
        if (!text.isEmpty())
            std::memcpy(fresh.bytes, text.data(), static_cast<std::size_t>(text.size()));
        releaseLong(s);
        s = fresh;
        return;
    }
    // A slot that is already long keeps its entry, and only the text is replaced.
    if (s.len == kLong) {
        m_long[longIndex(s)] = text.toByteArray();
        return;
    }
    std::uint32_t entry;
    // A freed entry is reused before the side list grows.
    if (!m_freeLong.empty()) {
        entry = m_freeLong.back();
        m_freeLong.pop_back();
        m_long[entry] = text.toByteArray();
    } else {
        entry = static_cast<std::uint32_t>(m_long.size());
        m_long.push_back(text.toByteArray());
    }
    s.len = kLong;
    // A long slot's bytes hold the entry index instead of text.
    std::memcpy(s.bytes, &entry, sizeof entry);
}

// Cells are stored row by row, so a new column count rebuilds both arrays. Going from 3 to 5
// columns copies each row's 3 slots to the front of a 5-wide row; the new cells are empty with
// value 0.
void ResultsTable::setColumnCount(int columns)
{
    columns = std::max(columns, 0);
    if (columns == m_columns)
        return;
    const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(m_rows);
    std::vector<Slot, LargeArrayAllocator<Slot>> moved(cells);
    std::vector<std::uint8_t, LargeArrayAllocator<std::uint8_t>> movedValues(cells);
    const int kept = std::min(columns, m_columns);
    for (int r = 0; r < m_rows; ++r) {
        // index() still uses the old column count here, since m_columns changes only at the end.
        Slot *from = m_slots.data() + index(0, r);
        for (int c = kept; c < m_columns; ++c)
            releaseLong(from[c]);
        std::copy(from, from + kept, moved.data() + static_cast<std::size_t>(r) * columns);
        const std::uint8_t *values = m_values.data() + index(0, r);
        std::copy(values, values + kept, movedValues.data() + static_cast<std::size_t>(r) * columns);
    }
    m_slots = std::move(moved);
    m_values = std::move(movedValues);
    m_columns = columns;
}

void ResultsTable::setRowCount(int rows)
{
    rows = std::max(rows, 0);
    if (rows == m_rows)
        return;
    if (!m_long.empty()) {
        // Rows are contiguous, so rows can be added or removed at the end by resizing. Long
        // entries of the removed rows are freed first; when rows grow, the loop starts past the
        // end and does nothing.
        for (std::size_t i = static_cast<std::size_t>(rows) * m_columns; i < m_slots.size(); ++i)
            releaseLong(m_slots[i]);
    }
    m_slots.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(m_columns));
    m_values.resize(m_slots.size());
    if (rows < m_rows) {
        m_slots.shrink_to_fit();
        m_values.shrink_to_fit();
    }
    m_rows = rows;
}

void ResultsTable::clearCells()
{
    // The dimensions stay; only the texts, values and side entries go.
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
    std::fill(m_values.begin(), m_values.end(), std::uint8_t(0));
    m_long.clear();
    m_long.shrink_to_fit();
    m_freeLong.clear();
    m_freeLong.shrink_to_fit();
}

void ResultsTable::reset(int columns, int rows)
{
    m_columns = std::max(columns, 0);
    m_rows = std::max(rows, 0);
    m_slots.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), Slot{});
    m_slots.shrink_to_fit();
    m_values.assign(m_slots.size(), 0);
    m_values.shrink_to_fit();
    m_long.clear();
    m_long.shrink_to_fit();
    m_freeLong.clear();
    m_freeLong.shrink_to_fit();
}

void ResultsTable::countCellValues(std::uint32_t (&counts)[100]) const
{
    // The counts are added to, not reset, so the caller zeroes them first.
    if (m_rows < 2 || m_columns < 1)
        return;
    // Rows 1 and on are one run of bytes; the draw column's are 0 and are taken off below. Four sets of
    // counters let increments of the same value overlap instead of waiting for one another.
    const std::uint8_t *p = m_values.data() + index(0, 1);
    const std::uint8_t *end = m_values.data() + m_values.size();
    std::uint32_t part[4][100] = {};
    for (; end - p >= 4; p += 4) {
        ++part[0][p[0]];
        ++part[1][p[1]];
        ++part[2][p[2]];
        ++part[3][p[3]];
    }
    for (; p < end; ++p)
        ++part[0][*p];
    // Value 0 counts empty cells, non-number cells and the draw column. With 3 rows and 4 columns,
    // 8 bytes are counted and 2 of them are draw-column zeros, taken off below.
    for (int v = 0; v < 100; ++v)
        counts[v] += part[0][v] + part[1][v] + part[2][v] + part[3][v];
    counts[0] -= static_cast<std::uint32_t>(m_rows - 1);
}

bool ResultsTable::isRowEmpty(int row) const
{
    if (row < 0 || row >= m_rows)
        return true;
    const Slot *s = m_slots.data() + index(0, row);
    // Only columns 1 and on are checked, so a row holding just a draw number counts as empty. Rows
    // out of range are also empty.
    for (int c = 1; c < m_columns; ++c)
        if (s[c].len != 0)
            return false;
    return true;
}

int ResultsTable::firstEmptyRow() const
{
    for (int r = 1; r < m_rows; ++r)
        if (isRowEmpty(r))
            return r;
    // -1 means every data row holds something.
    return -1;
}

int ResultsTable::lastNonEmptyRow() const
{
    for (int r = m_rows - 1; r >= 1; --r)
        if (!isRowEmpty(r))
            return r;
    // 0, the header row, means no data row holds anything.
    return 0;
}

int ResultsTable::lastRowWithText() const
{
    // Unlike the two above, this one counts the header row and the draw column, and gives -1 only
    // when the whole table is empty.
    for (int r = m_rows - 1; r >= 0; --r) {
        const Slot *s = m_slots.data() + index(0, r);
        for (int c = 0; c < m_columns; ++c)
            if (s[c].len != 0)
                return r;
    }
    return -1;
}

std::size_t ResultsTable::memoryUsage() const
{
    // Capacities, not sizes, are counted, so this is the memory held, including the side texts'
    // buffers.
    std::size_t bytes = m_slots.capacity() * sizeof(Slot) + m_values.capacity() + m_long.capacity() * sizeof(QByteArray) +
                        m_freeLong.capacity() * sizeof(std::uint32_t);
    for (const QByteArray &text : m_long)
        bytes += static_cast<std::size_t>(text.capacity());
    return bytes;
}

bool operator==(const ResultsTable &a, const ResultsTable &b)
{
    if (a.m_columns != b.m_columns || a.m_rows != b.m_rows)
        return false;
    // Compares the cell texts only, not where they are stored or the free lists.
    for (std::size_t i = 0; i < a.m_slots.size(); ++i)
        if (a.slotView(a.m_slots[i]) != b.slotView(b.m_slots[i]))
            return false;
    return true;
}

std::optional<int> parseInteger(QByteArrayView text)
{
    // Blanks (spaces and tabs) are trimmed at both ends, then one sign is allowed, then only
    // digits. For example, " -12 " gives -12, while "+" and "2147483648" give nothing.
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && blank(text[b]))
        ++b;
    while (e > b && blank(text[e - 1]))
        --e;
    bool negative = false;
    if (b < e && (text[b] == '+' || text[b] == '-')) {
        negative = text[b] == '-';
        ++b;
    }
    if (b == e)
        return std::nullopt;
    // Accumulate as a negative number so that the lowest 32-bit value fits.
    std::int64_t v = 0;
    for (qsizetype i = b; i < e; ++i) {
        const char ch = text[i];
        if (ch < '0' || ch > '9')
            return std::nullopt;
        v = v * 10 - (ch - '0');
        if (v < std::int64_t(std::numeric_limits<int>::min()))
            return std::nullopt;
    }
    if (!negative) {
        v = -v;
        // A positive value one above the largest int fails here; "-2147483648" passes.
        if (v > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return static_cast<int>(v);
}

QString notAnIntegerMessage(const QByteArray &text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(fromCp1251(text));
}

namespace {
bool isDataCell(const ResultsTable &t, int column, int row)
{
    return column >= 1 && row >= 1 && column < t.columnCount() && row < t.rowCount();
}

void setNumber(ResultsTable &t, int column, int row, int value)
{
    char buf[16];
    // Sixteen chars hold any int, which needs at most eleven.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    t.setCell(column, row, QByteArrayView(buf, res.ptr - buf));
}
} // namespace

EditCheck checkEditedCell(ResultsTable &table, int column, int row, int n)
{
    EditCheck check;
    if (!isDataCell(table, column, row))
        return check;
    // A cell that is not an integer keeps its text; only a number outside 1..N is emptied.
    if (!table.isCellEmpty(column, row)) {
        const QByteArrayView text = table.cellView(column, row);
        const std::optional<int> v = parseInteger(text);
        if (!v) {
            check.outcome = EditCheck::NotAnInteger;
            check.text = text.toByteArray();
            return check;
        }
        // With n = 49, "50" and "0" are both emptied as out of range.
        if (*v < 1 || *v > n) {
            check.outcome = EditCheck::OutOfRange;
            table.setCell(column, row, {});
            return check;
        }
        // An accepted number labels its column with the column index and its row with the row
        // index, such as "3" and "5".
        setNumber(table, column, 0, column);
        setNumber(table, 0, row, row);
        return check;
    }
    // Emptying a cell of row 1 clears its column header even when lower rows still hold numbers in
    // that column.
    if (row == 1)
        table.setCell(column, 0, {});
    // A row left without any number has no draw number either (as add-from-board leaves an empty row);
    // a row that still holds numbers keeps it.
    if (table.isRowEmpty(row))
        table.setCell(0, row, {});
    return check;
}

void editorOpened(ResultsTable &table, int column, int row)
{
    if (!isDataCell(table, column, row))
        return;
    // Opening on an empty cell clears its column header; opening on a filled one labels it as an
    // accepted number does.
    if (table.isCellEmpty(column, row)) {
        table.setCell(column, 0, {});
        return;
    }
    setNumber(table, column, 0, column);
    setNumber(table, 0, row, row);
}

QList<QByteArray> selectedBoardTexts(const BoardState &board, int n)
{
    QList<QByteArray> texts;
    // The board side is capped at 10 and numbered row by row from 1. With side 7, row 2 column 3
    // is 2 * 7 + 3 + 1 = 18; numbers above n are skipped.
    const int size = std::min(layoutFor(n).size, 10);
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            const int number = row * size + column + 1;
            if (number <= n && board(column, row) == Selected)
                texts.append(QByteArray::number(number));
        }
    return texts;
}

AddFromBoard addFromBoard(ResultsTable &table, const QList<QByteArray> &selectedTexts, int k)
{
    AddFromBoard result;
    // The column count is set to k + 1 first, which can drop columns beyond k along with their
    // texts.
    table.setColumnCount(k + 1);
    const int r = table.firstEmptyRow();
    if (r < 0) {
        // With no empty row nothing is written, row keeps its default, and the cursor goes to row
        // 1.
        result.currentRow = 1;
        return result;
    }
    result.row = r;
    int i = 0;
    for (const QByteArray &text : selectedTexts) {
        // At most k texts go in, into columns 1 to k, in the order given.
        if (i >= k)
            break;
        // The draw number is set only once a text goes in, so an empty selection leaves the row
        // unlabelled.
        setNumber(table, 0, r, r);
        ++i;
        table.setCell(i, r, text);
        setNumber(table, i, 0, i);
    }
    // The next row becomes current unless r is the last row.
    result.currentRow = r + 1 < table.rowCount() ? r + 1 : r;
    return result;
}
