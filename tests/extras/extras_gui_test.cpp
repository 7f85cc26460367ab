// The first start, the agreement, the desktop shortcut, the about box and every link the program opens.
#include "app/cp1251.h"
#include "app/main_window.h"
#include "extras/about_dialog.h"
#include "extras/first_run_dialog.h"
#include "extras/links.h"
#include "gui_support.h"
#include "lang/menu_accelerators.h"
#include "test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A home folder of its own, so that no shortcut can reach the real desktop of the user running the tests.
class HomeFolder {
public:
    // The old HOME is saved before it is replaced and written back by the destructor.
    explicit HomeFolder(bool withDesktop = true) : oldHome_(qgetenv("HOME"))
    {
        // QStandardPaths derives the desktop location from HOME here, which the shortcut test
        // asserts before it relies on it.
        qputenv("HOME", dir_.path().toLocal8Bit());
        // Passing false leaves the Desktop folder missing, for the test where no shortcut can be
        // written.
        if (withDesktop)
            QDir().mkpath(desktop());
    }
    // HOME is restored in the destructor body, before dir_ is destroyed and the temporary folder
    // removed.
    ~HomeFolder() { qputenv("HOME", oldHome_); }
    QString desktop() const { return dir_.filePath(QStringLiteral("Desktop")); }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
};

// Every test of this program runs with a temporary home: a first-run dialog answered by default
// (the box ticked) would otherwise write its shortcut onto the real desktop.
class TemporaryHomeForAllTests : public ::testing::Environment {
public:
    // This runs once before all tests; a HomeFolder made inside a test nests over it and on
    // leaving restores this temporary home, not the real one.
    void SetUp() override { home_ = std::make_unique<HomeFolder>(); }
    void TearDown() override { home_.reset(); }

private:
    std::unique_ptr<HomeFolder> home_;
};
// Registration happens during static initialisation, and Google Test takes ownership of the
// environment; the variable exists only to run the call.
[[maybe_unused]] ::testing::Environment *const temporaryHome =
    ::testing::AddGlobalTestEnvironment(new TemporaryHomeForAllTests);

// Keeps messages and links in the order they reached the user.
class JournalInteraction : public RecordingInteraction {
public:
    QStringList journal;
    // Each override appends to the journal and then forwards to the base, so messages and links
    // still reach the base class's own lists as well as the shared journal.
    void showMessage(const QString &text) override
    {
        journal.append(QStringLiteral("message: ") + text);
        RecordingInteraction::showMessage(text);
    }
    void openLink(const QUrl &url) override
    {
        journal.append(QStringLiteral("link: ") + url.toString());
        RecordingInteraction::openLink(url);
    }
};

TOKBottomDlg1 &firstRunDialog(QDialog &d)
{
    // A reference dynamic_cast throws std::bad_cast when another dialog type is shown, which turns
    // a wrong dialog into a test failure.
    return dynamic_cast<TOKBottomDlg1 &>(d);
}

QStringList desktopFiles(const HomeFolder &home)
{
    // Hidden files are listed too, so a shortcut written as a dot file still counts.
    return QDir(home.desktop()).entryList(QDir::Files | QDir::Hidden);
}

// The notice every help command must show before it opens the help page.
const QString kHelpNotice = QStringLiteral("Работаю на этим. В этой версии только помощь он-лайн.");

} // namespace

// ---------------------------------------------------------------- first start

