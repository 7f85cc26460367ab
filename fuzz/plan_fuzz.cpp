// Fuzzes the plan reader and writer: a file read and written once comes back the same when it is read
// and written again, with both readers (start-up keeps two characters per cell, Open keeps them all),
// and a file the program wrote has nothing the table cannot keep.
#include "app/plan_file.h"

#include "fuzz_support.h"

#include <algorithm>

namespace {
struct Read {
    int k = 0, n = 0;
    bool fits = false; // nothing the table could not keep
    QByteArray written;
};

// What the window does with a plan: K and N kept in range with K below N, a table of K + 1 columns and
// the usual 100 rows, filled from the bytes, then written back.
bool readAndWrite(QByteArrayView bytes, bool keepTwoCharsPerCell, Read &out)
{
    const PlanHeader header = readPlanHeader(bytes);
    if (header.error != PlanHeader::None) {
        FUZZ_CHECK(!planHeaderErrorText(header, QStringLiteral("x.pln")).isEmpty());
        return false;
    }
    out.n = std::clamp(header.n, 2, 99);
    out.k = std::min(std::clamp(header.k, 1, 98), out.n - 1);
    ResultsTable table(out.k + 1, 100);
    const PlanFill fill = fillTableFromPlan(table, bytes, keepTwoCharsPerCell);
    FUZZ_CHECK(fill.currentRow >= 0 && fill.currentRow < table.rowCount());
    FUZZ_CHECK(table.rowCount() >= header.lineCount - 1);
    out.fits = !checkPlanDefinition(header) && !fill.misfit;
    out.written = composePlan(table, out.n, planRowsToWrite(table, fill.fileRows));
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const bool keepTwo : {true, false}) {
        Read first;
        if (!readAndWrite(bytes, keepTwo, first))
            return 0;
        Read second;
        FUZZ_CHECK(readAndWrite(first.written, keepTwo, second));
        FUZZ_CHECK(second.k == first.k && second.n == first.n);
        FUZZ_CHECK(second.fits);
        FUZZ_CHECK(second.written == first.written);
    }
    return 0;
}
