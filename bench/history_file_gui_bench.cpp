// The import of a lottery's history file with a million draws of 6 from 49 (a downloaded CSV with a
// header, quoted fields, draw numbers, dates and a bonus number), through the main window with its real
// model and view (offscreen): recognised and previewed, then imported; beside the import dialog's import of
// the same draws as plain lines, and its steps beside the plainest code doing the same work.
#include "draws_bench_data.h"

#include "app/interaction_qt.h"
#include "app/main_window.h"
#include "bench_ratio.h"
#include "results/history_import_dialog.h"
#include "results/history_recognition.h"
#include "results/import_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {
constexpr int kDraws = 1'000'000;

// The draws as a lottery site lets you download them: oldest first, one a day.
QByteArray historyText(int draws)
{
    QByteArray text;
    text.reserve(static_cast<qsizetype>(draws) * 48);
    text += "\"PRODUCT\",\"DRAW NUMBER\",\"SEQUENCE NUMBER\",\"DRAW DATE\",\"NUMBER DRAWN 1\",\"NUMBER DRAWN 2\","
            "\"NUMBER DRAWN 3\",\"NUMBER DRAWN 4\",\"NUMBER DRAWN 5\",\"NUMBER DRAWN 6\",\"BONUS NUMBER\"\r\n";
    const QDate first(1982, 6, 12);
    forEachDraw(draws, [&](int d, const std::array<int, kBenchK> &draw) {
        text += "\"649\"," + QByteArray::number(d) + ",0,\"" + first.addDays(d).toString(Qt::ISODate).toLatin1() + '"';
        for (const int v : draw)
            text += ',' + QByteArray::number(v);
        // The bonus: the first number of 1..49 not drawn after the sixth's neighbour.
        int bonus = draw[kBenchK - 1] % kBenchN + 1;
        while (std::find(draw.begin(), draw.end(), bonus) != draw.end())
            bonus = bonus % kBenchN + 1;
        text += ',' + QByteArray::number(bonus) + "\r\n";
    });
    return text;
}

// The program folder: the installation files (without the first-run marker) and the two files.
struct Folder {
    QTemporaryDir dir;
    QString historyFile, plainFile;
    QByteArray historyBytes, plainBytes;

    Folder()
    {
        const QDir data(QStringLiteral(QUARNEL_SOURCE_DIR "/data"));
        for (const QString &name : data.entryList(QDir::Files))
            if (name != QStringLiteral("1.pln"))
                QFile::copy(data.filePath(name), dir.filePath(name));
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
            QFile(dir.filePath(name)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        historyBytes = historyText(kDraws);
        plainBytes = drawText(kDraws);
        historyFile = write(QStringLiteral("history.csv"), historyBytes);
        plainFile = write(QStringLiteral("draws.txt"), plainBytes);
        QDir::setCurrent(dir.path());
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::abort();
        return f.fileName();
    }
};

// Answers as a quiet user would. The preview is shown and painted, then confirmed or closed.
class BenchInteraction : public Interaction {
public:
    QString nextFile;
    bool acceptPreview = false;
    int previews = 0, previewDraws = 0;
    int messages = 0;
    void showMessage(const QString &) override { ++messages; }
    bool askYesNo(const QString &, const QString &) override { return true; }
    Choice askSaveDiscardCancel(const QString &, const QString &) override { return Choice::Discard; }
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return nextFile; }
    QString chooseSaveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    bool choosePrinter(QPrinter &) override { return false; }
    int execDialog(QDialog &dialog) override
    {
        auto *preview = qobject_cast<THistoryImportDialog *>(&dialog);
        if (!preview)
            return QDialog::Rejected;
        preview->show();
        QCoreApplication::processEvents();
        ++previews;
        previewDraws = static_cast<int>(preview->recognition().draws());
        preview->hide();
        return acceptPreview ? QDialog::Accepted : QDialog::Rejected;
    }
    void showPopup(QMenu &, const QPoint &) override {}
    void openLink(const QUrl &) override {}
};

struct Program {
    Folder folder;
    BenchInteraction ui;
    std::unique_ptr<TForm1> form;

    Program()
    {
        form = std::make_unique<TForm1>(&ui);
        if (form->startAborted())
            std::abort();
        form->createDialogs();
        form->show();
        form->PageControl1->setCurrentWidget(form->TabSheet3);
        settle();
    }
    static void settle() { QCoreApplication::processEvents(); }
    TImportOKBottomDlg3 &dialog() { return *form->ImportOKBottomDlg3; }
};

