// The user's work survives: a refused number typed into the table, a full disk at close, a plan saved
// under the first-run marker's name, a plan that fails to load at start, and actions that would empty
// a changed table.
#include "app/main_window.h"
#include "app/new_lottery_dialog.h"
#include "app/settings_file.h"
#include "board/board_widget.h"
#include "gui_support.h"
#include "lang/language_lines.h"
#include "results/results_model.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Choice = Interaction::Choice;

// Builds main.ini text with marks saving on, the given plan name and a single board cell set to 1,
// joined into the settings file's line form, so a start can point at a missing or broken plan
// while a known mark is checked afterwards.
QByteArray settingsWithMark(const QByteArray &planName, int column, int row)
{
    SettingsData d;
    d.saveMarks = true;
    d.planName = planName;
    d.board(column, row) = 1;
    return joinLines(composeSettings(d));
}

} // namespace

// ---------------------------------------------------------------- typing a refused number

struct RefusedKeys {
    const char *keys;
    const char *answer; // how the user closes the box
};

// Runs against the real window and real message box, so the box must be closed the way a user
// would close it before the program can go on.
TEST(ResultsEditor, ARefusedNumberShowsItsMessageAndTheProgramGoesOn)
{
    // Each case pairs a refused entry with one way of closing the box: "0" and "77" are numbers
    // the cell refuses, "x" is no number, and the box is closed by Return, Escape, Space on its
    // first button or a mouse click on it.
    const RefusedKeys cases[] = {{"0", "Return"}, {"77", "Escape"}, {"x", "Space"}, {"0", "click"},
                                 {"x", "Return"}, {"77", "click"}};
    for (const RefusedKeys &c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " answered with " + c.answer);
        // Each case gets its own folder without 1.pln, so one case leaves nothing behind for the
        // next.
        ProgramFolder folder;
        folder.remove(QStringLiteral("1.pln"));
        RealWindow w;
        TForm1 &form = *w.form;
        QString shown;
        const QString answer = QString::fromLatin1(c.answer);
        // The handler answers the next modal window that opens, which it takes to be a
        // QMessageBox; the box's text is written to shown so the test can compare it after the box
        // is gone.
        answerNextModal(
            [answer](QWidget &box) {
                auto &mb = static_cast<QMessageBox &>(box);
                if (answer == QStringLiteral("click"))
                    QTest::mouseClick(mb.buttons().constFirst(), Qt::LeftButton);
                else if (answer == QStringLiteral("Space"))
                    QTest::keyClick(mb.buttons().constFirst(), Qt::Key_Space);
                else
                    QTest::keyClick(&mb, answer == QStringLiteral("Return") ? Qt::Key_Return : Qt::Key_Escape);
            },
            &shown);
        typeIntoCell(form, 2, 3, QString::fromLatin1(c.keys));
        // The typing opens the box; if the handler never runs, the case stops here rather than
        // checking a cell that was never refused.
        ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty(); }));
        settle();
        // The two refusals differ: text that is no number stays in the cell as typed and shows the
        // conversion message, while an out-of-range number empties the cell and shows the language
        // line.
        if (QByteArray(c.keys) == "x") {
            EXPECT_EQ(shown, QStringLiteral("'x' is not a valid integer value"));
            EXPECT_EQ(form.results.cell(2, 3), QByteArray("x"));
        } else {
            EXPECT_EQ(shown, form.lng(kLineResultOutOfRange));
            EXPECT_TRUE(form.results.cell(2, 3).isEmpty());
        }
        // However the box was closed, no modal window may stay open, or the next typing would be
        // blocked.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The table still takes input.
        typeIntoCell(form, 3, 3, QStringLiteral("5"));
        EXPECT_EQ(form.results.cell(3, 3), QByteArray("5"));
    }
}