TEST(FirstStart, TheMarkerIsConsumedAtStartAndTheDialogShowsOnce)
{
    ProgramFolder folder;
    HomeFolder home;
    // The marker must exist before the start; startProgram consumes it and sets FirstRunPending
    // instead.
    ASSERT_TRUE(folder.exists(QStringLiteral("1.pln")));
    RecordingInteraction ui;
    ui.onDialog = [](QDialog &) { return int(QDialog::Accepted); };
    auto form = startProgram(ui);
    EXPECT_FALSE(folder.exists(QStringLiteral("1.pln")));
    EXPECT_TRUE(form->FirstRunPending);
    EXPECT_TRUE(ui.dialogsShown.isEmpty()); // not before the window is activated

    form->FormActivate();
    EXPECT_EQ(ui.dialogsShown, QStringList{QStringLiteral("TOKBottomDlg1")});
    EXPECT_FALSE(form->FirstRunPending);
    // A second activation must not show the dialog again, because the first one cleared
    // FirstRunPending.
    form->FormActivate();
    EXPECT_EQ(ui.dialogsShown.size(), 1);
    EXPECT_FALSE(form->endRequested());

    // The next start finds no marker and greets nobody.
    ASSERT_TRUE(closeWindow(*form));
    form.reset();
    RecordingInteraction again;
    auto second = startProgram(again);
    EXPECT_FALSE(second->FirstRunPending);
    second->FormActivate();
    EXPECT_TRUE(again.dialogsShown.isEmpty());
}

TEST(FirstStart, TheDialogShowsTheAgreementWithTheShortcutBoxTicked)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('|')).toStdString();
    // The dialog object already exists before the window is activated, so its layout can be
    // checked without showing it.
    TOKBottomDlg1 &d = *form->OKBottomDlg1;
    EXPECT_EQ(d.size(), QSize(512, 411));
    // Without a close button or system menu, only OK, Cancel or Esc can answer the dialog.
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(d.windowTitle(), form->lng(78));
    EXPECT_EQ(d.OKBtn->text(), form->lng(79));
    EXPECT_EQ(d.CancelBtn->text(), form->lng(80));
    EXPECT_EQ(d.CheckBox1->text(), form->lng(83));
    EXPECT_TRUE(d.CheckBox1->isChecked());
    EXPECT_TRUE(d.OKBtn->isDefault());
    EXPECT_TRUE(d.Memo1->isReadOnly());
    EXPECT_EQ(d.Memo1->size(), QSize(481, 321));
    // The whole agreement, decoded from Windows-1251.
    const LineList agreement = splitLines(folder.read(QStringLiteral("Licenze.txt")));
    ASSERT_FALSE(agreement.isEmpty());
    // Each agreement line becomes one block of the memo, so the block count equals the line count.
    EXPECT_EQ(d.Memo1->document()->blockCount(), agreement.size());
    EXPECT_TRUE(d.Memo1->toPlainText().startsWith(fromCp1251(agreement.first())));
    EXPECT_TRUE(d.Memo1->toPlainText().contains(QStringLiteral("СОГЛАШЕНИЕ")));
}

TEST(FirstStart, AMissingAgreementIsReportedOnceAndTheDialogStillWorks)
{
    ProgramFolder folder;
    HomeFolder home;
    folder.remove(QStringLiteral("Licenze.txt"));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    settle(); // not from inside the dialog's constructor: once it is over
    // Exactly one message: the missing file is reported once, not again when the dialog is shown
    // later.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("Licenze.txt"))) << ui.messages[0].toStdString();
    EXPECT_TRUE(form->OKBottomDlg1->Memo1->toPlainText().isEmpty());

    ui.onDialog = [](QDialog &d) {
        firstRunDialog(d).OKBtn->click();
        return d.result();
    };
    form->FormActivate();
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_FALSE(form->endRequested());
    // With no agreement text, OK still proceeds, and the box that is ticked by default still
    // writes one shortcut.
    EXPECT_EQ(desktopFiles(home).size(), 1);
}

struct FirstRunCase {
    const char *name;
    bool ticked;
    bool accept;
};

