// The forecast button and the Options dialog as the user meets them in the main window, and the
// typical request from opening a plan file to closing the program.
#include "app/line_buffer.h"
#include "app/main_window.h"
#include "app/settings_file.h"
#include "gui_support.h"
#include "lang/menu_accelerators.h"
#include "results/options_dialog.h"
#include "results/results_model.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
TOptions_OKBottomDlg3 &optionsDialog(QDialog &d)
{
    // Fails the test, without stopping it, when the shown dialog is not the Options dialog.
    auto *options = qobject_cast<TOptions_OKBottomDlg3 *>(&d);
    EXPECT_NE(options, nullptr);
    return *options;
}

std::int32_t &entry(TForm1 &form, int number)
{
    // Numbers start at 1 on a board size wide: with size 10, number 14 gives boardState(3, 1).
    const int size = layoutFor(form.N()).size;
    return form.boardState((number - 1) % size, (number - 1) / size);
}

void setLottery(TForm1 &form, int k, int n)
{
    // SpinEdit2 is raised to 99 before SpinEdit1 takes k and is only then set to n, so k is never
    // applied while SpinEdit2 holds a smaller value.
    form.SpinEdit2->setValue(99);
    form.SpinEdit1->setValue(k);
    form.SpinEdit2->setValue(n);
}

// Draws into rows 1.. of the results table, one row per draw.
void fillDraws(TForm1 &form, const QList<QList<QByteArray>> &draws)
{
    // All draws go in one changeTable call, with draw r at row r + 1 and its c-th number at column
    // c + 1, so row 0 and column 0 are left alone.
    form.resultsModel->changeTable([&](ResultsTable &t) {
        for (int r = 0; r < draws.size(); ++r)
            for (int c = 0; c < draws[r].size(); ++c)
                t.setCell(c + 1, r + 1, draws[r][c]);
    });
}

// A plan file of 3 from 10 as a save writes it, with the draws {1,2,3}, {1,4,5}, {1,2,6}.
const QByteArray kPlan310 = "zz,a1,a2,a3,\r\n"
                            "a1,a1,a2,a3,\r\n"
                            "a2,a1,a4,a5,\r\n"
                            "a3,a1,a2,a6,\r\n"
                            "10\r\n";
} // namespace

TEST(Forecast, ProposesWipesOldMarksShowsItsMessageAndSetsTheClearMode)
{
    struct Case {
        const char *name;
        int k, n;
        QList<QList<QByteArray>> draws;
        // A pointer to member, so each case can check its own radio button on the form's Options
        // dialog.
        QRadioButton *TOptions_OKBottomDlg3::*algorithm;
        QString selected, eliminated;
        QList<int> messageLines; // 54 and 55 joined by CR LF, or 59 alone
        bool noClearAll;
    };
    // clang-format off
    const Case cases[] = {
        {"Autor, empty 6 from 49", 6, 49, {}, &TOptions_OKBottomDlg3::RadioButton4,
         QStringLiteral("3,11,19,27,35,43"), QString(), {}, false},
        {"More, empty 6 from 49", 6, 49, {}, &TOptions_OKBottomDlg3::RadioButton1, QString(), QString(), {59}, true},
        {"Less, 3 from 10 with a tie", 3, 10, {{"1", "2", "3"}, {"1", "4", "5"}, {"1", "2", "6"}},
         &TOptions_OKBottomDlg3::RadioButton2, QStringLiteral("1,2"), QStringLiteral("7,8,9,10"), {54, 55}, true},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        RecordingInteraction ui;
        auto form = startProgram(ui);
        setLottery(*form, c.k, c.n);
        fillDraws(*form, c.draws);
        entry(*form, 1) = Eliminated; // marks from before are gone afterwards
        entry(*form, 5) = Selected;
        (form->Options_OKBottomDlg3->*c.algorithm)->setChecked(true);

        // click goes through the button's signal, as a user's click would.
        form->Button14->click();

        EXPECT_TRUE(ui.dialogsShown.isEmpty()); // the show option is off at start
        EXPECT_EQ(form->Memo2->text(), c.selected);
        // Memo3 is compared as a string, not through a widget.
        EXPECT_EQ(form->Memo3, c.eliminated);
        QStringList expected;
        if (c.messageLines.size() == 2)
            expected.append(form->lng(54) + QStringLiteral("\r\n") + form->lng(55));
        else if (c.messageLines.size() == 1)
            expected.append(form->lng(c.messageLines[0]));
        EXPECT_EQ(ui.messages, expected);
        // More and Less switch the clear mode to RadioButton1, while after Autor RadioButton3
        // stays checked.
        EXPECT_EQ(form->RadioButton1->isChecked(), c.noClearAll);
        EXPECT_EQ(form->RadioButton3->isChecked(), !c.noClearAll); // the clear mode at start
    }
}

