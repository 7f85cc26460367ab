// Plan files read straight from their bytes into the results table, and composed straight from it.
#include "app/plan_file.h"

#include "app/cp1251.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

PlanLoad loadPlanFile(const QString &path, qint64 maxBytes)
{
    PlanLoad load;
    QFile f;
    if (!openRegularFile(f, path, &load.failure))
        return load;
    switch (readWholeFile(f, load.bytes, maxBytes)) {
    case BoundedRead::Ok:
        break;
    case BoundedRead::TooLarge:
        load.tooLarge = true;
        load.bytes = PlanBytes(); // gives the memory back (assigning {} would keep it)
        break;
    case BoundedRead::Failed:
        load.failure = {FileFailure::CannotRead, path, f.errorString()};
        load.bytes = PlanBytes();
        break;
    }
    return load;
}

QByteArray planToken(QByteArrayView cellText)
{
    switch (cellText.size()) {
    case 0:
        return QByteArrayLiteral("zz");
    case 1: {
        QByteArray t(2, 'a');
        t[1] = cellText[0];
        return t;
    }
    default:
        return cellText.first(2).toByteArray();
    }
}

int planRowsToWrite(const ResultsTable &table, int fileRows)
{
    const int rows = std::max({fileRows, table.lastRowWithText() + 1, 1});
    return std::min(rows, table.rowCount());
}

QByteArray composePlan(const ResultsTable &table, int n, int rowsToWrite)
{
    const int rows = std::clamp(rowsToWrite, 0, table.rowCount());
    const int columns = table.columnCount();
    char number[12];
    const auto numberEnd = std::to_chars(number, number + sizeof number, n).ptr;
    // Every token is two characters and a comma, so the size is known before a byte is written.
    const qsizetype lineSize = 3 * qsizetype(columns) + 2;
    QByteArray bytes(lineSize * rows + (numberEnd - number) + 2, Qt::Uninitialized);
    char *out = bytes.data();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QByteArrayView text = table.cellView(c, r);
            switch (text.size()) {
            case 0:
                out[0] = 'z';
                out[1] = 'z';
                break;
            case 1:
                out[0] = 'a';
                out[1] = text[0];
                break;
            default:
                out[0] = text[0];
                out[1] = text[1];
            }
            out[2] = ',';
            out += 3;
        }
        out[0] = '\r';
        out[1] = '\n';
        out += 2;
    }
    out = std::copy(number, numberEnd, out);
    out[0] = '\r';
    out[1] = '\n';
    return bytes;
}

namespace {
bool isBreak(char ch)
{
    return ch == '\r' || ch == '\n';
}

bool isMarker(char ch)
{
    return ch == 'z' || ch == 'a';
}

// A character that belongs to a token: anything but the separators.
bool isTokenChar(char ch)
{
    return ch != ',' && !isBreak(ch);
}

// The number of lines: every CR LF, lone CR and lone LF ends one, and text after the last break is one more.
qsizetype countLines(QByteArrayView bytes)
{
    const auto *d = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    if (size == 0)
        return 0;
    qsizetype breaks = 0;
    // Branch-free over blocks of at most 255 bytes with a byte-sized count, so that the compiler runs it
    // over many bytes at once.
    for (qsizetype block = 0; block + 1 < size; block += 255) {
        const qsizetype blockEnd = std::min(block + 255, size - 1);
        unsigned char n = 0;
        for (qsizetype i = block; i < blockEnd; ++i)
            n += static_cast<unsigned char>((d[i] == '\n') | ((d[i] == '\r') & (d[i + 1] != '\n')));
        breaks += n;
    }
    // The last byte either ends the last line or is part of it: one more line either way.
    return breaks + 1;
}

// The last line, without its break: the text after the last break that is not the file's final one.
QByteArrayView lastLine(QByteArrayView bytes)
{
    qsizetype end = bytes.size();
    if (end >= 2 && bytes[end - 2] == '\r' && bytes[end - 1] == '\n')
        end -= 2;
    else if (end >= 1 && isBreak(bytes[end - 1]))
        --end;
    qsizetype begin = end;
    while (begin > 0 && !isBreak(bytes[begin - 1]))
        --begin;
    return bytes.sliced(begin, end - begin);
}

// The characters of a field that make up its cell: everything but the markers.
QByteArray fieldText(const char *begin, const char *end, qsizetype limit)
{
    QByteArray text;
    for (const char *q = begin; q < end && text.size() < limit; ++q)
        if (!isMarker(*q))
            text.append(*q);
    return text;
}
} // namespace

PlanHeader readPlanHeader(QByteArrayView bytes)
{
    PlanHeader h;
    const qsizetype lines = countLines(bytes);
    h.lineCount = static_cast<int>(std::min<qsizetype>(lines, std::numeric_limits<int>::max()));
    if (lines == 0) {
        h.error = PlanHeader::NoLines;
        return h;
    }
    const char *first = bytes.data();
    const char *firstEnd = std::find_if(first, first + bytes.size(), isBreak);
    h.k = static_cast<int>(std::count(first, firstEnd, ',')) - 1;
    const QByteArrayView last = lastLine(bytes);
    const std::optional<int> n = parseInteger(last);
    if (!n) {
        h.error = PlanHeader::NotAnInteger;
        h.badText = last.first(std::min<qsizetype>(last.size(), 200)).toByteArray();
        h.badLine = h.lineCount - 1;
        return h;
    }
    h.n = *n;
    return h;
}

