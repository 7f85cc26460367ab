// The results table: a compact grid of text cells (header row 0, draw column 0, one drawn number per data cell).
#pragma once
#include "board/board_state.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

// Allocator for the big flat arrays of the results (the cell slots, a loaded import file): arrays of
// 2 MiB and more are mapped on their own (freeing gives the memory straight back), on 2 MiB boundaries,
// and offered to the kernel for huge pages, so that filling a million-row table costs a few dozen page
// faults instead of tens of thousands.
void *allocateLargeArray(std::size_t bytes);
void freeLargeArray(void *p, std::size_t bytes) noexcept;

template <class T>
struct LargeArrayAllocator {
    using value_type = T;
    LargeArrayAllocator() = default;
    template <class U>
    LargeArrayAllocator(const LargeArrayAllocator<U> &) noexcept {}
    T *allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T *>(allocateLargeArray(n * sizeof(T)));
    }
    void deallocate(T *p, std::size_t n) noexcept { freeLargeArray(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const LargeArrayAllocator<U> &) const noexcept { return true; }
};

// A grid of byte-text cells addressed (column, row), both from 0. Each cell takes one 8-byte slot:
// texts of up to 7 bytes live in the slot itself, longer ones in a side table, so a table of a
// million draws is one flat array and not millions of heap objects.
class ResultsTable {
public:
    ResultsTable() = default;
    ResultsTable(int columns, int rows) { reset(columns, rows); }

    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }

    // Cells outside the table read as empty.
    QByteArray cell(int column, int row) const { return cellView(column, row).toByteArray(); }
    // The cell's bytes without a copy; valid until the table is next changed.
    QByteArrayView cellView(int column, int row) const
    {
        if (!contains(column, row))
            return {};
        return slotView(m_slots[index(column, row)]);
    }
    // The number a data cell holds as the forecast counts it (its digits, leading zeros allowed, 1..99), else 0;
    // 0 for the header row, the draw column and cells outside the table.
    int cellValue(int column, int row) const
    {
        return column > 0 && row > 0 && contains(column, row) ? m_values[index(column, row)] : 0;
    }
    bool isCellEmpty(int column, int row) const
    {
        return !contains(column, row) || m_slots[index(column, row)].len == 0;
    }
    // Writing outside the table does nothing: cells outside the dimensions do not exist.
    void setCell(int column, int row, QByteArrayView text)
    {
        if (!contains(column, row))
            return;
        const std::size_t i = index(column, row);
        Slot &s = m_slots[i];
        if (text.size() > kInlineMax || s.len == kLong) {
            setCellSlow(i, column > 0 && row > 0, text);
            return;
        }
        // The common case, kept inline: a short text over a short text. The slot is assembled in a
        // register and stored once; assembling it byte by byte in memory stalls the store. The cell's
        // value is worked out on the way.
        std::uint32_t value = 0;
        bool digits = !text.isEmpty();
        for (qsizetype b = 0; b < text.size(); ++b) {
            const std::uint32_t digit = static_cast<unsigned char>(text[b]) - std::uint32_t('0');
            digits &= digit <= 9;
            value = value * 10 + digit;
        }
        m_values[i] = static_cast<std::uint8_t>(digits && value <= 99 && column > 0 && row > 0 ? value : 0);
        if constexpr (std::endian::native == std::endian::little) {
            std::uint64_t v = static_cast<std::uint64_t>(text.size());
            for (qsizetype b = 0; b < text.size(); ++b)
                v |= std::uint64_t(static_cast<unsigned char>(text[b])) << (8 * (b + 1));
            std::memcpy(&s, &v, sizeof v);
        } else {
            Slot fresh;
            fresh.len = static_cast<std::uint8_t>(text.size());
            for (qsizetype b = 0; b < text.size(); ++b)
                fresh.bytes[b] = text[b];
            s = fresh;
        }
    }

    // Shrinking discards the cells outside; growing adds empty cells.
    void setColumnCount(int columns);
    void setRowCount(int rows);
    // All cells empty, dimensions kept.
    void clearCells();
    // New dimensions with every cell empty.
    void reset(int columns, int rows);

    // Row r is empty when its data cells (columns 1 to column count - 1) are empty; column 0 is not looked at.
    bool isRowEmpty(int row) const;
    // The first empty row among rows 1 to row count - 1, or -1 when every one holds a number.
    int firstEmptyRow() const;
    // The last row r >= 1 that is not empty, or 0 when no data row holds a number.
    int lastNonEmptyRow() const;
    // The last row, header and draw column included, with any non-empty cell; -1 for an all-empty table.
    int lastRowWithText() const;

    // Counts the data cells (rows 1 and on, columns 1 and on) by their decimal value: counts[v] gains one
    // for each cell whose text is the digits of v, leading zeros allowed ("07" is 7), v in 1..99;
    // counts[0] for every other cell (empty, 0, a sign, a blank, a letter, a value above 99).
    void countCellValues(std::uint32_t (&counts)[100]) const;

    // Bytes held by the table: the slots, the cells' values and the long texts.
    std::size_t memoryUsage() const;

    friend bool operator==(const ResultsTable &a, const ResultsTable &b);