TEST(Forecast, EachEnglishCaptionProposesWhatItSays)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // The test runs in English so each algorithm is found by the words of its caption, not by
    // which radio button holds it.
    ASSERT_TRUE(form->switchLanguage(QStringLiteral("LanguageEng.txt")));
    // 3 from 8: 4 came up four times, 5 and 6 three times, 7 and 8 once, 1, 2 and 3 never.
    setLottery(*form, 3, 8);
    fillDraws(*form, {{"4", "5", "6"}, {"4", "5", "6"}, {"4", "5", "7"}, {"4", "6", "8"}});
    TOptions_OKBottomDlg3 &options = *form->Options_OKBottomDlg3;
    const struct {
        const char *words; // what the caption says
        const char *proposal;
    } cases[] = {
        {"least frequent", "1,2,3"},
        {"most frequent", "4,5,6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words);
        QList<QRadioButton *> named;
        // The caption is searched without its accelerator and without case, and exactly one of the
        // four buttons must name each choice.
        for (QRadioButton *b : {options.RadioButton1, options.RadioButton2, options.RadioButton3, options.RadioButton4})
            if (withoutAccelerator(b->text()).contains(QString::fromLatin1(c.words), Qt::CaseInsensitive))
                named.append(b);
        ASSERT_EQ(named.size(), 1);
        named[0]->setChecked(true);
        form->Button14->click();
        EXPECT_EQ(form->Memo2->text(), QString::fromLatin1(c.proposal));
        // Neither choice eliminates anything here, and neither proposal shows a message.
        EXPECT_TRUE(form->Memo3.isEmpty());
    }
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST(Forecast, ShowOptionAsksWithCancelDisabledAndTheChoiceCountsAtOnce)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    setLottery(*form, 6, 49);
    TOptions_OKBottomDlg3 &options = *form->Options_OKBottomDlg3;
    EXPECT_EQ(options.CheckBox1->text(), form->lng(100) + QLatin1Char('"') + form->Button14->text() + QLatin1Char('"'));
    options.CheckBox1->setChecked(true);
    form->PageControl1->setCurrentIndex(0);

    bool cancelEnabled = true;
    int page = -1;
    int escapes = 0;
    // Runs in place of showing the dialog. It records the Cancel state and the page, presses
    // Escape while counting rejected signals, then picks Middle and presses OK.
    ui.onDialog = [&](QDialog &d) {
        TOptions_OKBottomDlg3 &dlg = optionsDialog(d);
        cancelEnabled = dlg.CancelBtn->isEnabled();
        page = dlg.PageControl1->currentIndex();
        QSignalSpy rejected(&dlg, &QDialog::rejected);
        QTest::keyClick(&dlg, Qt::Key_Escape);
        escapes = static_cast<int>(rejected.count());
        dlg.RadioButton3->setChecked(true); // Middle, for this very run
        dlg.OKBtn->click();
        return dlg.result();
    };
    form->Button14Click();

    EXPECT_EQ(ui.dialogsShown, QStringList{QStringLiteral("TOptions_OKBottomDlg3")});
    EXPECT_FALSE(cancelEnabled);
    // Escape does not reject the dialog while Cancel is disabled.
    EXPECT_EQ(escapes, 0);
    // The dialog opened on page 1, and the main window ends on tab 2, the Statistics tab that the
    // page mirrors.
    EXPECT_EQ(page, 1);
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    // Cancel is enabled again once the forecast has finished asking.
    EXPECT_TRUE(options.CancelBtn->isEnabled());
    // Middle, chosen inside the dialog, already gave this proposal.
    EXPECT_EQ(form->Memo2->text(), QStringLiteral("4,12,20,28,36,44"));

    // Closed without a choice: the forecast still runs, with the algorithm chosen last.
    ui.onDialog = nullptr;
    // The board is cleared so the second proposal comes from this run alone. It matches the first
    // because Middle stays chosen.
    form->boardState.clear();
    form->Button14Click();
    EXPECT_EQ(form->Memo2->text(), QStringLiteral("4,12,20,28,36,44"));
    EXPECT_TRUE(options.CancelBtn->isEnabled());
}

