// The program shell: start-up from the program folder's files, the close sequence, and start-up failures.
#include "app/main_window.h"
#include "lang/language_lines.h"
#include "app/program_window.h"
#include "app/settings_file.h"
#include "board/board_widget.h"
#include "gui_support.h"
#include "lang/menu_accelerators.h"
#include "test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QPushButton>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

// The installed program folder starts with no message, and a close with nothing changed leaves the
// plan as it was and rewrites main.ini.
TEST(ProgramStart, ShowsTheInstalledLotteryAndClosesWithoutChangingItsFiles)
{
    ProgramFolder folder;
    // Kept to show the close writes the plan back byte for byte.
    const QByteArray plan = folder.read(QStringLiteral("lotto.pln"));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - lotto.pln"));
    EXPECT_EQ(form->K(), 6);
    EXPECT_EQ(form->N(), 52);
    // The panel joins lng(85), the 6, the Label1 text and the 52 with single spaces.
    EXPECT_EQ(form->Panel4->text(), form->lng(85) + QStringLiteral(" 6 ") + form->Label1 + QStringLiteral(" 52"));
    EXPECT_EQ(form->StringGrid1->columnCount(), 8);
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_EQ(form->centralWidget()->size(), QSize(655, 457));
    EXPECT_EQ(form->SpeedButton10->size(), QSize(40, 40));
    EXPECT_FALSE(folder.exists(QStringLiteral("1.pln"))); // the first-run marker is consumed

    // The settings written at close hold the save-marks flag first, the plan name second, board
    // entries from index 2 (number n at 2 + n - 1) and the check line last, made over the 102
    // lines before it.
    ASSERT_TRUE(closeWindow(*form));
    EXPECT_EQ(folder.read(QStringLiteral("lotto.pln")), plan);
    const LineList settings = splitLines(folder.read(QStringLiteral("main.ini")));
    EXPECT_EQ(settings.size(), 103);
    EXPECT_TRUE(checkLineMatches(settings));
    EXPECT_EQ(settings[1], QByteArray("lotto.pln"));
}

// createDialogsOnceShown waits for the first frame, so nothing is made before show.
TEST(ProgramStart, MakesTheDialogsRightAfterTheWindowsFirstFrame)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    RecordingInteraction ui;
    TForm1 form(&ui);
    form.createDialogsOnceShown();
    EXPECT_EQ(form.AboutBox, nullptr); // the window comes first
    form.show();
    // waitUntil polls until the import dialog exists; the other four dialogs are then checked as
    // made too.
    ASSERT_TRUE(waitUntil([&] { return form.ImportOKBottomDlg3 != nullptr; }));
    EXPECT_NE(form.AboutBox, nullptr);
    EXPECT_NE(form.OKBottomDlg1, nullptr);
    EXPECT_NE(form.OKBottomDlg2, nullptr);
    EXPECT_NE(form.Options_OKBottomDlg3, nullptr);
    // Asked again, nothing is made twice.
    TAboutBox *about = form.AboutBox;
    // createDialogs finds the dialogs already made and keeps them.
    form.createDialogs();
    EXPECT_EQ(form.AboutBox, about);
}

// A window activation sent before any frame still brings up the first-run dialog once, with the
// marker present.
TEST(ProgramStart, AnActivationBeforeTheFirstFrameStillShowsTheFirstRunDialog)
{
    ProgramFolder folder; // with the first-run marker
    RecordingInteraction ui;
    // Every dialog is accepted, so the first-run dialog does not ask the program to end.
    ui.onDialog = [](QDialog &) { return int(QDialog::Accepted); };
    TForm1 form(&ui);
    form.createDialogsOnceShown();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activate);
    ASSERT_TRUE(waitUntil([&] { return !ui.dialogsShown.isEmpty(); }));
    EXPECT_EQ(ui.dialogsShown, QStringList{QStringLiteral("TOKBottomDlg1")});
    EXPECT_FALSE(form.endRequested());
    // The first frame after it makes nothing twice.
    TOKBottomDlg2 *newLottery = form.OKBottomDlg2;
    // show and settle let the deferred first frame run; it finds OKBottomDlg2 made and keeps that
    // one.
    form.show();
    settle();
    EXPECT_EQ(form.OKBottomDlg2, newLottery);
}

