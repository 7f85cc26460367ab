// The whole program with a million-draw 6/49 plan as the current plan: start-up from the process start to
// the window shown and the close, each beside its floor (a process showing a bare window of the same size;
// a raw write and fsync of the same files), and the peak memory of a start and a close beside the program
// with the shipped plan.
#include "app/font_warm_up_qt.h"
#include "app/interaction_qt.h"
#include "app/main_window.h"
#include "app/plan_file.h"
#include "app/program_window.h"
#include "app/settings_file.h"
#include "bench_ratio.h"
#include "draws_bench_data.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int kDraws = 1'000'000;
const QString kBigPlan = QStringLiteral("million.pln");
const QString kShippedPlan = QStringLiteral("lotto.pln");

// Answers nothing and never blocks; a message means the run went wrong.
class SilentInteraction : public Interaction {
public:
    QStringList messages;
    void showMessage(const QString &text) override { messages.append(text); }
    bool askYesNo(const QString &, const QString &) override { return true; }
    Choice askSaveDiscardCancel(const QString &, const QString &) override { return Choice::Discard; }
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    bool choosePrinter(QPrinter &) override { return false; }
    int execDialog(QDialog &) override { return QDialog::Rejected; }
    void showPopup(QMenu &, const QPoint &) override {}
    void openLink(const QUrl &) override {}
};

QByteArray millionDrawPlan()
{
    QByteArray text = "zz,a1,a2,a3,a4,a5,a6,\r\n";
    text.reserve(23 * (kDraws + 2));
    forEachDraw(kDraws, [&](int r, const std::array<int, kBenchK> &draw) {
        text += planToken(QByteArray::number(r)) + ',';
        for (int n : draw)
            text += planToken(QByteArray::number(n)) + ',';
        text += "\r\n";
    });
    text += "49\r\n";
    return text;
}

void writeSettings(const QString &planName)
{
    SettingsData d;
    d.planName = planName.toLatin1();
    writeLineFile(kSettingsFileName, composeSettings(d));
}

// A program folder with the installation files (no first-run marker) and the million-draw plan.
struct ProgramFolder {
    QTemporaryDir dir;
    QByteArray plan;

