// Import and forecast on a million draws of 6 from 49, each next to a plain baseline over the same data.
#include "results/forecast.h"
#include "results/import_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {
constexpr int kDraws = 1'000'000;
constexpr int kK = 6;
constexpr int kN = 49;

// One file of draws, written once into a temporary folder for the whole run.
struct DrawFile {
    QTemporaryDir dir;
    QString path;
    std::string localPath;

    DrawFile()
    {
        path = dir.filePath(QStringLiteral("draws.txt"));
        localPath = QFile::encodeName(path).toStdString();
        std::mt19937 rng(20240601);
        std::array<int, kN> pool;
        for (int i = 0; i < kN; ++i)
            pool[i] = i + 1;
        QByteArray text;
        text.reserve(kDraws * 20);
        for (int d = 0; d < kDraws; ++d) {
            // A partial shuffle picks 6 distinct numbers, written in ascending order as a draw is.
            for (int i = 0; i < kK; ++i)
                std::swap(pool[i], pool[i + std::uniform_int_distribution<int>(0, kN - 1 - i)(rng)]);
            std::array<int, kK> draw;
            std::copy_n(pool.begin(), kK, draw.begin());
            std::sort(draw.begin(), draw.end());
            for (int i = 0; i < kK; ++i) {
                if (i)
                    text.append(',');
                text.append(QByteArray::number(draw[i]));
            }
            text.append("\r\n", 2);
        }
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            std::abort();
    }
};

DrawFile &drawFile()
{
    static DrawFile file;
    return file;
}

ResultsTable &importedTable()
{
    static ResultsTable table = [] {
        ResultsTable t;
        const ImportLoad load = loadImportFile(drawFile().path);
        if (!load.ok)
            std::abort();
        importInto(t, load.lines, kK, false, ",");
        return t;
    }();
    return table;
}

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    return 0;
}
} // namespace

// Baseline: read the same file line by line and count every number into one array.
static void BM_ImportBaseline_ReadLinesAndCount(benchmark::State &state)
{
    const std::string &path = drawFile().localPath;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::array<long, 100> counts{};
        std::string line;
        long lines = 0;
        while (std::getline(in, line)) {
            ++lines;
            int value = 0;
            for (char ch : line) {
                if (ch >= '0' && ch <= '9') {
                    value = value * 10 + (ch - '0');
                } else if (ch == ',' || ch == '\r') {
                    ++counts[static_cast<std::size_t>(value % 100)];
                    value = 0;
                }
            }
        }
        benchmark::DoNotOptimize(counts);
        if (lines != kDraws)
            state.SkipWithError("wrong line count");
    }
}
BENCHMARK(BM_ImportBaseline_ReadLinesAndCount)->Unit(benchmark::kMillisecond);

// The import as the dialog runs it: load the file, the three format tests, then fill the table.
static void BM_Import_LoadTestAndFill(benchmark::State &state)
{
    const QString &path = drawFile().path;
    for (auto _ : state) {
        const ImportLoad load = loadImportFile(path);
        const ImportTest test = testImportLines(load.lines, kK, kN, ",", false, false).test;
        ResultsTable table;
        const int current = importInto(table, load.lines, kK, false, ",");
        benchmark::DoNotOptimize(current);
        if (!load.ok || test != ImportTest::Passed || current != kDraws)
            state.SkipWithError("import failed");
    }
    const ImportLoad load = loadImportFile(path);
    ResultsTable table;
    importInto(table, load.lines, kK, false, ",");
    state.counters["file_MiB"] = static_cast<double>(load.lines.memoryUsage()) / (1024.0 * 1024.0);
    state.counters["table_MiB"] = static_cast<double>(table.memoryUsage()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = static_cast<double>(peakResidentKiB()) / 1024.0;
}
BENCHMARK(BM_Import_LoadTestAndFill)->Unit(benchmark::kMillisecond);

// The three steps of the import on their own.
static void BM_ImportStep_Load(benchmark::State &state)
{
    for (auto _ : state) {
        const ImportLoad load = loadImportFile(drawFile().path);
        benchmark::DoNotOptimize(load.lines.size());
    }
}
BENCHMARK(BM_ImportStep_Load)->Unit(benchmark::kMillisecond);

static void BM_ImportStep_Tests(benchmark::State &state)
{
    const ImportLoad load = loadImportFile(drawFile().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(testImportLines(load.lines, kK, kN, ",", false, false).test);
}
BENCHMARK(BM_ImportStep_Tests)->Unit(benchmark::kMillisecond);

static void BM_ImportStep_Fill(benchmark::State &state)
{
    const ImportLoad load = loadImportFile(drawFile().path);
    for (auto _ : state) {
        ResultsTable table;
        benchmark::DoNotOptimize(importInto(table, load.lines, kK, false, ","));
    }
}
BENCHMARK(BM_ImportStep_Fill)->Unit(benchmark::kMillisecond);

// Baseline: a plain count of the same cells, each converted to an integer.
static void BM_ForecastBaseline_PlainCount(benchmark::State &state)
{
    const ResultsTable &table = importedTable();
    for (auto _ : state) {
        std::array<long, 100> counts{};
        for (int r = 1; r < table.rowCount(); ++r)
            for (int c = 1; c < table.columnCount(); ++c) {
                const QByteArrayView cell = table.cellView(c, r);
                int value = 0;
                for (char ch : cell)
                    value = value * 10 + (ch - '0');
                ++counts[static_cast<std::size_t>(value % 100)];
            }
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(BM_ForecastBaseline_PlainCount)->Unit(benchmark::kMillisecond);

static void BM_Forecast(benchmark::State &state)
{
    const ResultsTable &table = importedTable();
    const auto algorithm = static_cast<ForecastAlgorithm>(state.range(0));
    for (auto _ : state) {
        const ForecastResult result = forecast(table, kK, kN, algorithm);
        benchmark::DoNotOptimize(result.selected.data());
    }
}
BENCHMARK(BM_Forecast)
    ->Arg(static_cast<int>(ForecastAlgorithm::Autor))
    ->Arg(static_cast<int>(ForecastAlgorithm::Less))
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