QString planHeaderErrorText(const PlanHeader &header, const QString &fileName)
{
    switch (header.error) {
    case PlanHeader::None:
        return {};
    case PlanHeader::NoLines:
        return QStringLiteral("Plan file \"%1\" is empty: it has no line holding the highest number").arg(fileName);
    case PlanHeader::NotAnInteger:
        return QStringLiteral("Plan file \"%1\": line %2 is \"%3\", which is not a whole number")
            .arg(fileName)
            .arg(header.badLine + 1)
            .arg(fromCp1251(header.badText.left(40)));
    }
    return {};
}

PlanMisfit checkPlanDefinition(const PlanHeader &header)
{
    PlanMisfit m;
    if (header.error != PlanHeader::None)
        return m;
    if (header.k < 1 || header.k > 98) {
        m.kind = PlanMisfit::ColumnsOutOfRange;
        m.line = 0;
        m.value = header.k;
    } else if (header.n < 2 || header.n > 99) {
        m.kind = PlanMisfit::HighestOutOfRange;
        m.line = header.lineCount - 1;
        m.value = header.n;
    } else if (header.k >= header.n) {
        m.kind = PlanMisfit::KNotBelowN;
        m.line = header.lineCount - 1; // the line of N
        m.value = header.k;
        m.value2 = header.n;
    }
    return m;
}

int planDrawCount(QByteArrayView bytes)
{
    const qsizetype lines = countLines(bytes);
    int draws = 0;
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    for (qsizetype i = 0; i + 1 < lines && p < end; ++i) {
        const char *lineEnd = std::find_if(p, end, isBreak);
        if (i > 0) {
            const char *afterDrawColumn = std::find(p, lineEnd, ',');
            draws += std::any_of(afterDrawColumn, lineEnd, [](char c) { return c != ',' && c != 'z' && c != 'a'; });
        }
        p = lineEnd;
        if (p < end && *p == '\r' && p + 1 < end && p[1] == '\n')
            p += 2;
        else if (p < end)
            ++p;
    }
    return draws;
}

int planTableRows(int currentRows, int lineCount)
{
    if (lineCount > 95 || currentRows < lineCount - 1)
        return lineCount + 10;
    return currentRows;
}

PlanFill fillTableFromPlan(ResultsTable &table, QByteArrayView bytes, bool keepTwoCharsPerCell)
{
    PlanFill fill;
    const int lines = static_cast<int>(std::min<qsizetype>(countLines(bytes), std::numeric_limits<int>::max() - 11));
    table.setRowCount(planTableRows(table.rowCount(), lines));
    const int columns = table.columnCount();
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    int t = 1;
    // Every line but the last, which holds N.
    for (int i = 0; i + 1 < lines; ++i) {
        // A line is unnumbered when its first token is an empty cell: "zz", perhaps with more markers.
        bool numbered = true;
        if (end - p >= 2 && p[0] == 'z' && p[1] == 'z') {
            const char *q = p + 2;
            while (q < end && isMarker(*q))
                ++q;
            numbered = !(q == end || *q == ',' || isBreak(*q));
        }
        if (numbered)
            ++t;
        const bool drawNumberReplaced = i > 0 && numbered;
        for (int column = 0;; ++column) {
            // One field: the characters up to the next comma or line break, without the markers.
            const char *fieldBegin = p;
            char cell[8];
            qsizetype length = 0;
            if (end - p >= 3 && p[2] == ',' && isTokenChar(p[0]) && isTokenChar(p[1])) {
                // The usual token: two characters and a comma.
                cell[0] = p[0];
                length = !isMarker(p[0]);
                cell[length] = p[1];
                length += !isMarker(p[1]);
                p += 2;
            } else {
                for (; p < end; ++p) {
                    const char ch = *p;
                    if (ch == ',' || isBreak(ch))
                        break;
                    if (isMarker(ch))
                        continue;
                    if (length < qsizetype(sizeof cell))
                        cell[length] = ch;
                    ++length;
                }
            }
            if (length > 0) {
                if (column >= columns) {
                    if (!fill.misfit) {
                        fill.misfit.kind = PlanMisfit::BeyondLastColumn;
                        fill.misfit.line = i;
                        fill.misfit.column = column;
                    }
                } else if (column == 0 && drawNumberReplaced) {
                    // Replaced by the line index below, whatever it holds.
                } else {
                    if (length > 2 && !fill.misfit) {
                        fill.misfit.kind = PlanMisfit::CellTooLong;
                        fill.misfit.line = i;
                        fill.misfit.column = column;
                        fill.misfit.text = fieldText(fieldBegin, p, 20);
                        fill.misfit.textSize = length;
                    }
                    const qsizetype kept = keepTwoCharsPerCell ? std::min<qsizetype>(length, 2) : length;
                    if (kept <= qsizetype(sizeof cell) - 1)
                        table.setCell(column, i, QByteArrayView(cell, kept));
                    else
                        table.setCell(column, i, fieldText(fieldBegin, p, kept));
                }
            }
            if (p < end && *p == ',') {
                ++p;
                continue;
            }
            break;
        }
        // Past the line break.
        if (p < end)
            p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
        if (drawNumberReplaced) {
            char number[12];
            const auto res = std::to_chars(number, number + sizeof number, i);
            table.setCell(0, i, QByteArrayView(number, res.ptr - number));
        }
    }
    fill.currentRow = std::max(std::min(t, table.rowCount() - 1), 0);
    fill.fileRows = std::max(lines - 1, 0);
    return fill;
}