    ProgramFolder()
    {
        const QDir data(QStringLiteral(QUARNEL_SOURCE_DIR "/data"));
        for (const QString &name : data.entryList(QDir::Files))
            if (name != kFirstRunMarker)
                QFile::copy(data.filePath(name), dir.filePath(name));
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
            QFile(dir.filePath(name)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        plan = millionDrawPlan();
        QFile f(dir.filePath(kBigPlan));
        if (!f.open(QIODevice::WriteOnly) || f.write(plan) != plan.size())
            std::abort();
    }
};

ProgramFolder &folder()
{
    static ProgramFolder f;
    return f;
}

// Shown: the window's first frame is painted. A window paints while its exposure is handled, so the
// pass of the event loop after which it is exposed has painted it.
void waitShown(QWidget &w)
{
    w.show();
    while (!w.windowHandle() || !w.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::unique_ptr<TForm1> startProgram(SilentInteraction &ui)
{
    auto form = std::make_unique<TForm1>(&ui);
    form->createDialogs();
    waitShown(*form);
    return form;
}

bool closeProgram(TForm1 &form)
{
    QCloseEvent e;
    QCoreApplication::sendEvent(&form, &e);
    if (e.isAccepted())
        return true;
    // The close sequence runs once the close event is over.
    while (form.closePending())
        QCoreApplication::processEvents();
    return form.closed();
}

// Starts a fresh process of this program in the given mode and returns the seconds from the start until
// it reports its window shown. The process then ends without closing anything.
double secondsToShown(const char *self, const std::vector<std::string> &args)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        std::vector<const char *> argv{self, "--shown", fd.c_str()};
        for (const std::string &a : args)
            argv.push_back(a.c_str());
        argv.push_back(nullptr);
        ::execv(self, const_cast<char *const *>(argv.data()));
        ::_exit(127);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool shown = ::read(ready[0], &byte, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    ::close(ready[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!shown || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

// The child's side: shows a bare main window of the given size, or the program in the given folder with
// the given plan, tells the parent through the pipe, and ends at once.
int showAndReport(int argc, char **argv)
{
    const int fd = std::atoi(argv[2]);
    const bool bare = std::string(argv[3]) == "--bare";
    std::optional<FontConfigWarmUp> fonts;
    if (!bare)
        fonts.emplace(); // as the program's entry does
    QApplication app(argc, argv);
    SilentInteraction ui;
    std::unique_ptr<QWidget> window;
    if (bare) {
        window = std::make_unique<QMainWindow>();
        window->resize(std::atoi(argv[4]), std::atoi(argv[5]));
        waitShown(*window);
    } else {
        QDir::setCurrent(QString::fromLocal8Bit(argv[4]));
        prepareApplication(); // as the program does before its window
        fonts->wait();
        auto form = std::make_unique<TForm1>(&ui);
        form->createDialogsOnceShown(); // as the program does
        waitShown(*form);
        if (!ui.messages.isEmpty() || form->CurrentPlanName != QByteArray(argv[5]))
            ::_exit(1);
        window = std::move(form);
    }
    const char byte = 1;
    if (::write(fd, &byte, 1) != 1)
        ::_exit(1);
    std::fflush(stdout);
    ::_exit(0); // nothing to close or write: the measured run ends with the window shown
}

std::vector<std::string> programArgs(const QString &planName)
{
    QDir::setCurrent(folder().dir.path());
    writeSettings(planName);
    return {"--program", QFile::encodeName(folder().dir.path()).toStdString(), planName.toStdString()};
}

// Seconds from the process start to the first frame, per run: the bare window, the program with the
// shipped plan and with the million draws.
struct StartUpTimes {
    std::vector<double> bare, shipped, million;
};
StartUpTimes &startUpTimes()
{
    static StartUpTimes times;
    return times;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
} // namespace

// The three start-ups in turn, round after round, so that a machine whose speed drifts during the run
// slows each of them alike: a process that shows a bare main window of the program window's size (the
// floor), and the program with the shipped plan and with the million-draw plan. Each round's time is
// the three together; the ratios come from the medians of each kind.
static void BM_StartUp_InTurn(benchmark::State &state)
{
    QDir::setCurrent(folder().dir.path());
    writeSettings(kShippedPlan);
    std::vector<std::string> bareArgs;
    {
        SilentInteraction ui;
        TForm1 form(&ui);
        bareArgs = {"--bare", std::to_string(form.width()), std::to_string(form.height())};
    }
    StartUpTimes &times = startUpTimes();
    for (auto _ : state) {
        const std::vector<std::string> shippedArgs = programArgs(kShippedPlan);
        const double shipped = secondsToShown("/proc/self/exe", shippedArgs);
        const double bare = secondsToShown("/proc/self/exe", bareArgs);
        const std::vector<std::string> millionArgs = programArgs(kBigPlan);
        const double million = secondsToShown("/proc/self/exe", millionArgs);
        if (bare < 0 || shipped < 0 || million < 0) {
            state.SkipWithError("a process did not show its window");
            break;
        }
        times.bare.push_back(bare * 1e3);
        times.shipped.push_back(shipped * 1e3);
        times.million.push_back(million * 1e3);
        state.SetIterationTime(bare + shipped + million);
    }
}
BENCHMARK(BM_StartUp_InTurn)->Iterations(12)->Unit(benchmark::kMillisecond)->UseManualTime();

// Floor of the close: the same plan bytes and the same main.ini written with write(2), each forced to
// the disk with fsync.
static void BM_CloseFloor_WriteFsync(benchmark::State &state)
{
    QDir::setCurrent(folder().dir.path());
    writeSettings(kBigPlan);
    QFile ini(kSettingsFileName);
    ini.open(QIODevice::ReadOnly);
    const QByteArray settings = ini.readAll();
    const QByteArray &plan = folder().plan;
    for (auto _ : state) {
        for (const auto &[name, bytes] : {std::pair{"floor.pln", &plan}, std::pair{"floor.ini", &settings}}) {
            const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const ssize_t written = ::write(fd, bytes->constData(), static_cast<std::size_t>(bytes->size()));
            ::fsync(fd);
            ::close(fd);
            if (written != bytes->size())
                state.SkipWithError("write failed");
        }
    }
}
BENCHMARK(BM_CloseFloor_WriteFsync)->Unit(benchmark::kMillisecond);

// The close sequence with the million-draw plan: the plan and main.ini written back. The plan must come
// back byte for byte.
static void BM_Close_MillionDraws(benchmark::State &state)
{
    QDir::setCurrent(folder().dir.path());
    writeSettings(kBigPlan);
    for (auto _ : state) {
        state.PauseTiming();
        SilentInteraction ui;
        auto form = startProgram(ui);
        state.ResumeTiming();
        const bool closed = closeProgram(*form);
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!closed || !ui.messages.isEmpty())
            state.SkipWithError("the close failed");
    }
    QFile written(kBigPlan);
    if (!written.open(QIODevice::ReadOnly) || written.readAll() != folder().plan)
        state.SkipWithError("the plan file changed over a start and a close");
}
BENCHMARK(BM_Close_MillionDraws)->Unit(benchmark::kMillisecond);

namespace {
// The peak resident memory of this process so far, in KiB. Read from the process itself: the rusage a
// parent gets also counts what the parent held when it forked.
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
    return -1;
}

// One start and close of the program in a process of its own; returns its peak resident memory in KiB.
long peakOfStartAndClose(const char *self, const QString &planName)
{
    int report[2];
    if (::pipe(report) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        const std::string fd = std::to_string(report[1]);
        const std::string dir = QFile::encodeName(folder().dir.path()).toStdString();
        const std::string plan = planName.toStdString();
        ::execl(self, self, "--start-and-close", fd.c_str(), dir.c_str(), plan.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(report[1]);
    char text[32] = {};
    const ssize_t got = ::read(report[0], text, sizeof text - 1);
    ::close(report[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::atol(text);
}

int startAndClose(int argc, char **argv)
{
    const int fd = std::atoi(argv[2]);
    QApplication app(argc, argv);
    QDir::setCurrent(QString::fromLocal8Bit(argv[3]));
    prepareApplication();
    writeSettings(QString::fromLocal8Bit(argv[4]));
    SilentInteraction ui;
    auto form = startProgram(ui);
    if (!closeProgram(*form) || !ui.messages.isEmpty())
        return 1;
    const std::string peak = std::to_string(peakResidentKiB());
    return ::write(fd, peak.data(), peak.size()) == static_cast<ssize_t>(peak.size()) ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt wants a private runtime folder; the children inherit it.
        static char runtime[] = "/tmp/quarnel-bench-XXXXXX";
        if (::mkdtemp(runtime))
            qputenv("XDG_RUNTIME_DIR", runtime);
    }
    if (argc == 5 && std::string(argv[1]) == "--start-and-close")
        return startAndClose(argc, argv);
    if (argc == 6 && std::string(argv[1]) == "--shown")
        return showAndReport(argc, argv);

    int result;
    {
        QApplication app(argc, argv);
        result = runBenchmarksWithRatios(
            argc, argv,
            {
                {"close, 1M draws / write+fsync", "BM_Close_MillionDraws", "BM_CloseFloor_WriteFsync", 3.0},
            });
        const StartUpTimes &times = startUpTimes();
        if (!times.bare.empty()) {
            const double bare = median(times.bare);
            result |= printRatio("start-up, shipped plan / bare window", median(times.shipped), bare, 1.5);
            result |= printRatio("start-up, 1M draws / bare window", median(times.million), bare, 4.0);
            std::printf("(start-up: medians of %zu runs each, taken in turn; fastest %.1f, %.1f and %.1f ms)\n",
                        times.bare.size(), *std::min_element(times.bare.begin(), times.bare.end()),
                        *std::min_element(times.shipped.begin(), times.shipped.end()),
                        *std::min_element(times.million.begin(), times.million.end()));
        }
    }
    // Peak memory, each in a fresh process: the program with the shipped plan, then with a million draws.
    const long shipped = peakOfStartAndClose("/proc/self/exe", kShippedPlan);
    const long million = peakOfStartAndClose("/proc/self/exe", kBigPlan);
    if (shipped < 0 || million < 0) {
        std::printf("peak memory: a start and close failed\n");
        return 1;
    }
    const double extra = static_cast<double>(million - shipped) / 1024.0;
    std::printf("\npeak memory over a start and a close: shipped plan %.1f MiB, 1M draws %.1f MiB: +%.1f MiB "
                "(goal +100 MiB) %s\n",
                shipped / 1024.0, million / 1024.0, extra, extra <= 100.0 ? "ok" : "ABOVE GOAL");
    return result | (extra <= 100.0 ? 0 : 1);
}