TEST(ProgramStart, WhatOpensADialogBeforeTheFirstFrameFindsIt)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    // Each menu handler, with the class name of the one dialog it must show.
    const std::vector<std::pair<void (TForm1::*)(), QString>> cases = {
        {&TForm1::New1Click, QStringLiteral("TOKBottomDlg2")},
        {&TForm1::Import1Click, QStringLiteral("TImportOKBottomDlg3")},
        {&TForm1::All1Click, QStringLiteral("TOptions_OKBottomDlg3")},
        {&TForm1::N15Click, QStringLiteral("TAboutBox")},
        {&TForm1::Licenze1Click, QStringLiteral("TOKBottomDlg1")},
    };
    // A new window per handler, called before any frame, so each handler must find its dialog
    // although the first frame has not made it.
    for (const auto &[open, dialog] : cases) {
        RecordingInteraction ui;
        ui.onDialog = [](QDialog &) { return int(QDialog::Accepted); };
        TForm1 form(&ui);
        form.createDialogsOnceShown();
        (form.*open)();
        EXPECT_EQ(ui.dialogsShown, QStringList{dialog});
    }
}

// runProgram returns 0 when main.ini is missing, after one fixed English message.
TEST(ProgramStart, RefusesToStartWithoutTheSettingsFileAndWritesNothing)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("main.ini"));
    RecordingInteraction ui;
    EXPECT_EQ(runProgram(ui), 0);
    EXPECT_EQ(ui.messages,
              QStringList{QStringLiteral("Warning: file main.ini not exists.\r\nPlease reinstall this file. Program terminate")});
    // Nothing is created: no settings file and no NoName.pln plan.
    EXPECT_FALSE(folder.exists(QStringLiteral("main.ini")));
    EXPECT_FALSE(folder.exists(QStringLiteral("NoName.pln")));
    EXPECT_TRUE(folder.exists(QStringLiteral("1.pln"))); // no window was made: the marker is still there
}

// A board entry changed without a new check line fails the check; the start is aborted with one
// fixed message, and the file's bytes stay as written.
TEST(ProgramStart, RefusesACorruptedSettingsFileAndLeavesItAlone)
{
    ProgramFolder folder;
    LineList lines = splitLines(folder.read(QStringLiteral("main.ini")));
    lines[5] = "1"; // a board entry edited without a new check line
    const QByteArray ini = joinLines(lines);
    folder.write(QStringLiteral("main.ini"), ini);
    RecordingInteraction ui;
    auto form = startProgram(ui);
    EXPECT_TRUE(form->startAborted());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0],
              QStringLiteral("Warning: file main.ini corrupted.\r\nPlease reinstall this file. Program terminate"));
    EXPECT_EQ(folder.read(QStringLiteral("main.ini")), ini);
}

// The check line must be the very last line; one more CRLF adds an empty line after it.
TEST(ProgramStart, AnExtraBlankLineAfterTheCheckLineIsCorruption)
{
    ProgramFolder folder;
    folder.write(QStringLiteral("main.ini"), folder.read(QStringLiteral("main.ini")) + "\r\n");
    RecordingInteraction ui;
    EXPECT_TRUE(startProgram(ui)->startAborted());
}

// One damaged start: damage runs on the fresh folder before the start, and messagePart is text
// that the single message must contain.
struct FailedStart {
    const char *name;
    std::function<void(const ProgramFolder &)> damage;
    const char *messagePart;
};

// Lets gtest print the parameter by its name in failure output.
void PrintTo(const FailedStart &f, std::ostream *os)
{
    *os << f.name;
}

class StartupFailure : public ::testing::TestWithParam<FailedStart> {};

TEST_P(StartupFailure, TellsOnceAndTheCloseWritesNothingUnread)
{
    ProgramFolder folder;
    GetParam().damage(folder);
    const QByteArray ini = folder.read(QStringLiteral("main.ini"));
    const QByteArray plan = folder.read(QStringLiteral("lotto.pln"));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    EXPECT_FALSE(form->startAborted());
    ASSERT_EQ(ui.messages.size(), 1) << ui.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ui.messages[0].contains(QString::fromLatin1(GetParam().messagePart))) << ui.messages[0].toStdString();
    ASSERT_TRUE(closeWindow(*form));
    EXPECT_EQ(folder.read(QStringLiteral("main.ini")), ini);
    EXPECT_EQ(folder.read(QStringLiteral("lotto.pln")), plan);
    EXPECT_FALSE(folder.exists(QStringLiteral("NoName.pln")));
}