TEST(OptionsDialog, RemembersItsPageAndSwitchesTheMainWindowToStatistics)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TOptions_OKBottomDlg3 &options = *form->Options_OKBottomDlg3;
    EXPECT_EQ(options.windowTitle(), withoutAccelerator(form->lng(17)));
    // Page 1 of the dialog and tab 2 of the main window carry the same caption.
    EXPECT_EQ(options.PageControl1->tabText(1), form->PageControl1->tabText(2));
    int page = -1;
    int mainTabDuring = -1;
    ui.onDialog = [&](QDialog &d) {
        page = optionsDialog(d).PageControl1->currentIndex();
        mainTabDuring = form->PageControl1->currentIndex();
        return int(QDialog::Rejected);
    };
    // Each opening starts from main tab 0 and returns the dialog page seen and the main tab at the
    // time the dialog was shown.
    const auto openWith = [&](const std::function<void()> &open) {
        form->PageControl1->setCurrentIndex(0);
        open();
        return std::pair(page, mainTabDuring);
    };

    // All1 opens General the first time, and Statistics2 opens page 1 and moves the main window to
    // tab 2. SpeedButton13 reopens the page shown last, and General1 opens page 0 and leaves tab
    // 0.
    EXPECT_EQ(openWith([&] { form->All1->trigger(); }), std::pair(0, 0)); // General the first time
    EXPECT_EQ(openWith([&] { form->Statistics2->trigger(); }), std::pair(1, 2));
    EXPECT_EQ(openWith([&] { form->SpeedButton13->click(); }), std::pair(1, 2)); // the page shown last
    EXPECT_EQ(openWith([&] { form->General1->trigger(); }), std::pair(0, 0));
    EXPECT_EQ(ui.dialogsShown.size(), 4);

    // Switching to the Statistics page while the dialog is open switches the main window too.
    ui.onDialog = [&](QDialog &d) {
        TOptions_OKBottomDlg3 &dlg = optionsDialog(d);
        // Setting page 1 from inside the dialog moves the main window to tab 2 at once.
        dlg.PageControl1->setCurrentIndex(1);
        mainTabDuring = form->PageControl1->currentIndex();
        dlg.RadioButton2->setChecked(true); // Less, then Cancel: the choice stays
        dlg.CancelBtn->click();
        return dlg.result();
    };
    form->PageControl1->setCurrentIndex(0);
    form->All1->trigger();
    EXPECT_EQ(mainTabDuring, 2);
    // Cancel keeps the choice of Less made while the dialog was open.
    EXPECT_EQ(options.algorithm(), ForecastAlgorithm::Less);
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
}

