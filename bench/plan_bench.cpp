// The plan file of a million draws of 6 from 49: the start-up read and the close write, each beside its
// floor over the same bytes (a plain read, split and strtol; a raw write and fsync).
#include "app/plan_file.h"
#include "bench_ratio.h"
#include "draws_bench_data.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kDraws = 1'000'000;
constexpr int kK = 6;
constexpr int kN = 49;
static_assert(kK == kBenchK && kN == kBenchN);

// A table as the program holds it after a million draws: the header row, draw numbers, six numbers each.
ResultsTable millionDraws()
{
    ResultsTable t(kK + 1, kDraws + 1);
    for (int c = 1; c <= kK; ++c)
        t.setCell(c, 0, QByteArray::number(c));
    forEachDraw(kDraws, [&](int r, const std::array<int, kBenchK> &draw) {
        t.setCell(0, r, QByteArray::number(r));
        for (int i = 0; i < kK; ++i)
            t.setCell(i + 1, r, QByteArray::number(draw[i]));
    });
    return t;
}

// The plan file, written once into a temporary folder on the same disk as the files written below.
struct PlanFixture {
    QTemporaryDir dir;
    QString path;
    std::string localPath;
    ResultsTable table;
    QByteArray bytes;

    PlanFixture() : table(millionDraws())
    {
        path = dir.filePath(QStringLiteral("million.pln"));
        localPath = QFile::encodeName(path).toStdString();
        bytes = composePlan(table, kN, table.rowCount());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::abort();
    }
};

PlanFixture &fixture()
{
    static PlanFixture f;
    return f;
}
} // namespace

// Floor of the read: the file read whole with read(2), split at commas and line breaks, and every token's
// number taken with strtol into one array of ints (the markers 'z' and 'a' skipped).
static void BM_PlanReadFloor_ReadSplitStrtol(benchmark::State &state)
{
    const std::string &path = fixture().localPath;
    std::vector<int> values;
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        struct stat st;
        ::fstat(fd, &st);
        std::vector<char> text(static_cast<std::size_t>(st.st_size) + 1);
        const ssize_t got = ::read(fd, text.data(), static_cast<std::size_t>(st.st_size));
        ::close(fd);
        text[static_cast<std::size_t>(got)] = '\0';
        values.assign(static_cast<std::size_t>(kDraws + 2) * (kK + 1), 0);
        std::size_t count = 0;
        const char *p = text.data();
        const char *end = p + got;
        while (p < end) {
            if (*p >= '0' && *p <= '9') {
                char *next;
                values[count++] = static_cast<int>(std::strtol(p, &next, 10));
                p = next;
            } else {
                ++p; // a comma, a line break or a marker
            }
        }
        benchmark::DoNotOptimize(values.data());
        if (count < static_cast<std::size_t>(kDraws) * (kK + 1))
            state.SkipWithError("too few numbers");
    }
}
BENCHMARK(BM_PlanReadFloor_ReadSplitStrtol)->Unit(benchmark::kMillisecond);

// The start-up reader: the file read, K and N taken from it, the table given K + 1 columns and 100 empty
// rows (as the K change does), then filled straight from the bytes.
static void BM_PlanRead_StartUp(benchmark::State &state)
{
    for (auto _ : state) {
        PlanLoad load = loadPlanFile(fixture().path);
        const QByteArrayView bytes(load.bytes.data(), static_cast<qsizetype>(load.bytes.size()));
        const PlanHeader header = readPlanHeader(bytes);
        ResultsTable table(header.k + 1, 100);
        const PlanFill fill = fillTableFromPlan(table, bytes, true);
        benchmark::DoNotOptimize(fill.currentRow);
        if (!load.ok() || header.k != kK || header.n != kN || fill.misfit || table.rowCount() != kDraws + 12)
            state.SkipWithError("plan read failed");
    }
}
BENCHMARK(BM_PlanRead_StartUp)->Unit(benchmark::kMillisecond);

// Floor of the write: the same bytes written with write(2) and forced to the disk with fsync.
static void BM_PlanWriteFloor_WriteFsync(benchmark::State &state)
{
    const QByteArray &bytes = fixture().bytes;
    const std::string path = QFile::encodeName(fixture().dir.filePath(QStringLiteral("floor.pln"))).toStdString();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const ssize_t written = ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        ::fsync(fd);
        ::close(fd);
        if (written != bytes.size())
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_PlanWriteFloor_WriteFsync)->Unit(benchmark::kMillisecond);

// The close's plan write: the file composed from the table and replaced atomically (temporary file,
// fsync, rename).
static void BM_PlanWrite_Close(benchmark::State &state)
{
    const ResultsTable &table = fixture().table;
    const QString path = fixture().dir.filePath(QStringLiteral("written.pln"));
    for (auto _ : state) {
        const FileWrite w = writeFileAtomic(path, composePlan(table, kN, planRowsToWrite(table, kDraws + 1)));
        if (!w.ok)
            state.SkipWithError("write failed");
    }
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly) || written.readAll() != fixture().bytes)
        state.SkipWithError("the written file differs from the one read");
}
BENCHMARK(BM_PlanWrite_Close)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarksWithRatios(
        argc, argv,
        {
            {"plan read at start / read+split+strtol", "BM_PlanRead_StartUp", "BM_PlanReadFloor_ReadSplitStrtol", 2.0},
            {"plan write at close / write+fsync", "BM_PlanWrite_Close", "BM_PlanWriteFloor_WriteFsync", 3.0},
        });
}