// The last argument names each instantiation after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailure,
    ::testing::Values(
        FailedStart{"LanguageFileMissing",
                    [](const ProgramFolder &f) { f.remove(QStringLiteral("LanguageRus.txt")); }, "LanguageRus.txt"},
        FailedStart{"LanguageFileTooShort",
                    [](const ProgramFolder &f) { f.write(QStringLiteral("LanguageRus.txt"), "a\r\nb\r\n"); },
                    "LanguageRus.txt"},
        FailedStart{"BoardLineNotANumber",
                    [](const ProgramFolder &f) {
                        // The board line gets "x" and the check line is recomputed over every line
                        // before it, so only the non-number is wrong.
                        LineList l = splitLines(f.read(QStringLiteral("main.ini")));
                        l[7] = "x";
                        l.last() = CheckText(l.mid(0, l.size() - 1));
                        f.write(QStringLiteral("main.ini"), joinLines(l));
                    },
                    "main.ini"}),
    [](const auto &info) { return std::string(info.param.name); });

// For each of the three start-up files in turn, a FIFO takes its place.
TEST(ProgramStart, AFileThatIsNotARegularFileFailsAtOnceAndStaysAsItIs)
{
    // A FIFO would hold the start for good; a device might never end.
    for (const char *name : {"main.ini", "LanguageRus.txt", "lotto.pln"}) {
        ProgramFolder folder;
        const QString fileName = QString::fromLatin1(name);
        folder.remove(fileName);
        TestFifo fifo(folder.path(fileName));
        ASSERT_TRUE(fifo.isValid());
        RecordingInteraction ui;
        auto form = startProgram(ui);
        ASSERT_EQ(ui.messages.size(), 1) << name;
        EXPECT_TRUE(ui.messages[0].contains(fileName)) << ui.messages[0].toStdString();
        ASSERT_TRUE(closeWindow(*form));
        EXPECT_FALSE(fifo.wasUnblocked()) << name;
        const QFileInfo after(folder.path(fileName));
        EXPECT_TRUE(after.exists() && !after.isFile()) << name; // still the FIFO: nothing written over it
    }
}

// A plan name with "../../" comes back as its bare file name, which is then found in the program
// folder and loaded.
TEST(ProgramStart, KeepsPlanNamesInsideTheProgramFolder)
{
    ProgramFolder folder;
    folder.write(QStringLiteral("main.ini"), settingsFile("1", "../../lotto.pln"));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    EXPECT_EQ(form->CurrentPlanName, QByteArray("lotto.pln"));
    EXPECT_EQ(form->N(), 52);
}

// The first line of main.ini keeps the board's marks only when it is exactly "1"; "1 " with a
// trailing space counts as no.
TEST(ProgramStart, SaveMarksSettingKeepsMarksOnlyWhenExactlyOne)
{
    for (const QByteArray &line0 : {QByteArray("1"), QByteArray("1 "), QByteArray("0")}) {
        ProgramFolder folder;
        LineList l = splitLines(settingsFile(line0, "lotto.pln"));
        // Board entries start at index 2, so number 4 is index 5.
        l[2 + 3] = "1"; // number 4 selected
        // The check line is made again over the 102 lines before it, since one entry changed.
        l.last() = CheckText(l.mid(0, 102));
        folder.write(QStringLiteral("main.ini"), joinLines(l));
        RecordingInteraction ui;
        auto form = startProgram(ui);
        // The marks are restored either way; only the close differs, writing 0 for both the flag
        // and the entry when the flag is not exactly "1".
        const bool keep = line0 == "1";
        EXPECT_EQ(form->N16->isChecked(), keep);
        EXPECT_EQ(form->boardState(3, 0), 1); // restored in this run either way
        ASSERT_TRUE(closeWindow(*form));
        const LineList written = splitLines(folder.read(QStringLiteral("main.ini")));
        EXPECT_EQ(written[0], keep ? QByteArray("1") : QByteArray("0"));
        EXPECT_EQ(written[5], keep ? QByteArray("1") : QByteArray("0"));
    }
}

