// Writing the results table to plan-file lines and filling it back from them.
#include "app/plan_file.h"

#include "app/cp1251.h"

#include <algorithm>
#include <cstring>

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

LineList composePlan(const ResultsTable &table, int n, int rowsToWrite)
{
    const int rows = std::clamp(rowsToWrite, 0, table.rowCount());
    const int columns = table.columnCount();
    LineList lines;
    lines.reserve(rows + 1);
    for (int r = 0; r < rows; ++r) {
        QByteArray line;
        line.reserve(columns * 3);
        for (int c = 0; c < columns; ++c) {
            const QByteArrayView text = table.cellView(c, r);
            if (text.isEmpty())
                line.append("zz", 2);
            else if (text.size() == 1)
                line.append('a').append(text[0]);
            else
                line.append(text.first(2));
            line.append(',');
        }
        lines.append(line);
    }
    lines.append(QByteArray::number(n));
    return lines;
}

PlanHeader readPlanHeader(const LineList &lines)
{
    PlanHeader h;
    h.lineCount = static_cast<int>(lines.size());
    if (lines.isEmpty()) {
        h.error = PlanHeader::NoLines;
        return h;
    }
    h.k = static_cast<int>(lines.first().count(',')) - 1;
    const std::optional<int> n = parseInteger(lines.last());
    if (!n) {
        h.error = PlanHeader::NotAnInteger;
        h.badText = lines.last();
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

int planTableRows(int currentRows, int lineCount)
{
    if (lineCount > 95 || currentRows < lineCount - 1)
        return lineCount + 10;
    return currentRows;
}

PlanFill fillTableFromPlan(ResultsTable &table, const LineList &lines, bool keepTwoCharsPerCell)
{
    PlanFill fill;
    const int n = static_cast<int>(lines.size());
    table.setRowCount(planTableRows(table.rowCount(), n));
    const int columns = table.columnCount();
    int t = 1;
    QByteArray cellText;
    for (int i = 0; i + 1 < n; ++i) {
        const QByteArray &line = lines[i];
        const bool numbered = !line.startsWith("zz");
        if (numbered)
            ++t;
        const char *p = line.constData();
        const char *end = p + line.size();
        int column = 0;
        while (p < end && column < columns) {
            // One field: the characters up to the next comma, without the markers.
            const char *comma = static_cast<const char *>(std::memchr(p, ',', static_cast<std::size_t>(end - p)));
            const char *fieldEnd = comma ? comma : end;
            const QByteArrayView existing = table.cellView(column, i);
            cellText.clear();
            cellText.append(existing);
            const qsizetype before = cellText.size();
            for (const char *q = p; q < fieldEnd; ++q) {
                if (*q == 'z' || *q == 'a')
                    continue;
                if (keepTwoCharsPerCell && cellText.size() >= 2)
                    break;
                cellText.append(*q);
            }
            if (cellText.size() != before)
                table.setCell(column, i, cellText);
            if (!comma)
                break;
            p = comma + 1;
            ++column;
        }
        if (i > 0 && numbered)
            table.setCell(0, i, QByteArray::number(i));
    }
    fill.currentRow = std::max(std::min(t, table.rowCount() - 1), 0);
    fill.fileRows = std::max(n - 1, 0);
    return fill;
}