TEST(OptionsDialog, GeneralBoxesDriveTheSettingsWrittenAtClose)
{
    ProgramFolder folder;
    {
        RecordingInteraction ui;
        auto form = startProgram(ui);
        // Save marks, N16, starts on.
        ASSERT_TRUE(form->N16->isChecked());
        bool shownChecked = false;
        ui.onDialog = [&](QDialog &d) {
            TOptions_OKBottomDlg3 &dlg = optionsDialog(d);
            // CheckBox3 shows N16's state, and clicking it and then OK turns N16 off.
            shownChecked = dlg.CheckBox3->isChecked();
            dlg.CheckBox3->click(); // save marks off
            dlg.OKBtn->click();
            return dlg.result();
        };
        form->General1->trigger();
        EXPECT_TRUE(shownChecked);
        EXPECT_FALSE(form->N16->isChecked());
        entry(*form, 7) = Selected;
        ASSERT_TRUE(closeWindow(*form));
        const LineList ini = splitLines(folder.read(QStringLiteral("main.ini")));
        // Of the 103 lines, the 100 from index 2 are all 0 although number 7 was selected, and the
        // file passes checkLineMatches.
        ASSERT_EQ(ini.size(), 103);
        EXPECT_EQ(ini[0], QByteArray("0"));
        EXPECT_EQ(ini.mid(2, 100), LineList(100, QByteArray("0"))); // marks not kept
        EXPECT_TRUE(checkLineMatches(ini));
    }
    // This file is the reference that the second run must leave untouched.
    const QByteArray ini = folder.read(QStringLiteral("main.ini"));
    {
        RecordingInteraction ui;
        auto form = startProgram(ui);
        EXPECT_FALSE(form->N16->isChecked());
        bool shownChecked = true;
        ui.onDialog = [&](QDialog &d) {
            TOptions_OKBottomDlg3 &dlg = optionsDialog(d);
            shownChecked = dlg.CheckBox3->isChecked();
            dlg.CheckBox3->click(); // save marks on again, but
            dlg.CheckBox2->click(); // settings not saved at all
            // Returning Accepted without pressing OK still applies the boxes as they were left, as
            // the N16 check shows next.
            return int(QDialog::Accepted);
        };
        form->All1->trigger();
        EXPECT_FALSE(shownChecked);
        EXPECT_TRUE(form->N16->isChecked());
        // The next showing keeps "Save settings on exit" as left.
        ui.onDialog = [&](QDialog &d) {
            shownChecked = optionsDialog(d).CheckBox2->isChecked();
            return int(QDialog::Rejected);
        };
        form->All1->trigger();
        EXPECT_FALSE(shownChecked);
        // Settings are not saved on exit, so neither the mark set below nor the N16 change reaches
        // main.ini.
        EXPECT_FALSE(form->saveSettingsOnExit());
        entry(*form, 7) = Selected;
        ASSERT_TRUE(closeWindow(*form));
    }
    EXPECT_EQ(folder.read(QStringLiteral("main.ini")), ini);
}

TEST(TypicalRequest, OpenForecastGenerateAllAndClose)
{
    ProgramFolder folder;
    folder.write(QStringLiteral("mine.pln"), kPlan310);
    RecordingInteraction ui;
    auto form = startProgram(ui);

    ui.openFiles = {folder.path(QStringLiteral("mine.pln"))};
    // N2 opens the file queued in ui.openFiles, which loads a 3 from 10 plan.
    form->N2->trigger(); // File, Open
    ASSERT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - mine.pln"));
    ASSERT_EQ(form->K(), 3);
    ASSERT_EQ(form->N(), 10);

    ui.onDialog = [&](QDialog &d) {
        TOptions_OKBottomDlg3 &dlg = optionsDialog(d);
        dlg.RadioButton2->setChecked(true); // Less
        dlg.OKBtn->click();
        return dlg.result();
    };
    // Statistics2 opens the Options dialog, where Less is chosen and confirmed.
    form->Statistics2->trigger();
    form->Button14->click(); // Prognoz
    EXPECT_EQ(ui.messages, QStringList{form->lng(54) + QStringLiteral("\r\n") + form->lng(55)});
    EXPECT_EQ(form->Memo2->text(), QStringLiteral("1,2"));
    EXPECT_TRUE(form->RadioButton1->isChecked());

    form->Button2->click(); // Generate all keeps the proposal and completes it
    // Generate all keeps 1 and 2, adds one more number to reach three, and eliminates 7 to 10 as
    // Less proposed.
    EXPECT_EQ(form->boardState.count(Selected), 3);
    EXPECT_EQ(entry(*form, 1), Selected);
    EXPECT_EQ(entry(*form, 2), Selected);
    for (int n = 7; n <= 10; ++n)
        EXPECT_EQ(entry(*form, n), Eliminated) << n;
    // Copied to compare with the board read back from main.ini.
    const BoardState board = form->boardState;

    ASSERT_TRUE(closeWindow(*form));
    // Closing leaves the plan file byte for byte as it was.
    EXPECT_EQ(folder.read(QStringLiteral("mine.pln")), kPlan310);
    const LineList ini = splitLines(folder.read(QStringLiteral("main.ini")));
    const SettingsParse settings = parseSettings(ini);
    ASSERT_TRUE(settings.ok) << settings.error.toStdString();
    EXPECT_TRUE(checkLineMatches(ini));
    // main.ini keeps save marks on, names the open plan and holds the board as it was at close.
    EXPECT_TRUE(settings.data.saveMarks);
    EXPECT_EQ(settings.data.planName, QByteArray("mine.pln"));
    EXPECT_EQ(settings.data.board, board);
}