// Esc ends an edit with what the cell held when the edit began; Enter keeps what was typed.
TEST(ResultsEditor, EscBringsBackTheCellsNumberAndEnterKeepsTheTypedOne)
{
    // Each row gives the cell's text before the edit, the keys typed, what the cell holds right
    // after and whether a message appears; for example "77" over "36" leaves the cell empty with
    // one message.
    const struct {
        const char *name;
        QByteArray before; // the cell's text when the edit begins
        const char *keys;
        QByteArray typed;  // the cell after the keys (a refused number empties it)
        bool message;
    } cases[] = {
        {"a refused number over 36", "36", "77", "", true},
        {"a number over 3", "3", "9", "9", false},
        {"a number into an empty cell", "", "5", "5", false},
        {"a text that is no number over 12", "12", "x", "x", true},
    };
    // Every case is run twice, once ending the edit with Esc and once with Return.
    for (const auto &c : cases) {
        for (const Qt::Key end : {Qt::Key_Escape, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(c.name) + (end == Qt::Key_Escape ? ", Esc" : ", Enter"));
            ProgramFolder folder;
            folder.remove(QStringLiteral("1.pln"));
            // RecordingInteraction stands in for the user, so messages are counted in ui.messages
            // instead of a real box opening.
            RecordingInteraction ui;
            auto form = startProgram(ui);
            // The spin boxes get the same values as in the real-box test below, so both tests
            // refuse and accept under the same settings.
            form->SpinEdit2->setValue(49);
            form->SpinEdit1->setValue(6);
            // Row 3 holds the cell alone, so a refused number leaves the row without its draw number.
            form->resultsModel->changeTable([&](ResultsTable &t) { t.setCell(2, 3, c.before); });
            typeIntoCell(*form, 2, 3, QString::fromLatin1(c.keys));
            EXPECT_EQ(form->results.cell(2, 3), c.typed);
            EXPECT_EQ(ui.messages.size(), c.message ? 1 : 0);
            const QModelIndex index = form->resultsModel->cellIndex(2, 3);
            // The editor must still be open after the keys; a null here means the refusal ended
            // the edit instead of leaving it running.
            auto *editor = qobject_cast<QLineEdit *>(form->StringGrid2->indexWidget(index));
            ASSERT_NE(editor, nullptr);
            QTest::keyClick(editor, end);
            settle();
            EXPECT_EQ(form->StringGrid2->indexWidget(index), nullptr); // the edit is over
            // Esc brings back the text from before the edit and Return keeps the typed text; for
            // "77" over "36", Esc gives "36" and Return gives the empty cell.
            const QByteArray kept = end == Qt::Key_Escape ? c.before : c.typed;
            EXPECT_EQ(form->results.cell(2, 3), kept);
            // The view must show the same text as the table, so a restored number is not only in
            // the data.
            EXPECT_EQ(form->StringGrid2->model()->data(index).toString(), QString::fromLatin1(kept));
            // The labels are checked only when Esc restores a number, since an empty row 3 would
            // have nothing to label.
            if (end == Qt::Key_Escape && !c.before.isEmpty()) {
                // The cell is labelled as for any number in it.
                EXPECT_EQ(form->results.cell(2, 0), QByteArray("2"));
                EXPECT_EQ(form->results.cell(0, 3), QByteArray("3"));
            }
            // The next edit starts from what the cell now holds.
            typeIntoCell(*form, 2, 3, QStringLiteral("8"));
            QTest::keyClick(form->StringGrid2->indexWidget(index), Qt::Key_Escape);
            settle();
            EXPECT_EQ(form->results.cell(2, 3), kept);
        }
    }
}

// With the real box, the cell's edit must survive the box: after it closes, the editor is still
// open and Esc restores the "36" the cell held before.
TEST(ResultsEditor, AfterTheRealMessageBoxTheEditGoesOnAndEscBringsTheNumberBack)
{
    for (const char *answer : {"Return", "click"}) {
        SCOPED_TRACE(answer);
        ProgramFolder folder;
        folder.remove(QStringLiteral("1.pln"));
        RealWindow w;
        TForm1 &form = *w.form;
        form.SpinEdit2->setValue(49);
        form.SpinEdit1->setValue(6);
        // Row 3 holds a number in column 1 as well, so emptying column 2 does not leave the row
        // without any number.
        form.resultsModel->changeTable([](ResultsTable &t) {
            t.setCell(1, 3, "5");
            t.setCell(2, 3, "36");
        });
        // The window is made active before typing, so focus can return to the editor after the
        // box.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QString shown;
        const bool click = QByteArray(answer) == "click";
        answerNextModal(
            [click](QWidget &box) {
                auto &mb = static_cast<QMessageBox &>(box);
                if (click)
                    QTest::mouseClick(mb.buttons().constFirst(), Qt::LeftButton);
                else
                    QTest::keyClick(&mb, Qt::Key_Return);
            },
            &shown);
        typeIntoCell(form, 2, 3, QStringLiteral("77"));
        // The wait needs both the box's text and no modal window left, since the text can arrive
        // before the box has closed.
        ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty() && QApplication::activeModalWidget() == nullptr; }));
        settle();
        EXPECT_EQ(shown, form.lng(kLineResultOutOfRange));
        EXPECT_TRUE(form.results.cell(2, 3).isEmpty());
        // The box is gone and the edit goes on: the cell's editor has the keyboard again.
        const QModelIndex index = form.resultsModel->cellIndex(2, 3);
        QWidget *editor = form.StringGrid2->indexWidget(index);
        ASSERT_NE(editor, nullptr);
        // The desktop hands the keyboard back to the window the box belonged to (the offscreen platform
        // leaves that to the test).
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Esc is sent only once the editor has the keyboard; sent earlier it would reach another
        // widget and the cell would stay empty.
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == editor; }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(form.results.cell(2, 3), QByteArray("36"));
        EXPECT_EQ(form.StringGrid2->indexWidget(index), nullptr);
    }
}