TEST(FirstStart, OkOrCancelWithTheBoxTickedOrNot)
{
    const FirstRunCase cases[] = {
        {"OK, ticked", true, true},
        {"OK, unticked", false, true},
        {"Cancel, ticked", true, false},
        {"Cancel, unticked", false, false},
    };
    for (const FirstRunCase &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        HomeFolder home;
        // Guards against writing a shortcut anywhere but the temporary desktop.
        ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), home.desktop());
        // The bytes before the start are kept, to tell whether the close wrote the files.
        const QByteArray ini = folder.read(QStringLiteral("main.ini"));
        const QByteArray plan = folder.read(QStringLiteral("lotto.pln"));
        RecordingInteraction ui;
        auto form = startProgram(ui);
        // A board change makes an accepted run's close write main.ini, so the accept and cancel
        // paths can be told apart.
        form->boardState(0, 0) = 1; // a change the close would write
        ui.onDialog = [&](QDialog &d) {
            TOKBottomDlg1 &dlg = firstRunDialog(d);
            dlg.CheckBox1->setChecked(c.ticked);
            (c.accept ? dlg.OKBtn : dlg.CancelBtn)->click();
            return dlg.result();
        };
        form->FormActivate();
        EXPECT_EQ(form->endRequested(), !c.accept);

        // The title is built from the program name and the plan lotto.pln, and the shortcut file
        // is named after it.
        const QString title = QStringLiteral("Quarnel v. 2.0b - lotto.pln");
        ASSERT_EQ(form->windowTitle(), title);
        // The shortcut depends only on the box: "Cancel, ticked" still writes one, and "OK,
        // unticked" writes none.
        if (c.ticked) {
            ASSERT_EQ(desktopFiles(home), QStringList{title + QStringLiteral(".desktop")});
            const QString link = QDir(home.desktop()).filePath(title + QStringLiteral(".desktop"));
            const QByteArray text = readAll(link);
            EXPECT_TRUE(text.contains("\nName=" + title.toUtf8() + '\n')) << text.toStdString();
            // Exec quotes the program path, while Path gives the folder without quotes.
            EXPECT_TRUE(text.contains("\nExec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\"\n"))
                << text.toStdString();
            EXPECT_TRUE(text.contains("\nPath=" + QCoreApplication::applicationDirPath().toUtf8() + '\n'))
                << text.toStdString();
            EXPECT_TRUE(QFile::permissions(link) & QFileDevice::ExeOwner);
        } else {
            EXPECT_TRUE(desktopFiles(home).isEmpty());
        }

        ASSERT_TRUE(closeWindow(*form));
        // After OK the close saves, so main.ini changes; after Cancel the program ends without
        // writing either file.
        if (c.accept) {
            EXPECT_NE(folder.read(QStringLiteral("main.ini")), ini);
        } else {
            EXPECT_EQ(folder.read(QStringLiteral("main.ini")), ini);
            EXPECT_EQ(folder.read(QStringLiteral("lotto.pln")), plan);
        }
    }
}

TEST(FirstStart, EscIsCancel)
{
    ProgramFolder folder;
    HomeFolder home;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    ui.onDialog = [&](QDialog &d) {
        firstRunDialog(d).CheckBox1->setChecked(false);
        // Esc counts as Cancel, so the end is requested even with the box unticked.
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    };
    form->FormActivate();
    EXPECT_TRUE(form->endRequested());
}

TEST(FirstStart, NoDesktopFolderMeansNoShortcutAndNoMessage)
{
    ProgramFolder folder;
    HomeFolder home(false);
    RecordingInteraction ui;
    auto form = startProgram(ui);
    ui.onDialog = [](QDialog &) { return int(QDialog::Accepted); };
    form->FormActivate();
    EXPECT_TRUE(ui.messages.isEmpty());
    // The missing Desktop folder is not created, and nothing is reported for it.
    EXPECT_FALSE(QFileInfo::exists(home.desktop()));
    EXPECT_FALSE(form->endRequested());
}

// ---------------------------------------------------------------- Help, Licenze

