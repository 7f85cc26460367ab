// Import and forecast with a million draws of 6 from 49, end to end through the main window with its real
// model and view (offscreen), each beside its floor measured in the same run: the import's OK beside the
// plainest fill of the same cells, Edit > Undo of that import beside the same fill, the forecast button
// beside a plain count of the same numbers. Typing, scrolling and board clicks with a million rows are
// measured beside the same with 100 rows.
#include "draws_bench_data.h"

#include "app/interaction_qt.h"
#include "app/main_window.h"
#include "app/undo_history_qt.h"
#include "bench_ratio.h"
#include "board/board_widget.h"
#include "results/import_dialog.h"
#include "results/results_model.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <string>

namespace {
constexpr int kBigDraws = 1'000'000;
constexpr int kSmallDraws = 100;

// The program folder: the installation files (without the first-run marker) and the two draw files.
struct Folder {
    QTemporaryDir dir;
    QString bigFile, smallFile;
    QByteArray bigText;

    Folder()
    {
        const QDir data(QStringLiteral(QUARNEL_SOURCE_DIR "/data"));
        for (const QString &name : data.entryList(QDir::Files))
            if (name != QStringLiteral("1.pln"))
                QFile::copy(data.filePath(name), dir.filePath(name));
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
            QFile(dir.filePath(name)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        bigText = drawText(kBigDraws);
        bigFile = write(QStringLiteral("big.txt"), bigText);
        smallFile = write(QStringLiteral("small.txt"), drawText(kSmallDraws));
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

// Answers as a quiet user would; the file dialog picks the file set before.
class BenchInteraction : public Interaction {
public:
    QString nextFile;
    int messages = 0;
    void showMessage(const QString &) override { ++messages; }
    bool askYesNo(const QString &, const QString &) override { return true; }
    Choice askSaveDiscardCancel(const QString &, const QString &) override { return Choice::Discard; }
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return nextFile; }
    QString chooseSaveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    bool choosePrinter(QPrinter &) override { return false; }
    int execDialog(QDialog &) override { return 0; }
    void showPopup(QMenu &, const QPoint &) override {}
    void openLink(const QUrl &) override {}
};

// The running program: the main window shown on its Statistics tab, with its dialogs.
struct Program {
    Folder folder;
    BenchInteraction ui;
    std::unique_ptr<TForm1> form;
    QString loaded; // the file the import dialog holds
    int draws = 0;  // the draws of the table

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
    // What the event loop does after a handler: layouts, then the repaint of the window.
    static void settle() { QCoreApplication::processEvents(); }

    TImportOKBottomDlg3 &dialog() { return *form->ImportOKBottomDlg3; }
    void loadIntoDialog(const QString &file)
    {
        if (loaded == file)
            return;
        dialog().FormShow();
        dialog().SpinEdit2->setValue(kBenchN);
        dialog().SpinEdit1->setValue(kBenchK);
        dialog().CheckBox1->setChecked(false);
        dialog().CheckBox2->setChecked(false);
        ui.nextFile = file;
        dialog().Button1Click();
        if (!dialog().OKBtn->isEnabled())
            std::abort();
        loaded = file;
    }
    // The table holds `count` draws, imported through the dialog.
    void useTable(int count)
    {
        if (draws == count)
            return;
        loadIntoDialog(count == kBigDraws ? folder.bigFile : folder.smallFile);
        dialog().OKBtnClick();
        settle();
        if (form->results.rowCount() != count + 20)
            std::abort();
        draws = count;
    }
};

Program &program()
{
    static Program p;
    return p;
}

void click(QWidget *widget, QPoint at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &e);
    }
}

void key(QWidget *widget, int code, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}
} // namespace

// ---------------------------------------------------------------- import

// OK in the import dialog, holding a million draws, until the table is shown; the table held a million
// draws before, as when a history is imported again.
static void BM_ImportOk(benchmark::State &state)
{
    Program &p = program();
    p.useTable(kBigDraws);
    p.loadIntoDialog(p.folder.bigFile);
    for (auto _ : state) {
        p.dialog().OKBtnClick();
        Program::settle();
    }
    if (p.form->results.rowCount() != kBigDraws + 20 || p.form->resultsCurrentRow() != kBigDraws)
        state.SkipWithError("import failed");
}
BENCHMARK(BM_ImportOk)->Unit(benchmark::kMillisecond);

static void BM_ImportOk_Floor(benchmark::State &state)
{
    const QByteArray &text = program().folder.bigText;
    for (auto _ : state)
        if (plainFill(text, kBenchK) != kBigDraws)
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_ImportOk_Floor)->Unit(benchmark::kMillisecond);