Program &program()
{
    static Program p;
    return p;
}

// The plainest reading of the same draws: one pass over the bytes, each line split at its commas, the
// six number fields read with strtol into one array. The history file has a header and four fields before
// the numbers; the plain lines have neither.
std::vector<std::uint8_t> plainRead(const QByteArray &text, bool history)
{
    std::vector<std::uint8_t> numbers;
    numbers.reserve(static_cast<std::size_t>(kDraws) * kBenchK);
    const char *p = text.constData();
    const char *const end = p + text.size();
    if (history)
        p = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))) + 1;
    while (p < end) {
        for (int field = 0; history && field < 4; ++field)
            p = static_cast<const char *>(std::memchr(p, ',', static_cast<std::size_t>(end - p))) + 1;
        for (int i = 0; i < kBenchK; ++i) {
            char *next;
            numbers.push_back(static_cast<std::uint8_t>(std::strtol(p, &next, 10)));
            p = next + 1;
        }
        p = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))) + 1;
    }
    return numbers;
}

// The plainest fill of a table from read draws: 8-byte slots (length, then the text) in one fresh block.
std::size_t plainFillFrom(const std::vector<std::uint8_t> &numbers)
{
    const std::size_t columns = kBenchK + 1, rows = numbers.size() / kBenchK;
    const std::size_t bytes = (rows + 21) * columns * 8;
    auto *block = static_cast<std::uint64_t *>(allocateLargeArray(bytes));
    const auto put = [&](std::size_t row, std::size_t column, int v) {
        char text[16];
        const auto n = static_cast<std::size_t>(std::to_chars(text, text + 16, v).ptr - text);
        std::uint64_t slot = n;
        for (std::size_t i = 0; i < n; ++i)
            slot |= std::uint64_t(static_cast<unsigned char>(text[i])) << (8 * (i + 1));
        block[row * columns + column] = slot;
    };
    for (std::size_t c = 1; c < columns; ++c)
        put(0, c, static_cast<int>(c));
    for (std::size_t r = 0; r < rows; ++r) {
        put(r + 1, 0, static_cast<int>(r + 1));
        for (std::size_t c = 0; c < kBenchK; ++c)
            put(r + 1, c + 1, numbers[r * kBenchK + c]);
    }
    benchmark::DoNotOptimize(block);
    benchmark::ClobberMemory();
    freeLargeArray(block, bytes);
    return rows;
}
} // namespace

// ---------------------------------------------------------------- the whole window

// File, "Import a lottery's history file…": from the chosen file until its preview is painted.
static void BM_HistoryPreview(benchmark::State &state)
{
    Program &p = program();
    p.ui.nextFile = p.folder.historyFile;
    p.ui.acceptPreview = false;
    for (auto _ : state) {
        p.form->DrawFile1Click();
        Program::settle();
    }
    if (p.ui.previewDraws != kDraws || p.ui.messages != 0)
        state.SkipWithError("no preview of a million draws");
}
BENCHMARK(BM_HistoryPreview)->Unit(benchmark::kMillisecond);

// The same, confirmed: until the table holds the draws and is shown.
static void BM_HistoryImport(benchmark::State &state)
{
    Program &p = program();
    p.ui.nextFile = state.range(0) ? p.folder.historyFile : p.folder.plainFile;
    p.ui.acceptPreview = true;
    for (auto _ : state) {
        p.form->DrawFile1Click();
        Program::settle();
    }
    p.ui.acceptPreview = false;
    if (p.form->results.rowCount() != kDraws + 20 || p.form->resultsCurrentRow() != kDraws)
        state.SkipWithError("import failed");
}
BENCHMARK(BM_HistoryImport)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The import dialog with the same draws as plain lines: the dialog shown, the file opened and tested,
// then OK, until the table is shown.
static void BM_ImportDialog(benchmark::State &state)
{
    Program &p = program();
    TImportOKBottomDlg3 &d = p.dialog();
    d.FormShow();
    d.SpinEdit2->setValue(kBenchN);
    d.SpinEdit1->setValue(kBenchK);
    d.CheckBox1->setChecked(false);
    d.CheckBox2->setChecked(false);
    p.ui.nextFile = p.folder.plainFile;
    for (auto _ : state) {
        // Shown and painted, as the preview is: the file opened and tested, then OK.
        d.show();
        QCoreApplication::processEvents();
        d.Button1Click();
        d.OKBtnClick();
        Program::settle();
    }
    if (p.form->results.rowCount() != kDraws + 20)
        state.SkipWithError("import failed");
}
BENCHMARK(BM_ImportDialog)->Unit(benchmark::kMillisecond);