TEST(AgreementViewer, ShowsTheTextWithoutTheBoxAndOkGoesOn)
{
    ProgramFolder folder;
    HomeFolder home;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // Clearing the pending first start keeps the viewer apart from the first-run path.
    form->FirstRunPending = false;
    TOKBottomDlg1 &d = *form->OKBottomDlg1;
    bool boxHidden = false;
    ui.onDialog = [&](QDialog &dlg) {
        boxHidden = firstRunDialog(dlg).CheckBox1->isHidden();
        firstRunDialog(dlg).OKBtn->click();
        return dlg.result();
    };
    form->Licenze1->trigger();
    EXPECT_EQ(ui.dialogsShown, QStringList{QStringLiteral("TOKBottomDlg1")});
    EXPECT_TRUE(boxHidden);
    // After the viewer the box is both hidden and unticked.
    EXPECT_FALSE(d.CheckBox1->isChecked());
    // The text takes the room of the box and stays above the buttons.
    EXPECT_GT(d.Memo1->height(), 321);
    EXPECT_EQ(d.Bevel1->height(), d.Memo1->height() + 15);
    EXPECT_LE(d.Bevel1->geometry().bottom(), d.OKBtn->y());
    EXPECT_FALSE(form->endRequested());
    EXPECT_TRUE(desktopFiles(home).isEmpty());
}

TEST(AgreementViewer, CancelEndsTheProgramThroughTheCloseSequence)
{
    // Declining the agreement from Help ends the program, but a reflex Esc must not lose the run's work.
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Cancel");
        ProgramFolder folder;
        HomeFolder home;
        RecordingInteraction ui;
        auto form = startProgram(ui);
        form->FirstRunPending = false;
        // The window is shown so the close sequence has something visible to hide.
        form->show();
        form->boardState(0, 0) = 1;
        ui.onDialog = [esc](QDialog &d) {
            if (esc)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                firstRunDialog(d).CancelBtn->click();
            return d.result();
        };
        form->Licenze1Click();
        // closePending stays true until the close sequence has run, and waitUntil polls for that.
        EXPECT_TRUE(waitUntil([&] { return !form->closePending(); })); // the close sequence follows the close
        EXPECT_FALSE(form->isVisible());
        // Unlike Cancel in the first-run dialog, Cancel from the viewer saves on the way out: the
        // third line of main.ini reads "1".
        EXPECT_EQ(splitLines(folder.read(QStringLiteral("main.ini")))[2], QByteArray("1")); // the mark is kept
        EXPECT_TRUE(desktopFiles(home).isEmpty());
    }
}

TEST(AgreementViewer, AFirstRunAfterItWritesNoShortcut)
{
    // The viewer leaves the box hidden and unticked for the rest of the run.
    ProgramFolder folder;
    HomeFolder home;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    ui.onDialog = [](QDialog &) { return int(QDialog::Accepted); };
    form->Licenze1Click();
    form->FormActivate();
    // The viewer and the first-run dialog each show once; the accepted first run writes no
    // shortcut because the box is still unticked.
    EXPECT_EQ(ui.dialogsShown.size(), 2);
    EXPECT_TRUE(desktopFiles(home).isEmpty());
}

// ---------------------------------------------------------------- about box

TEST(AboutBox, ShowsTheProductAndOpensItsLinks)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TAboutBox &box = *form->AboutBox;
    EXPECT_EQ(box.size(), QSize(297, 224));
    EXPECT_EQ(box.windowTitle(), form->lng(69));
    // The box title and the menu item come from the same language line, so they match once the
    // accelerator is stripped.
    EXPECT_EQ(box.windowTitle(), withoutAccelerator(form->N15->text()));
    EXPECT_EQ(box.ProductName->text(), QStringLiteral("Quarnel v 1.4"));
    EXPECT_TRUE(box.ProductName->font().bold());
    EXPECT_EQ(box.ProductName->font().pixelSize(), 21);
    EXPECT_EQ(box.Label2->text(), Links::makerEmail);
    EXPECT_EQ(box.Label3->text(), Links::homePage);
    EXPECT_TRUE(box.OKButton->isDefault());
    // The program's ball, the picture the launcher shows, is read when the box first opens.
    box.show();
    // The icon is loaded only when the box is first shown, and is scaled to 70 by 70.
    ASSERT_FALSE(box.ProgramIcon->pixmap().isNull());
    EXPECT_EQ(box.ProgramIcon->pixmap().size(), QSize(70, 70));
    EXPECT_FALSE(form->windowIcon().isNull());
    box.hide();

    QTest::mouseClick(box.Label2, Qt::LeftButton);
    QTest::mouseClick(box.Label3, Qt::LeftButton);
    // With a left click on each label and a right click that opens nothing, exactly two links are
    // expected, in click order: the mailto with a subject, then the home page.
    QTest::mouseClick(box.Label2, Qt::RightButton); // only a left click opens
    settle();
    EXPECT_EQ(ui.links, (QList<QUrl>{QUrl(Links::makerMailtoWithSubject), QUrl(Links::homePage)}));
    EXPECT_EQ(ui.links[0].query(), QStringLiteral("Subject=Info Quarnel"));
}