// Edit > Undo of that import, until the million draws from before it are shown again (the import is
// redone between the runs, untimed). The table before the import is moved back, not copied or read again.
static void BM_UndoImport(benchmark::State &state)
{
    Program &p = program();
    p.useTable(kBigDraws);
    const char *before = p.form->results.cellView(1, 1).data();
    p.loadIntoDialog(p.folder.bigFile);
    p.dialog().OKBtnClick();
    Program::settle();
    for (auto _ : state) {
        p.form->Undo1->trigger();
        Program::settle();
        state.PauseTiming();
        p.form->Redo1->trigger();
        Program::settle();
        state.ResumeTiming();
    }
    p.form->Undo1->trigger();
    const bool restored = p.form->results.cellView(1, 1).data() == before &&
                          p.form->results.rowCount() == kBigDraws + 20 && p.form->resultsCurrentRow() == kBigDraws;
    p.form->Redo1->trigger();
    Program::settle();
    if (!restored)
        state.SkipWithError("the table before the import did not come back");
}
BENCHMARK(BM_UndoImport)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- forecast

// "Prognoz" with a million draws, until the board shows the proposal.
static void BM_ForecastPress(benchmark::State &state)
{
    Program &p = program();
    p.useTable(kBigDraws);
    for (auto _ : state) {
        p.form->Button14->click();
        Program::settle();
    }
    if (p.ui.messages != 0 || p.form->boardState.count(Selected) != kBenchK)
        state.SkipWithError("no proposal of six numbers");
}
BENCHMARK(BM_ForecastPress)->Unit(benchmark::kMillisecond);

static void BM_ForecastPress_Floor(benchmark::State &state)
{
    const std::vector<std::uint8_t> numbers = drawNumbers(program().folder.bigText);
    for (auto _ : state)
        benchmark::DoNotOptimize(plainCount(numbers));
}
BENCHMARK(BM_ForecastPress_Floor)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- typing, scrolling, board clicks

// One keystroke into the first empty cell after the draws: a digit, then Backspace, alternately; each is
// stored, checked and shown.
static void BM_Typing(benchmark::State &state)
{
    Program &p = program();
    const int draws = static_cast<int>(state.range(0));
    p.useTable(draws);
    QTableView *view = p.form->StringGrid2;
    p.form->CheckBox1->setChecked(true);
    p.form->CheckBox1Click();
    const QModelIndex cell = p.form->resultsModel->cellIndex(3, draws + 1);
    view->setCurrentIndex(cell);
    view->scrollTo(cell);
    view->edit(cell);
    Program::settle();
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!editor || !view->isAncestorOf(editor)) {
        state.SkipWithError("no editor");
        return;
    }
    editor->end(false);
    const QByteArray before = p.form->results.cell(3, draws + 1);
    bool digit = true;
    for (auto _ : state) {
        if (digit)
            key(editor, Qt::Key_5, QStringLiteral("5"));
        else
            key(editor, Qt::Key_Backspace, QString());
        digit = !digit;
        Program::settle();
    }
    if (p.form->results.cell(3, draws + 1) != (digit ? before : before + '5'))
        state.SkipWithError("the keys did not reach the cell");
    if (!digit) // the cell is left empty for the next run
        key(editor, Qt::Key_Backspace, QString());
    key(editor, Qt::Key_Escape, QString());
    Program::settle();
    p.form->CheckBox1->setChecked(false);
    p.form->CheckBox1Click();
}
BENCHMARK(BM_Typing)->Arg(kBigDraws)->Arg(kSmallDraws)->Unit(benchmark::kMillisecond);

// One page down, or back to the top, with the rows painted.
static void BM_Scroll(benchmark::State &state)
{
    Program &p = program();
    p.useTable(static_cast<int>(state.range(0)));
    QScrollBar *bar = p.form->StringGrid2->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        Program::settle();
    }
}
BENCHMARK(BM_Scroll)->Arg(kBigDraws)->Arg(kSmallDraws)->Unit(benchmark::kMillisecond);

// A click on a board number (selected, then unselected), recounted and repainted.
static void BM_BoardClick(benchmark::State &state)
{
    Program &p = program();
    p.useTable(static_cast<int>(state.range(0)));
    BoardWidget *board = p.form->StringGrid1;
    const int step = board->cellSize() + 1;
    for (auto _ : state) {
        click(board, QPoint(2 * step + step / 2, step / 2));
        Program::settle();
    }
}
BENCHMARK(BM_BoardClick)->Arg(kBigDraws)->Arg(kSmallDraws)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const std::string big = "/" + std::to_string(kBigDraws), small = "/" + std::to_string(kSmallDraws);
    const int result = runBenchmarksWithRatios(
        argc, argv,
        {
            {"import OK, table shown / plain fill", "BM_ImportOk", "BM_ImportOk_Floor", 2},
            {"undo of the import, table shown / plain fill", "BM_UndoImport", "BM_ImportOk_Floor", 2},
            {"forecast press, board shown / plain count", "BM_ForecastPress", "BM_ForecastPress_Floor", 2},
            {"typing a key: 1M rows / 100 rows", "BM_Typing" + big, "BM_Typing" + small, 2},
            {"scrolling a page: 1M rows / 100 rows", "BM_Scroll" + big, "BM_Scroll" + small, 2},
            {"board click: 1M rows / 100 rows", "BM_BoardClick" + big, "BM_BoardClick" + small, 2},
        });
    program().form.reset(); // before the application goes
    return result;
}