// OK in the import dialog alone, its file loaded and tested before: until the table is shown.
static void BM_ImportDialogOk(benchmark::State &state)
{
    Program &p = program();
    TImportOKBottomDlg3 &d = p.dialog();
    d.FormShow();
    d.SpinEdit2->setValue(kBenchN);
    d.SpinEdit1->setValue(kBenchK);
    d.CheckBox1->setChecked(false);
    d.CheckBox2->setChecked(false);
    p.ui.nextFile = p.folder.plainFile;
    d.Button1Click();
    for (auto _ : state) {
        d.OKBtnClick();
        Program::settle();
    }
    if (p.form->results.rowCount() != kDraws + 20)
        state.SkipWithError("import failed");
}
BENCHMARK(BM_ImportDialogOk)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the steps

// Arg 1: the history file; 0: the same draws as plain lines.
static void BM_Recognise(benchmark::State &state)
{
    const Folder &f = program().folder;
    const ImportLines lines{QByteArrayView(state.range(0) ? f.historyBytes : f.plainBytes)};
    for (auto _ : state) {
        const HistoryRecognition r = recogniseHistory(lines);
        if (r.draws() != kDraws || r.k != kBenchK)
            state.SkipWithError("wrong draws");
    }
}
BENCHMARK(BM_Recognise)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

static void BM_Recognise_Floor(benchmark::State &state)
{
    const Folder &f = program().folder;
    const QByteArray &text = state.range(0) ? f.historyBytes : f.plainBytes;
    for (auto _ : state)
        if (plainRead(text, state.range(0) != 0).size() != static_cast<std::size_t>(kDraws) * kBenchK)
            state.SkipWithError("wrong draws");
}
BENCHMARK(BM_Recognise_Floor)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

static void BM_Fill(benchmark::State &state)
{
    const HistoryRecognition r = recogniseHistory(ImportLines(QByteArrayView(program().folder.historyBytes)));
    for (auto _ : state) {
        ResultsTable table;
        if (fillTableFromHistory(table, r) != kDraws)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

static void BM_Fill_Floor(benchmark::State &state)
{
    const std::vector<std::uint8_t> numbers = plainRead(program().folder.historyBytes, true);
    for (auto _ : state)
        if (plainFillFrom(numbers) != kDraws)
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_Fill_Floor)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    bench_ratio_detail::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int result = 0;
    std::printf("\n%-44s %12s %12s %8s %6s\n", "step beside its floor (same run, same unit)", "step", "floor", "ratio",
                "goal");
    const auto ratio = [&](const char *what, const std::string &step, const std::string &floor, double goal) {
        const double *s = reporter.time(step);
        const double *f = reporter.time(floor);
        if (s && f && *f > 0)
            result |= printRatio(what, *s, *f, goal);
    };
    // The preview's goal is a second of its own: shown beside one second.
    if (const double *preview = reporter.time("BM_HistoryPreview"))
        result |= printRatio("recognised and previewed / 1000 ms", *preview, 1000.0, 1);
    // What OK in the preview adds, beside OK in the import dialog: the import itself, the file read before.
    const double *csv = reporter.time("BM_HistoryImport/1");
    const double *preview = reporter.time("BM_HistoryPreview");
    const double *ok = reporter.time("BM_ImportDialogOk");
    if (csv && preview && ok && *ok > 0)
        result |= printRatio("history import after OK / import dialog's OK", *csv - *preview, *ok, 2);
    ratio("history import (CSV) / import dialog", "BM_HistoryImport/1", "BM_ImportDialog", 2);
    ratio("history import (plain lines) / import dialog", "BM_HistoryImport/0", "BM_ImportDialog", 2);
    ratio("recognition (CSV) / split and strtol", "BM_Recognise/1", "BM_Recognise_Floor/1", 2);
    ratio("recognition (plain lines) / split and strtol", "BM_Recognise/0", "BM_Recognise_Floor/0", 2);
    ratio("fill the table / plain fill", "BM_Fill", "BM_Fill_Floor", 2);
    program().form.reset(); // before the application goes
    return result;
}
