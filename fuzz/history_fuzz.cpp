// Fuzzes the recognition of draw history files: any file is recognised or refused without fault; the
// draws of a recognised one are K distinct numbers of 1..99 from lines of the file, in one order; read
// again with its own columns it gives the same draws; the table it fills holds exactly them, which a plan
// file keeps. The same bytes read as a file of column choices come back the same when written again.
#include "app/line_buffer.h"
#include "app/plan_file.h"
#include "results/forecast.h"
#include "results/history_choices.h"
#include "results/history_recognition.h"

#include "fuzz_support.h"

#include <algorithm>
#include <numeric>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    // The bytes as a file of column choices: read whole or refused, and what is read is written alike.
    const HistoryChoices parsed = parseHistoryChoices(splitLines(bytes.toByteArray()));
    if (parsed.status == HistoryChoices::Read)
        FUZZ_CHECK(parseHistoryChoices(composeHistoryChoices(parsed.choices)).choices == parsed.choices);
    else
        FUZZ_CHECK(parsed.choices.empty() && !parsed.error.isEmpty());

    const ImportLines lines(bytes);
    const HistoryRecognition r = recogniseHistory(lines);

    const auto m = static_cast<std::size_t>(r.draws());
    if (r.refusal != HistoryRecognition::Accepted) {
        FUZZ_CHECK(m == 0);
    } else {
        FUZZ_CHECK(r.k >= 1 && r.k <= 98);
        FUZZ_CHECK(m >= 1);
        FUZZ_CHECK(r.drawn.size() == static_cast<std::size_t>(r.k));
        FUZZ_CHECK(r.faultyLines + r.draws() <= lines.size() - r.firstDataLine);
        FUZZ_CHECK(r.headerLine < r.firstDataLine);
    }
    const auto kk = static_cast<std::size_t>(r.k);
    FUZZ_CHECK(r.numbers.size() == m * kk && r.drawLines.size() == m);
    int highest = 0;
    for (std::size_t d = 0; d < m; ++d) {
        bool seen[100] = {};
        for (std::size_t i = 0; i < kk; ++i) {
            const int v = r.numbers[d * kk + i];
            FUZZ_CHECK(v >= 1 && v <= 99 && !seen[v]);
            seen[v] = true;
            highest = std::max(highest, v);
        }
        FUZZ_CHECK(r.drawLines[d] >= r.firstDataLine && r.drawLines[d] < lines.size());
        // Oldest first: a newest-first file is reversed, every other one kept in file order.
        if (d > 0) {
            if (r.order == HistoryRecognition::NewestFirst)
                FUZZ_CHECK(r.drawLines[d] < r.drawLines[d - 1]);
            else
                FUZZ_CHECK(r.drawLines[d] > r.drawLines[d - 1]);
        }
    }
    FUZZ_CHECK(highest == r.highest);
    for (const HistorySlot &slot : r.drawn) {
        const int c = r.columnOf(slot);
        FUZZ_CHECK(c >= 0 && r.columns[static_cast<std::size_t>(c)].drawn);
    }
    for (int n = 1; n <= 99 && m > 0; n += 7) {
        HistoryRecognition::Above expected;
        for (std::size_t d = 0; d < m; ++d)
            for (std::size_t i = 0; i < kk; ++i)
                if (r.numbers[d * kk + i] > n && (expected.line < 0 || r.drawLines[d] < expected.line)) {
                    expected.line = r.drawLines[d];
                    expected.number = r.numbers[d * kk + i];
                    break;
                }
        const HistoryRecognition::Above above = r.firstNumberAbove(n);
        FUZZ_CHECK(above.line == expected.line && above.number == expected.number);
    }
    if (r.refusal != HistoryRecognition::Accepted)
        return 0;

    // The columns taken, given back, read the same draws.
    HistoryOptions options;
    options.drawn = r.drawn;
    const HistoryRecognition again = recogniseHistory(lines, options);
    FUZZ_CHECK(again.givenChoice && again.numbers == r.numbers && again.drawLines == r.drawLines);

    // The table holds the draws in their plain form; saved and read back at the next start, they stay.
    ResultsTable table;
    FUZZ_CHECK(fillTableFromHistory(table, r) == static_cast<int>(m));
    FUZZ_CHECK(table.columnCount() == r.k + 1 && table.rowCount() == static_cast<int>(m) + 20);
    for (std::size_t d = 0; d < m; ++d)
        for (std::size_t i = 0; i < kk; ++i)
            FUZZ_CHECK(table.cellView(static_cast<int>(i) + 1, static_cast<int>(d) + 1) ==
                       QByteArray::number(r.numbers[d * kk + i]));
    const int n = std::max(r.highest, r.k + 1);
    if (n <= 99) {
        const std::vector<int> counts = countNumbers(table, n);
        FUZZ_CHECK(std::accumulate(counts.begin(), counts.end(), 0LL) == static_cast<long long>(m * kk));
        const QByteArray plan = composePlan(table, n, planRowsToWrite(table, 0));
        ResultsTable back(r.k + 1, 100);
        FUZZ_CHECK(!fillTableFromPlan(back, plan, true).misfit);
        for (std::size_t d = 0; d < m; ++d)
            for (std::size_t i = 0; i < kk; ++i)
                FUZZ_CHECK(back.cellView(static_cast<int>(i) + 1, static_cast<int>(d) + 1) ==
                           table.cellView(static_cast<int>(i) + 1, static_cast<int>(d) + 1));
    }

    // A choice of these columns for this header survives its file.
    const QByteArray key = historyHeaderKey(r);
    if (!key.isEmpty()) {
        HistoryChoices choices;
        choices.remember({key, r.drawn});
        const HistoryChoices read = parseHistoryChoices(composeHistoryChoices(choices.choices));
        FUZZ_CHECK(read.status == HistoryChoices::Read && read.choices == choices.choices);
    }
    return 0;
}