// ---------------------------------------------------------------- a full disk at close

TEST(FullDiskAtClose, BothFilesKeepTheirBytesAndTheUserIsAsked)
{
    // Each pass answers both close questions the same way: false stays open, true closes anyway.
    for (bool closeAnyway : {false, true}) {
        SCOPED_TRACE(closeAnyway ? "close anyway" : "stay");
        ProgramFolder folder;
        folder.remove(QStringLiteral("1.pln"));
        // The plan and settings bytes are read before the program starts, to prove later that a
        // failed write did not damage them.
        startWith(folder, "my.pln", planWithDraws(5));
        const QByteArray plan = folder.read(QStringLiteral("my.pln"));
        const QByteArray ini = folder.read(QStringLiteral("main.ini"));
        RecordingInteraction ui;
        auto form = startProgram(ui);
        // A mark followed by Button10Click changes the table, so closing has something to write.
        form->boardState(0, 0) = 1;
        form->Button10Click();
        // Up to two answers are queued, one for the plan's question and one for the settings
        // file's question.
        ui.answers = {closeAnyway, closeAnyway};
        bool closed = false;
        {
            // The size limit lives only for the close, so the reads that follow are not bound by
            // it.
            const FileSizeLimit disk(64);
            closed = closeWindow(*form);
        }
        // Answering "stay" must keep the window open; answering "close anyway" lets it close.
        EXPECT_EQ(closed, closeAnyway);
        // Both files must hold their earlier bytes exactly, whichever answer was given.
        EXPECT_EQ(folder.read(QStringLiteral("my.pln")), plan);
        EXPECT_EQ(folder.read(QStringLiteral("main.ini")), ini);
        ASSERT_FALSE(ui.questions.isEmpty());
        EXPECT_TRUE(ui.questions[0].contains(QStringLiteral("my.pln"))) << ui.questions[0].toStdString();
        // The question about main.ini is asked only after the user chose to close anyway at the
        // plan's question.
        if (closeAnyway) {
            ASSERT_EQ(ui.questions.size(), 2);
            EXPECT_TRUE(ui.questions[1].contains(QStringLiteral("main.ini")));
        }
    }
}

// ---------------------------------------------------------------- the first-run marker's name

TEST(FirstRunMarker, SaveRefusesItsNameInTheProgramFolder)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // The save dialog's answer points at 1.pln inside the program folder, the first-run marker's
    // name.
    ui.saveFiles = {folder.path(QStringLiteral("1.pln"))};
    form->Button12oClick();
    EXPECT_EQ(ui.messages, QStringList{form->lng(kLineMarkerNameTaken)});
    EXPECT_FALSE(folder.exists(QStringLiteral("1.pln")));
    // The title still names the earlier plan, so the refused save did not switch to the marker's
    // name.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - lotto.pln"));
}

// When 1.pln is the current plan, start-up must treat it as a plan: no message, no pending first
// run, and closing leaves its bytes alone.
TEST(FirstRunMarker, APlanOfThatNameThatIsCurrentIsNotDeleted)
{
    ProgramFolder folder;
    startWith(folder, "1.pln", planWithDraws(3));
    const QByteArray plan = folder.read(QStringLiteral("1.pln"));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(form->FirstRunPending);
    EXPECT_EQ(form->results.cell(1, 3), QByteArray("1"));
    ASSERT_TRUE(closeWindow(*form));
    EXPECT_EQ(folder.read(QStringLiteral("1.pln")), plan);
}