// The exit item asks first; No leaves the window and main.ini alone although the board changed,
// and Yes closes and rewrites main.ini.
TEST(ProgramExit, AsksFirstAndNoChangesNothing)
{
    ProgramFolder folder;
    const QByteArray ini = folder.read(QStringLiteral("main.ini"));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    form->boardState(0, 0) = 1;
    ui.answers = {false};
    form->show();
    form->N4Click();
    EXPECT_EQ(ui.questions, QStringList{form->lng(kLineExitQuestion)});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(folder.read(QStringLiteral("main.ini")), ini);
    ui.answers = {true};
    form->N4Click();
    EXPECT_TRUE(waitUntil([&] { return !form->closePending(); })); // the close sequence follows the close
    EXPECT_FALSE(form->isVisible());
    EXPECT_NE(folder.read(QStringLiteral("main.ini")), ini);
}

// The exit question's box is measured in both languages against its title set in bold.
TEST(ProgramExit, TheQuestionsBoxIsWideEnoughForItsTitleInEitherLanguage)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    RealWindow w;
    TForm1 &form = *w.form;
    for (const QString &language : {QStringLiteral("LanguageRus.txt"), QStringLiteral("LanguageEng.txt")}) {
        SCOPED_TRACE(language.toStdString());
        // switchLanguage changes the interface of the running window and must succeed for both
        // files.
        ASSERT_TRUE(form.switchLanguage(language));
        int width = 0, titleWidth = 0;
        QString title;
        // The next modal box is handled from inside: its title and width are read before Escape
        // dismisses it.
        answerNextModal([&](QWidget &box) {
            title = box.windowTitle();
            width = box.width();
            QFont bold = box.font();
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(title);
            QTest::keyClick(&box, Qt::Key_Escape); // No: the program goes on
        });
        form.N4Click();
        EXPECT_EQ(title, form.lng(kLineExitCaption));
        // The caption in a title bar's bold, beside the window's icon and its buttons.
        EXPECT_GE(width, titleWidth + 120) << width << " for a title " << titleWidth << " wide";
        EXPECT_TRUE(form.isVisible());
    }
    form.hide();
}

// Each of the three tabs ticks only its own view item and shows help in Memo1 that is also the
// tab's tooltip.
TEST(LanguageTexts, EveryTabShowsItsHelpAndTicksItsViewItem)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    QAction *items[] = {form->Accidentally1, form->Personal1, form->Statistics1};
    for (int tab = 0; tab < 3; ++tab) {
        form->PageControl1->setCurrentIndex(tab);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(items[i]->isChecked(), i == tab) << tab;
        EXPECT_FALSE(form->Memo1->toPlainText().isEmpty()) << tab;
        EXPECT_EQ(form->PageControl1->tabToolTip(tab), form->Memo1->toPlainText());
    }
    // Button10's text is lng(44), a space and lng(0) in double quotes.
    EXPECT_EQ(form->Button10->text(), form->lng(44) + QStringLiteral(" \"") + form->lng(0) + QStringLiteral("\""));
    // The menu item's text without its accelerator mark equals the speed button's tooltip.
    EXPECT_EQ(withoutAccelerator(form->Clearall1->text()), form->SpeedButton1->toolTip());
    EXPECT_EQ(form->ComboBox3->count(), 101);
    EXPECT_EQ(form->ComboBox3->currentText(), QStringLiteral("1984"));
}

// A wrong check line gets one warning, yet the language's texts still apply.
TEST(LanguageTexts, AWrongCheckLineWarnsOnceAndTheTextsStillApply)
{
    ProgramFolder folder;
    LineList l = splitLines(folder.read(QStringLiteral("LanguageRus.txt")));
    // Swapping the first character between '1' and '2' always makes it differ from what it was.
    l.last()[0] = l.last()[0] == '1' ? '2' : '1';
    folder.write(QStringLiteral("LanguageRus.txt"), joinLines(l));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Warning: file \"languagerus.txt\" corrupted.\r\n")));
    EXPECT_EQ(form->GroupBox1->title(), form->lng(0));

    form->Button13Click(); // GenLng mends the check line
    // After GenLng the check line matches the file again.
    EXPECT_TRUE(checkLineMatches(splitLines(folder.read(QStringLiteral("LanguageRus.txt")))));
    // The first window is destroyed before a second start, which now shows no message.
    form.reset();
    RecordingInteraction again;
    startProgram(again);
    EXPECT_TRUE(again.messages.isEmpty());
}
