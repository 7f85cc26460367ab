// Window-test helpers.
#include "gui_support.h"

#include "app/main_window.h"
#include "app/plan_file.h"
#include "results/results_model.h"
#include "app/settings_file.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// Every call counts in printDialogs, whatever the answer. When printToPdf is set, the printer is
// switched to PDF output into that file before the answer, so even a refused dialog leaves the
// printer changed. The result is acceptPrinter alone.
bool RecordingInteraction::choosePrinter(QPrinter &printer)
{
    ++printDialogs;
    if (!printToPdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printToPdf);
    }
    return acceptPrinter;
}

// oldCurrent_ is captured in the initialiser list, before the body moves the working directory, so
// the destructor can put it back.
ProgramFolder::ProgramFolder(bool withInstallationFiles) : oldCurrent_(QDir::currentPath())
{
    if (withInstallationFiles) {
        const QDir data(sourcePath(QStringLiteral("data")));
        // Only plain files that lie directly in data/ are copied; subfolders are not.
        for (const QString &name : data.entryList(QDir::Files))
            QFile::copy(data.filePath(name), dir_.filePath(name));
        // Copies of read-only sources stay writable.
        for (const QString &name : QDir(dir_.path()).entryList(QDir::Files))
            QFile(dir_.filePath(name)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The working directory is set last, so the program under test opens and writes files by
    // relative name in the temporary folder.
    QDir::setCurrent(dir_.path());
}

ProgramFolder::~ProgramFolder()
{
    // The destructor body runs before dir_ is destroyed, so the working directory leaves the
    // temporary folder before that folder is removed.
    QDir::setCurrent(oldCurrent_);
}

void ProgramFolder::write(const QString &name, const QByteArray &bytes) const
{
    writeAll(dir_.filePath(name), bytes);
}

QByteArray ProgramFolder::read(const QString &name) const
{
    return readAll(dir_.filePath(name));
}

bool ProgramFolder::exists(const QString &name) const
{
    return QFile::exists(dir_.filePath(name));
}

void ProgramFolder::remove(const QString &name) const
{
    QFile::remove(dir_.filePath(name));
}

// The dialogs are made only when the start-up messages did not abort the start. The form is
// returned in both cases, so a test can inspect an aborted start.
std::unique_ptr<TForm1> startProgram(RecordingInteraction &interaction)
{
    auto form = std::make_unique<TForm1>(&interaction);
    form->showStartupMessages();
    if (!form->startAborted())
        form->createDialogs();
    return form;
}

QByteArray settingsFile(const QByteArray &saveMarks, const QByteArray &planName)
{
    SettingsData d;
    d.saveMarks = true;
    d.planName = planName;
    LineList lines = composeSettings(d);
    lines[0] = saveMarks;
    lines.last() = CheckText(lines.mid(0, 102));
    return joinLines(lines);
}

// ui is declared before form, so it already exists when the form is built with its address;
// setOwner can only follow once the form exists.
RealWindow::RealWindow(bool shown) : form(std::make_unique<TForm1>(&ui))
{
    ui.setOwner(form.get());
    form->showStartupMessages();
    form->createDialogs();
    form->FirstRunPending = false;
    if (!shown)
        return;
    form->show();
    QTest::qWaitForWindowExposed(form.get());
    settle();
}

bool closeWindow(TForm1 &form)
{
    // A new event starts out accepted and comes back accepted when the window closed inside the
    // event. An ignored event means the close sequence was put off, so the helper waits for
    // closePending to clear (five seconds at most) and then reports closed().
    QCloseEvent e;
    QCoreApplication::sendEvent(&form, &e);
    if (e.isAccepted())
        return true;
    // The close sequence runs once the close event is over.
    waitUntil([&] { return !form.closePending(); });
    return form.closed();
}

void settle()
{
    // Several passes let events that were posted while earlier ones were being handled run too.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // qWait keeps the event loop turning between checks. done() is asked once more after the loop,
    // so a timeout still returns the real state; with timeoutMs 0 it is checked without any wait.
    while (!done() && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    return done();
}

void answerNextModal(std::function<void(QWidget &modal)> answer, QString *text)
{
    // The timer has no parent and removes itself with deleteLater once it has answered. Until some
    // modal window is visible, it keeps polling every 10 ms.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, text] {
        QWidget *modal = QApplication::activePopupWidget();
        if (!modal)
            modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // The timer stops before answering, so a tick that comes while the answer lets events run
        // cannot answer the same window a second time.
        timer->stop();
        timer->deleteLater();
        // The text is read before the answer, which may close the box.
        if (auto *box = qobject_cast<QMessageBox *>(modal); box && text)
            *text = box->text();
        answer(*modal);
    });
    timer->start();
}

// A plan file of K = 6 and N = 49 with `draws` numbered draws.
QByteArray planWithDraws(int draws)
{
    LineList lines;
    lines.append("zz,a1,a2,a3,a4,a5,a6,");
    // Draw i gets the tokens of i and of 6 + i % 40 around a1..a5. Draw 1 ends with 7, draw 34
    // with 40 and draw 40 with 6 again.
    for (int i = 1; i <= draws; ++i)
        lines.append(planToken(QByteArray::number(i)) + ",a1,a2,a3,a4,a5," + planToken(QByteArray::number(6 + i % 40)) + ",");
    lines.append("49");
    return joinLines(lines);
}

void startWith(ProgramFolder &folder, const QByteArray &planName, const QByteArray &plan)
{
    folder.write(QString::fromLatin1(planName), plan);
    folder.write(QStringLiteral("main.ini"), settingsFile("1", planName));
}

// Types into the editor of results cell (column, row) one keystroke at a time.
void typeIntoCell(TForm1 &form, int column, int row, const QString &keys)
{
    form.CheckBox1->setChecked(true);
    form.CheckBox1Click();
    const QModelIndex index = form.resultsModel->cellIndex(column, row);
    form.StringGrid2->setCurrentIndex(index);
    form.StringGrid2->edit(index);
    auto *editor = qobject_cast<QLineEdit *>(form.StringGrid2->indexWidget(index));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, keys);
    settle(); // the check's message comes once the keystroke is over
}

// The members are built in declaration order, so the program starts inside the temporary folder
// with ui already made.
Board649::Board649() : form(startProgram(ui))
{
    form->SpinEdit2->setValue(49);
    form->SpinEdit1->setValue(6);
    form->SpeedButton1Click();
}

// The destructor is defined here, where TForm1 is complete, as destroying a
// std::unique_ptr<TForm1> requires.
Board649::~Board649() = default;