// ---------------------------------------------------------------- a plan that fails to load at start

TEST(StartWithABadPlan, GoesOnWithAnEmptyTableAndLoadsTheFileOnceItIsBack)
{
    // An empty content means the file is not written at all; the other case swaps the line holding
    // 49 for a word.
    const struct {
        const char *name;
        QByteArray content; // empty: the file is missing
    } cases[] = {
        {"missing", QByteArray()},
        {"last line not a number", QByteArray(planWithDraws(3)).replace("\r\n49\r\n", "\r\nforty\r\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        // The settings name my.pln and carry one mark at column 2, row 1, which must survive the
        // failed load.
        folder.write(QStringLiteral("main.ini"), settingsWithMark("my.pln", 2, 1));
        if (!c.content.isEmpty())
            folder.write(QStringLiteral("my.pln"), c.content);
        RecordingInteraction ui;
        auto form = startProgram(ui);
        // Exactly one message appears; it names the plan and ends with the line saying the program
        // starts with an empty table.
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("my.pln")));
        EXPECT_TRUE(ui.messages[0].endsWith(form->lng(kLinePlanStartsEmpty).arg(QStringLiteral("my.pln"))))
            << ui.messages[0].toStdString();
        // The rest of the start-up ran: marks, status texts, marker.
        EXPECT_EQ(form->boardState(2, 1), 1);
        EXPECT_EQ(form->Panel6->text(), form->Label7 + QStringLiteral(" 1"));
        EXPECT_FALSE(folder.exists(QStringLiteral("1.pln")));
        EXPECT_TRUE(form->results.cell(1, 1).isEmpty());
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - my.pln"));

        // The pending first run is cleared by hand and a new mark is set at column 3, row 1, so
        // the close saves this run's marks.
        form->FirstRunPending = false;
        form->boardState(3, 1) = 1; // a mark of this run
        ASSERT_TRUE(closeWindow(*form));
        // A failed load leaves the table unchanged, so closing asks no save question and cannot
        // overwrite the plan with an empty table.
        EXPECT_TRUE(ui.choiceQuestions.isEmpty()); // the table did not change: nothing to ask
        const LineList ini = splitLines(folder.read(QStringLiteral("main.ini")));
        EXPECT_EQ(ini[1], QByteArray("my.pln"));
        EXPECT_EQ(ini[2 + 10 * 1 + 3], QByteArray("1"));
        EXPECT_TRUE(checkLineMatches(ini));
        // A missing plan is not created at close, and a broken one keeps its bytes.
        if (c.content.isEmpty())
            EXPECT_FALSE(folder.exists(QStringLiteral("my.pln")));
        else
            EXPECT_EQ(folder.read(QStringLiteral("my.pln")), c.content);

        // Fixed, the file loads at the next start.
        folder.write(QStringLiteral("my.pln"), planWithDraws(3));
        RecordingInteraction again;
        auto second = startProgram(again);
        EXPECT_TRUE(again.messages.isEmpty());
        EXPECT_EQ(second->results.cell(1, 3), QByteArray("1"));
        EXPECT_EQ(second->boardState(3, 1), 1);
    }
}

// ---------------------------------------------------------------- new work on a protected plan

TEST(ProtectedPlan, NewWorkIsNotDroppedAtCloseWithoutAQuestion)
{
    // bad.pln fails to load, so its own bytes are kept; new work must then be saved under another
    // name, and each of the three choices is tried.
    for (Choice choice : {Choice::Cancel, Choice::Discard, Choice::Save}) {
        SCOPED_TRACE(int(choice));
        ProgramFolder folder;
        folder.remove(QStringLiteral("1.pln"));
        const QByteArray bad = QByteArray(planWithDraws(3)).replace("\r\n49\r\n", "\r\nforty\r\n");
        startWith(folder, "bad.pln", bad);
        RecordingInteraction ui;
        auto form = startProgram(ui);
        form->boardState(0, 0) = 1;
        form->Button10Click();
        ui.choices = {choice};
        ui.saveFiles = {folder.path(QStringLiteral("kept.pln"))};
        // Only Cancel keeps the window open.
        EXPECT_EQ(closeWindow(*form), choice != Choice::Cancel);
        ASSERT_EQ(ui.choiceQuestions.size(), 1);
        EXPECT_EQ(ui.choiceQuestions[0], form->lng(kLineSaveProtectedAs).arg(QStringLiteral("bad.pln")));
        // bad.pln is never overwritten, whatever the user chose.
        EXPECT_EQ(folder.read(QStringLiteral("bad.pln")), bad);
        if (choice == Choice::Save) {
            // Save writes the new draw into kept.pln and makes it the plan named in main.ini; the
            // other choices create no file.
            EXPECT_TRUE(folder.read(QStringLiteral("kept.pln")).contains("\r\na1,a1,"));
            EXPECT_EQ(splitLines(folder.read(QStringLiteral("main.ini")))[1], QByteArray("kept.pln"));
        } else {
            EXPECT_FALSE(folder.exists(QStringLiteral("kept.pln")));
        }
    }
}

