// The import's loader, format tests and fill and the forecast's count on a million draws of 6 from 49,
// each beside its floor: the plainest code doing the same work, measured in the same run.
#include "draws_bench_data.h"

#include "bench_ratio.h"
#include "results/forecast.h"
#include "results/import_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// Every check below counts against this: one line per draw in the file, one filled row per draw in
// the table.
constexpr int kDraws = 1'000'000;

// The draws, as text and as a file in a temporary folder, written once for the whole run.
struct DrawFile {
    QTemporaryDir dir;
    QString path;
    std::string localPath;
    QByteArray text;

    // The text is made once and written to the temporary folder; a failed write aborts the run,
    // since every benchmark reads this file or text.
    DrawFile() : text(drawText(kDraws))
    {
        path = dir.filePath(QStringLiteral("draws.txt"));
        localPath = QFile::encodeName(path).toStdString();
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            std::abort();
    }
};

// A function-local static, so the folder and file are made on the first call and shared by all
// benchmarks until the process ends.
DrawFile &drawFile()
{
    static DrawFile file;
    return file;
}

// Imported once through the same importInto call that BM_ImportFill times, so the forecast
// benchmarks run on a table built as the program builds it, and the import stays out of their
// timing.
const ResultsTable &importedTable()
{
    static const ResultsTable table = [] {
        ResultsTable t;
        importInto(t, ImportLines(QByteArrayView(drawFile().text)), kBenchK, false, ",");
        return t;
    }();
    return table;
}
} // namespace

static void BM_ImportLoad(benchmark::State &state)
{
    for (auto _ : state) {
        const ImportLoad load = loadImportFile(drawFile().path);
        // The loader's result must hold exactly kDraws lines, one per draw.
        if (load.lines.size() != kDraws)
            state.SkipWithError("wrong line count");
    }
}
BENCHMARK(BM_ImportLoad)->Unit(benchmark::kMillisecond);

// Floor: the file read whole into one buffer, and where each line starts noted in one pass.
static void BM_ImportLoad_Floor(benchmark::State &state)
{
    for (auto _ : state) {
        std::FILE *f = std::fopen(drawFile().localPath.c_str(), "rb");
        // The buffer is sized from the text the file was written from, so no stat call is needed.
        std::vector<char> bytes(static_cast<std::size_t>(drawFile().text.size()));
        const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        // Each '\n' adds the start of the next line after the leading 0, so kDraws lines, each
        // ending in '\n', give kDraws + 1 starts: "1,2\n3,4\n" gives {0, 4, 8}.
        std::vector<std::size_t> starts{0};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n')
                starts.push_back(i + 1);
        benchmark::DoNotOptimize(starts.data());
        if (got != bytes.size() || starts.size() != kDraws + 1)
            state.SkipWithError("short read");
    }
}
BENCHMARK(BM_ImportLoad_Floor)->Unit(benchmark::kMillisecond);

static void BM_ImportTests(benchmark::State &state)
{
    // The lines are set over the text in memory, so only the four tests are timed, not a file
    // read.
    const ImportLines lines{QByteArrayView(drawFile().text)};
    for (auto _ : state)
        if (testImportLines(lines, kBenchK, kBenchN, ",", false, false).test != ImportTest::Passed)
            state.SkipWithError("tests failed");
}
BENCHMARK(BM_ImportTests)->Unit(benchmark::kMillisecond);

