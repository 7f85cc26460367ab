// Fuzzes the import loader with its tests: a file that passes fills the table with distinct numbers of
// 1..N, K per draw, which the forecast counts in full and a plan file keeps as they are.
//
// Input: the file's bytes, then four bytes choosing K, N, the separator (bit 2 of the last byte doubles
// it: a two-character separator matches nothing) and the two options.
#include "app/plan_file.h"
#include "results/forecast.h"
#include "results/import_file.h"

#include "fuzz_support.h"

#include <numeric>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return 0;
    const std::uint8_t *settings = data + size - 4;
    const int n = 2 + settings[1] % 98;
    const int k = std::min(1 + settings[0] % 98, n - 1); // the dialog keeps K below N
    const char separatorBytes[2] = {static_cast<char>(settings[2]), static_cast<char>(settings[2])};
    const QByteArrayView separator(separatorBytes, (settings[3] & 4) ? 2 : 1);
    const bool withDrawNumbers = settings[3] & 1;
    const bool fixedWidth = settings[3] & 2;

    const ImportLoad load = loadImportFile(scratchFile(reinterpret_cast<const char *>(data), size - 4));
    FUZZ_CHECK(load.ok);
    const ImportLines &lines = load.lines;
    const ImportCheck check =
        testImportLines(lines, k, n, separator, withDrawNumbers, fixedWidth);
    if (check.test != ImportTest::Passed) {
        FUZZ_CHECK(check.line >= 0 && check.line < lines.size());
        return 0;
    }
    FUZZ_CHECK(check.line == -1);

    ResultsTable table;
    const int current = importInto(table, lines, k, withDrawNumbers, separator);
    const int m = static_cast<int>(lines.size());
    FUZZ_CHECK(current == (m >= 1 ? m : -1));
    FUZZ_CHECK(table.columnCount() == k + 1 && table.rowCount() == m + 20);
    for (int r = 1; r <= m; ++r) {
        bool seen[100] = {};
        for (int c = 1; c <= k; ++c) {
            const QByteArrayView cell = table.cellView(c, r);
            FUZZ_CHECK(cell.size() == 1 || cell.size() == 2);
            const int value = cell.toByteArray().toInt();
            FUZZ_CHECK(value >= 1 && value <= n && !seen[value]);
            seen[value] = true;
        }
    }
    const std::vector<int> counts = countNumbers(table, n);
    FUZZ_CHECK(std::accumulate(counts.begin(), counts.end(), 0LL) == static_cast<long long>(m) * k);

    // Saved and read back at the next start, the drawn numbers stay as imported.
    const QByteArray plan = composePlan(table, n, planRowsToWrite(table, 0));
    ResultsTable back(k + 1, 100);
    const PlanFill fill = fillTableFromPlan(back, plan, true);
    FUZZ_CHECK(!fill.misfit); // a file the program wrote fits its table
    for (int r = 1; r <= m; ++r)
        for (int c = 1; c <= k; ++c)
            FUZZ_CHECK(back.cellView(c, r) == table.cellView(c, r));
    return 0;
}