// ---------------------------------------------------------------- actions that empty a changed table

struct EmptyingAction {
    // run starts the action through the form's own handlers, and ran reports afterwards whether
    // the action went ahead.
    const char *name;
    std::function<void(TForm1 &, RecordingInteraction &, ProgramFolder &)> run;
    std::function<bool(TForm1 &, RecordingInteraction &)> ran; // the action took place
};

// Every action is tried with each of the three choices, and each time exactly one question must be
// asked.
TEST(ChangedTable, EveryActionThatEmptiesItAsksOnce)
{
    const EmptyingAction actions[] = {
        {"New",
         [](TForm1 &f, RecordingInteraction &ui, ProgramFolder &) {
             // The New Lottery dialog is confirmed with its OK button, and its result is returned
             // as the dialog's answer.
             ui.onDialog = [](QDialog &d) {
                 dynamic_cast<TOKBottomDlg2 &>(d).OKBtn->click();
                 return d.result();
             };
             f.New1Click();
         },
         [](TForm1 &f, RecordingInteraction &) { return f.windowTitle().endsWith(QStringLiteral("NoName.pln")); }},
        {"Open",
         [](TForm1 &f, RecordingInteraction &ui, ProgramFolder &folder) {
             folder.write(QStringLiteral("other.pln"), planWithDraws(1));
             ui.openFiles = {folder.path(QStringLiteral("other.pln"))};
             f.Button11oClick();
         },
         [](TForm1 &f, RecordingInteraction &) { return f.windowTitle().endsWith(QStringLiteral("other.pln")); }},
        {"Import",
         [](TForm1 &f, RecordingInteraction &, ProgramFolder &) { f.Import1Click(); },
         [](TForm1 &, RecordingInteraction &ui) { return !ui.dialogsShown.isEmpty(); }},
        {"Clear",
         [](TForm1 &f, RecordingInteraction &, ProgramFolder &) { f.Button9->click(); },
         [](TForm1 &f, RecordingInteraction &) { return f.windowTitle().endsWith(QStringLiteral("NoName.pln")); }},
    };
    for (const EmptyingAction &a : actions) {
        for (Choice choice : {Choice::Cancel, Choice::Discard, Choice::Save}) {
            SCOPED_TRACE(std::string(a.name) + " " + std::to_string(int(choice)));
            ProgramFolder folder;
            folder.remove(QStringLiteral("1.pln"));
            startWith(folder, "my.pln", planWithDraws(3));
            const QByteArray plan = folder.read(QStringLiteral("my.pln"));
            RecordingInteraction ui;
            auto form = startProgram(ui);
            // Nothing changed yet: no question.
            EXPECT_FALSE(form->ResultsChanged);
            // A forecast must leave ResultsChanged false; otherwise the actions below would ask
            // even without a change.
            form->Button14Click(); // a forecast is no change to the table
            EXPECT_FALSE(form->ResultsChanged);

            // Typing 7 into column 1, row 4 is the change that every action must ask about.
            typeIntoCell(*form, 1, 4, QStringLiteral("7"));
            ui.choices = {choice};
            ui.dialogsShown.clear();
            a.run(*form, ui, folder);
            // The question names the current plan, and it is asked exactly once per action.
            EXPECT_EQ(ui.choiceQuestions, QStringList{form->lng(kLineSaveChanges).arg(QStringLiteral("my.pln"))});
            EXPECT_EQ(a.ran(*form, ui), choice != Choice::Cancel);
            if (choice == Choice::Cancel)
                EXPECT_EQ(form->results.cell(1, 4), QByteArray("7"));
            // Only Save rewrites my.pln with the typed number; Cancel and Discard leave its bytes
            // as they were.
            if (choice == Choice::Save)
                EXPECT_TRUE(folder.read(QStringLiteral("my.pln")).contains("\r\na4,a7,zz,")) << a.name;
            else
                EXPECT_EQ(folder.read(QStringLiteral("my.pln")), plan);
        }
    }
}