private:
    static constexpr std::uint8_t kInlineMax = 7;
    static constexpr std::uint8_t kLong = 0xFF; // the text lives in m_long[index stored in the slot]
    struct Slot {
        std::uint8_t len = 0;
        char bytes[7] = {};
    };
    static_assert(sizeof(Slot) == 8);

    bool contains(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < m_columns && row < m_rows;
    }
    std::size_t index(int column, int row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column);
    }
    static std::uint32_t longIndex(const Slot &s)
    {
        std::uint32_t i;
        std::memcpy(&i, s.bytes, sizeof i);
        return i;
    }
    QByteArrayView slotView(const Slot &s) const
    {
        if (s.len == kLong)
            return QByteArrayView(m_long[longIndex(s)]);
        return QByteArrayView(s.bytes, s.len);
    }
    void releaseLong(Slot &s);
    void setCellSlow(std::size_t i, bool dataCell, QByteArrayView text);

    int m_columns = 0;
    int m_rows = 0;
    std::vector<Slot, LargeArrayAllocator<Slot>> m_slots; // row-major: the cells of one row are adjacent
    // Each data cell's decimal value (1..99, else 0), beside its slot; 0 in the header row and the draw
    // column. The forecast counts these bytes instead of reading eight times as much.
    std::vector<std::uint8_t, LargeArrayAllocator<std::uint8_t>> m_values;
    std::vector<QByteArray> m_long;        // texts longer than 7 bytes
    std::vector<std::uint32_t> m_freeLong; // unused entries of m_long
};

// The editor's integer conversion: optional blanks (space, tab) around an optional sign ('+' or '-') and
// decimal digits; the value must fit a signed 32-bit integer. No other notation (hex, exponents) is taken.
std::optional<int> parseInteger(QByteArrayView text);
// The conversion error text for a text that is not an integer: "'%1' is not a valid integer value".
QString notAnIntegerMessage(const QByteArray &text);

// ---- Editing rules of the data cells ----

// What the edit check found; the window shows the message that goes with it.
struct EditCheck {
    enum Outcome {
        Accepted,     // empty or a number in 1..N: labels updated
        NotAnInteger, // conversion error: show notAnIntegerMessage(text); the text stays in the cell
        OutOfRange,   // not in 1..N: show language line 45; the cell has been emptied
    };
    Outcome outcome = Accepted;
    QByteArray text; // the cell's text as typed, for NotAnInteger
    friend bool operator==(const EditCheck &, const EditCheck &) = default;
};

// Runs after the text of data cell (c, r) changed: checks the number against 1..N, labels the column's
// header cell and the row's draw cell for a number, and unlabels them when the cell was emptied.
// Cells outside the data region are left alone and reported Accepted.
EditCheck checkEditedCell(ResultsTable &table, int column, int row, int n);

// Runs as an editor opens on data cell (c, r): an empty cell unlabels its column's header cell, a filled
// one labels its header and draw cells. (The window also marks the table changed.)
void editorOpened(ResultsTable &table, int column, int row);

// ---- Add from the board ----

// The texts of the selected numbers of the board for N, in reading order (ascending numbers).
QList<QByteArray> selectedBoardTexts(const BoardState &board, int n);

struct AddFromBoard {
    int row = -1;       // the row that received the draw, -1 when no empty row was left
    int currentRow = 1; // the row to make current
};
// Appends up to K selected texts as the next draw in the first empty row (columns K + 1 first).
// The window marks the table changed whatever the outcome.
AddFromBoard addFromBoard(ResultsTable &table, const QList<QByteArray> &selectedTexts, int k);