// Floor: one pass over the bytes that checks each is a digit or a separator, counts each line's
// separators and reads each field's value into a set of the line's numbers.
static void BM_ImportTests_Floor(benchmark::State &state)
{
    const QByteArray &text = drawFile().text;
    for (auto _ : state) {
        bool ok = true;
        int separators = 0, value = 0;
        // A 128-bit set of the numbers seen on the current line: value >> 6 picks the word and
        // value & 63 the bit, so 49 is bit 49 of word 0.
        std::uint64_t seen[2] = {0, 0};
        for (const char *p = text.constData(), *end = p + text.size(); p < end; ++p) {
            const char ch = *p;
            if (ch >= '0' && ch <= '9') {
                value = value * 10 + (ch - '0');
                continue;
            }
            // Lines end in "\r\n"; the '\r' has already closed the line, so the '\n' is passed
            // over.
            if (ch == '\n')
                continue;
            // Any non-digit ends a field: its value must lie in 1..kBenchN and not yet be on this
            // line, so "3,17,17,..." fails at the second 17.
            ok &= value >= 1 && value <= kBenchN && !(seen[value >> 6] >> (value & 63) & 1);
            seen[value >> 6] |= std::uint64_t(1) << (value & 63);
            value = 0;
            if (ch == ',') {
                ++separators;
            } else if (ch == '\r') {
                // Six numbers on a line need exactly five commas; the count and the set are then
                // cleared for the next line.
                ok &= separators == kBenchK - 1;
                separators = 0;
                seen[0] = seen[1] = 0;
            } else {
                ok = false;
            }
        }
        if (!ok)
            state.SkipWithError("tests failed");
    }
}
BENCHMARK(BM_ImportTests_Floor)->Unit(benchmark::kMillisecond);

static void BM_ImportFill(benchmark::State &state)
{
    const ImportLines lines{QByteArrayView(drawFile().text)};
    for (auto _ : state) {
        ResultsTable table;
        // importInto returns the rows it filled, which must be one per draw.
        if (importInto(table, lines, kBenchK, false, ",") != kDraws)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_ImportFill)->Unit(benchmark::kMillisecond);

static void BM_ImportFill_Floor(benchmark::State &state)
{
    for (auto _ : state)
        if (plainFill(drawFile().text, kBenchK) != kDraws)
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_ImportFill_Floor)->Unit(benchmark::kMillisecond);

static void BM_ForecastCount(benchmark::State &state)
{
    const ResultsTable &table = importedTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(countNumbers(table, kBenchN));
}
BENCHMARK(BM_ForecastCount)->Unit(benchmark::kMillisecond);

static void BM_ForecastCount_Floor(benchmark::State &state)
{
    // The numbers are taken from the text before the loop, so only plainCount is timed.
    const std::vector<std::uint8_t> numbers = drawNumbers(drawFile().text);
    for (auto _ : state)
        benchmark::DoNotOptimize(plainCount(numbers));
}
BENCHMARK(BM_ForecastCount_Floor)->Unit(benchmark::kMillisecond);

static void BM_Forecast(benchmark::State &state)
{
    const ResultsTable &table = importedTable();
    // Google Benchmark names each run by its argument, so main looks up the Autor run as
    // BM_Forecast/0.
    const auto algorithm = static_cast<ForecastAlgorithm>(state.range(0));
    for (auto _ : state) {
        const ForecastResult result = forecast(table, kBenchK, kBenchN, algorithm);
        benchmark::DoNotOptimize(result.selected.data());
    }
}
BENCHMARK(BM_Forecast)
    ->Arg(static_cast<int>(ForecastAlgorithm::Autor))
    ->Arg(static_cast<int>(ForecastAlgorithm::Less))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Each entry sets a step beside its floor with a factor of 2; the Autor forecast is set beside
    // the bare count, so its ratio also covers ranking and proposing.
    return runBenchmarksWithRatios(
        argc, argv,
        {
            {"import: load the file", "BM_ImportLoad", "BM_ImportLoad_Floor", 2},
            {"import: the four format tests", "BM_ImportTests", "BM_ImportTests_Floor", 2},
            {"import: fill the table", "BM_ImportFill", "BM_ImportFill_Floor", 2},
            {"forecast: count the numbers", "BM_ForecastCount", "BM_ForecastCount_Floor", 2},
            {"forecast: count, rank, propose (Autor)", "BM_Forecast/0", "BM_ForecastCount_Floor", 2},
        });
}