// With the real box, clicking Discard must let Clear go ahead, emptying the table and renaming the
// plan to NoName.pln.
TEST(ChangedTable, TheRealQuestionAnsweredDiscardClearsTheTable)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    startWith(folder, "my.pln", planWithDraws(3));
    RealWindow w;
    TForm1 &form = *w.form;
    form.boardState(0, 0) = 1;
    form.Button10Click();
    QString shown;
    answerNextModal(
        [](QWidget &box) {
            auto &mb = static_cast<QMessageBox &>(box);
            mb.button(QMessageBox::Discard)->click();
        },
        &shown);
    form.Button9->click();
    EXPECT_EQ(shown, form.lng(kLineSaveChanges).arg(QStringLiteral("my.pln")));
    EXPECT_TRUE(form.results.cell(1, 4).isEmpty());
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral("NoName.pln")));
}

// ---------------------------------------------------------------- every modal path, for real

struct ModalPath {
    const char *name;
    std::function<void(TForm1 &)> open;
    std::function<void(QWidget &)> answer;
};

// Escape is the shared answer for the windows that close on it.
void pressEscape(QWidget &w)
{
    QTest::keyClick(&w, Qt::Key_Escape);
}

// One real window goes through every path in turn, so each modal must close and leave the window
// visible and free of modals for the next one.
TEST(RealModals, EveryWindowThatWaitsForTheUserOpensAndClosesCleanly)
{
    const ModalPath paths[] = {
        {"Exit question answered No", [](TForm1 &f) { f.N4Click(); },
         [](QWidget &w) { static_cast<QMessageBox &>(w).button(QMessageBox::No)->click(); }},
        {"New Lottery", [](TForm1 &f) { f.New1Click(); }, pressEscape},
        {"Open dialog", [](TForm1 &f) { f.Button11oClick(); }, pressEscape},
        {"Save dialog", [](TForm1 &f) { f.Button12oClick(); }, pressEscape},
        {"Import", [](TForm1 &f) { f.Import1Click(); }, pressEscape},
        {"Options", [](TForm1 &f) { f.All1Click(); }, pressEscape},
        {"About", [](TForm1 &f) { f.N15Click(); }, pressEscape},
        {"Help notice", [](TForm1 &f) { f.N14Click(); }, pressEscape},
        {"Print dialog", [](TForm1 &f) { f.SpeedButton7Click(); }, pressEscape},
        {"Partner links", [](TForm1 &f) { f.Panel3Click(); }, pressEscape},
        {"Agreement, OK", [](TForm1 &f) { f.Licenze1Click(); },
         [](QWidget &w) { QTest::keyClick(&w, Qt::Key_Return); }},
        {"Board limit message", [](TForm1 &f) {
             // K numbers selected, then a press on one more.
             f.boardState.clear();
             // The board is filled row by row, l.size cells wide, with K() marks; the click then
             // lands in the middle of the next free cell, each cell being l.cell + 1 wide.
             const BoardLayout l = f.boardLayout();
             for (int n = 0; n < f.K(); ++n)
                 f.boardState(n % l.size, n / l.size) = 1;
             // The board is redrawn before the click, so the shown state matches boardState.
             f.FormPaint();
             const int n = f.K(), step = l.cell + 1;
             QTest::mouseClick(f.StringGrid1, Qt::LeftButton, Qt::NoModifier,
                               QPoint((n % l.size) * step + step / 2, (n / l.size) * step + step / 2));
             settle();
         },
         pressEscape},
    };
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    RealWindow w;
    TForm1 &form = *w.form;
    for (const ModalPath &p : paths) {
        SCOPED_TRACE(p.name);
        bool answered = false;
        // The flag records that this path's modal window really opened and was answered, rather
        // than the path returning without one.
        answerNextModal([&](QWidget &modal) {
            answered = true;
            p.answer(modal);
        });
        p.open(form);
        EXPECT_TRUE(waitUntil([&] { return answered; }));
        settle();
        // After each answer no modal window may remain, or the next path's modal would not be the
        // one the handler answers.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(form.isVisible());
    }
}