TEST(AboutBox, ClosingItRepaintsTheMainWindow)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    form->boardState.clear();
    // Painting the empty board first means Memo2 can only show "3" if closing the box repaints
    // after the mark is set.
    form->FormPaint();
    // Column 2 of row 0 holds number 0 * size + 2 + 1 = 3.
    form->boardState(2, 0) = 1; // number 3 on the board of the installed lottery
    ui.onDialog = [](QDialog &d) {
        EXPECT_TRUE(dynamic_cast<TAboutBox *>(&d));
        return int(QDialog::Accepted);
    };
    form->N15->trigger();
    EXPECT_EQ(ui.dialogsShown, QStringList{QStringLiteral("TAboutBox")});
    EXPECT_EQ(form->Memo2->text().trimmed(), QStringLiteral("3"));
}

// ---------------------------------------------------------------- help and links

TEST(HelpAndLinks, TheThreeHelpCommandsShowTheNoticeThenOpenTheHelpPage)
{
    ProgramFolder folder;
    JournalInteraction ui;
    auto form = startProgram(ui);
    // Each command must produce exactly the notice and then the help link, in that order.
    const QStringList once = {QStringLiteral("message: ") + kHelpNotice,
                              QStringLiteral("link: ") + QUrl(Links::helpPage).toString()};
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"Help, Topic", [&] { form->N10->trigger(); }},
        {"Help, Home page", [&] { form->N14->trigger(); }},
        {"toolbar help", [&] { form->SpeedButton14->click(); }},
    };
    for (const auto &[name, run] : commands) {
        SCOPED_TRACE(name);
        // The journal is cleared per command, so each one is judged alone.
        ui.journal.clear();
        run();
        EXPECT_EQ(ui.journal, once);
    }
}

TEST(HelpAndLinks, EveryLinkReachesTheDesktopWithItsAddress)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    form->PageControl1->setCurrentIndex(1);

    const QList<QAction *> partners = form->PopupMenu2->actions();
    // The partner menu has exactly five entries, labelled in the same order as Links::partners.
    ASSERT_EQ(partners.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(partners[i]->text(), Links::partners[i].siteName) << i;

    struct Case {
        const char *name;
        std::function<void()> run;
        QString address;
    };
    const Case cases[] = {
        {"Help, Feeback", [&] { form->N12->trigger(); }, Links::makerMailto},
        {"partner 1", [&] { partners[0]->trigger(); }, Links::partners[0].address},
        {"partner 2", [&] { partners[1]->trigger(); }, Links::partners[1].address},
        {"partner 3", [&] { partners[2]->trigger(); }, Links::partners[2].address},
        {"partner 4", [&] { partners[3]->trigger(); }, Links::partners[3].address},
        {"partner 5", [&] { partners[4]->trigger(); }, Links::partners[4].address},
        {"consulting, Label19", [&] { QTest::mouseClick(form->Label19, Qt::LeftButton); }, Links::astrologyAddress},
        {"consulting, Label20", [&] { QTest::mouseClick(form->Label20, Qt::LeftButton); }, Links::astrologyAddress},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui.links.clear();
        c.run();
        // settle delivers any link opening that is still queued before the links are compared.
        settle();
        EXPECT_EQ(ui.links, QList<QUrl>{QUrl(c.address)});
    }
    // None of these link commands shows a message, unlike the help commands.
    EXPECT_TRUE(ui.messages.isEmpty());
    // The feedback mailto has no query, while the about box's link carries a Subject.
    EXPECT_EQ(QUrl(Links::makerMailto).query(), QString()); // feedback carries no subject
}
