// Undo and redo in the running program: each kind of change of the marks and of the results table, the
// changed-table state, a new history, the Edit menu's texts in both languages and the keys.
#include "app/line_buffer.h"
#include "app/main_window.h"
#include "app/new_lottery_dialog.h"
#include "app/plan_file.h"
#include "app/settings_file.h"
#include "app/undo_history_qt.h"
#include "board/board_widget.h"
#include "gui_support.h"
#include "history/history_window.h"
#include "history/mini_board_widget.h"
#include "lang/language_lines.h"
#include "lang/menu_accelerators.h"
#include "results/import_dialog.h"
#include "results/results_model.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {
// The board as the user sees it: the marks, both lists and the three counters.
struct BoardView {
    // The defaulted == compares every field, so two views are equal only when the marks, both
    // lists and all three counters agree.
    BoardState marks;
    QString selected, eliminated, selectedCount, remaining, eliminatedCount;
    friend bool operator==(const BoardView &, const BoardView &) = default;
};
BoardView viewOf(const TForm1 &f)
{
    return {f.boardState, f.Memo2->text(), f.Memo3, f.Panel6->text(), f.Panel7->text(), f.Panel8->text()};
}
// gtest uses this to print a failed comparison of views; it shows the two lists and the three
// counters but not the marks.
std::ostream &operator<<(std::ostream &os, const BoardView &v)
{
    return os << "[" << v.selected.toStdString() << "] [" << v.eliminated.toStdString() << "] "
              << v.selectedCount.toStdString() << " / " << v.remaining.toStdString() << " / "
              << v.eliminatedCount.toStdString();
}

// Clicks the middle of cell n, counting cells row by row from 1, with each cell taking l.cell + 1
// pixels. With l.size 7 and l.cell 20, n = 16 is column 1, row 2 and step 21, so the click lands
// at (31, 52).
void pressNumber(TForm1 &form, int n, Qt::MouseButton button = Qt::LeftButton)
{
    const BoardLayout l = form.boardLayout();
    const int step = l.cell + 1;
    QTest::mouseClick(form.StringGrid1, button, Qt::NoModifier,
                      QPoint(((n - 1) % l.size) * step + step / 2, ((n - 1) / l.size) * step + step / 2));
}

// Menu texts are compared without their accelerator marker, so no check depends on which letter
// carries it.
QString shown(const QAction *item)
{
    return withoutAccelerator(item->text());
}

// What the Undo item says for a step named by language line `line`.
QString undoText(const TForm1 &f, int line)
{
    // The prefix loses its accelerator, while the step's own language line is used as it stands,
    // joined to it by one space.
    return withoutAccelerator(f.lng(kLineUndoPrefix)) + QLatin1Char(' ') + f.lng(line);
}

QUndoStack &stack(TForm1 &f)
{
    return f.undoHistory->stack();
}

// Twenty draws of 6 from 49 straight into the table, as a plan would bring them.
void fillDraws(TForm1 &f)
{
    // In each row r the six numbers (r*7 + c*5) % 49 + 1 differ, since c*5 for c from 1 to 6 runs
    // from 5 to 30. Row 1 holds 13, 18, 23, 28, 33 and 38.
    f.resultsModel->changeTable([](ResultsTable &t) {
        for (int r = 1; r <= 20; ++r)
            for (int c = 1; c <= 6; ++c)
                t.setCell(c, r, QByteArray::number((r * 7 + c * 5) % 49 + 1));
    });
}

QList<QByteArray> rowOf(const TForm1 &f, int row)
{
    QList<QByteArray> cells;
    // Column 0 holds the row's number label, as the checks below show.
    for (int c = 0; c < f.results.columnCount(); ++c)
        cells.append(f.results.cell(c, row));
    return cells;
}

// Runs File, Import on `file` with K and N; the dialog is confirmed with OK.
void importFile(TForm1 &f, RecordingInteraction &ui, const QString &file, int k, int n)
{
    ui.openFiles = {file};
    ui.onDialog = [&](QDialog &d) {
        auto &dlg = *qobject_cast<TImportOKBottomDlg3 *>(&d);
        // N is set to 99 before K is set, and only then to n, so K is always set while N is at 99.
        dlg.SpinEdit2->setValue(99);
        dlg.SpinEdit1->setValue(k);
        dlg.SpinEdit2->setValue(n);
        dlg.CheckBox1->setChecked(false);
        dlg.CheckBox2->setChecked(false);
        dlg.Button1->click();
        // The OK button must be enabled before it is clicked; if it is not, Label2's text is
        // printed.
        EXPECT_TRUE(dlg.OKBtn->isEnabled()) << dlg.Label2->text().toStdString();
        dlg.OKBtn->click();
        return dlg.result();
    };
    f.Import1->trigger();
    // The handler refers to this function's parameters, so it is cleared before they go out of
    // scope.
    ui.onDialog = nullptr;
}

// The program started on a plan of its own holding `draws` draws of 6 from 49.
struct PlanProgram {
    explicit PlanProgram(int draws = 30)
    {
        // The plan file is put into the folder before the program starts, so the start loads it.
        startWith(folder, "draws.pln", planWithDraws(draws));
        form = startProgram(ui);
    }
    // Members are destroyed in reverse order, so form goes before the ui and the folder it was
    // started with.
    ProgramFolder folder;
    RecordingInteraction ui;
    std::unique_ptr<TForm1> form;
};
} // namespace

// ---------------------------------------------------------------- the board

TEST(UndoMarks, EveryKindOfChangeIsOneStepThatComesBackWithItsStatusTexts)
{
    struct Case {
        const char *what;
        int name;
        std::function<void(TForm1 &)> prepare, change;
    };
    // Left clicks on 3, 12 and 40 and right clicks on 7 and 17, so that most cases have marks of
    // both buttons to change.
    const auto marks = [](TForm1 &f) {
        for (int n : {3, 12, 40})
            pressNumber(f, n);
        for (int n : {7, 17})
            pressNumber(f, n, Qt::RightButton);
    };
    const Case cases[] = {
        {"left click", kLineUndoMarking, marks, [](TForm1 &f) { pressNumber(f, 25); }},
        {"right click on a selected number", kLineUndoMarking, marks,
         [](TForm1 &f) { pressNumber(f, 12, Qt::RightButton); }},
        {"Space on the board", kLineUndoMarking, marks,
         [](TForm1 &f) {
             f.StringGrid1->setFocus();
             f.StringGrid1->setCurrentCell(1, 2); // number 16
             QTest::keyClick(f.StringGrid1, Qt::Key_Space);
         }},
        {"Generate all", kLineUndoGeneration, marks, [](TForm1 &f) { f.Button2->click(); }},
        {"Generate one", kLineUndoGeneration, marks, [](TForm1 &f) { f.Button3->click(); }},
        {"eliminate by digit", kLineUndoGeneration, marks,
         [](TForm1 &f) {
             f.CheckBoxMinus[9]->setChecked(true);
             f.Button4->click();
         }},
        {"select by digit", kLineUndoGeneration, marks,
         [](TForm1 &f) {
             f.CheckBoxPlus[8]->setChecked(true);
             f.Button6->click();
         }},
        {"personal numbers", kLineUndoGeneration, marks,
         [](TForm1 &f) {
             f.Edit1->setText(QStringLiteral("Иванов"));
             f.Edit2->setText(QStringLiteral("Иван"));
             f.Button8->click();
         }},
        {"forecast", kLineUndoForecast,
         [&](TForm1 &f) {
             // The forecast case is the only one that also fills the table with draws before its
             // change.
             marks(f);
             fillDraws(f);
         },
         [](TForm1 &f) { f.Button14->click(); }},
        {"Clear all", kLineUndoClearMarks, marks, [](TForm1 &f) { f.SpeedButton1->click(); }},
        {"Edit, Clear selected", kLineUndoClearMarks, marks, [](TForm1 &f) { f.Clearselected1->trigger(); }},
        {"Clear eliminated", kLineUndoClearMarks, marks, [](TForm1 &f) { f.SpeedButton3->click(); }},
        {"Reset of the digit filter", kLineUndoClearMarks, marks, [](TForm1 &f) { f.Button5->click(); }},
        {"paste", kLineUndoPasteMarks,
         [&](TForm1 &f) {
             // The board is copied, cleared and given a different mark, so the paste does change
             // what is shown.
             marks(f);
             f.SpeedButton4->click(); // copy all
             f.SpeedButton1->click();
             pressNumber(f, 30);
         },
         [](TForm1 &f) { f.SpeedButton8->click(); }},
    };
    // Each case runs on a fresh program, so steps from one case cannot carry over into the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Board649 b;
        TForm1 &f = *b.form;
        c.prepare(f);
        // Steps are counted after the prepare step, so only the change itself must add exactly
        // one.
        const int steps = stack(f).count();
        const BoardView before = viewOf(f);
        c.change(f);
        const BoardView after = viewOf(f);
        // A change that left the view as it was would pass the undo checks trivially, so the view
        // must first differ.
        ASSERT_NE(after, before);
        EXPECT_EQ(stack(f).count(), steps + 1);
        EXPECT_EQ(shown(f.Undo1), undoText(f, c.name));
        f.Undo1->trigger();
        EXPECT_EQ(viewOf(f), before);
        f.Redo1->trigger();
        EXPECT_EQ(viewOf(f), after);
        // No message may appear, which means none of the changes was refused.
        EXPECT_TRUE(b.ui.messages.isEmpty()) << b.ui.messages.join(QLatin1Char('|')).toStdString();
    }
}

TEST(UndoMarks, ACommandThatChangesNoMarkLeavesNoStep)
{
    Board649 b;
    TForm1 &f = *b.form;
    for (int n = 1; n <= 6; ++n)
        pressNumber(f, n);
    f.RadioButton1->setChecked(true); // the generators keep the marks
    const int steps = stack(f).count();
    pressNumber(f, 7);                    // a seventh selection is refused
    pressNumber(f, 20, Qt::MiddleButton); // the middle button marks nothing
    f.Button3->click();                   // "Generate one" with K numbers selected refuses too
    settle();
    // Three attempts give two messages and no new step. The Undo item still names the marking made
    // by the sixth selection.
    EXPECT_EQ(b.ui.messages.size(), 2);
    EXPECT_EQ(stack(f).count(), steps);
    EXPECT_EQ(shown(f.Undo1), undoText(f, kLineUndoMarking));
}

TEST(UndoMarks, TheHistoryWindowsDoubleClickShowsADrawAndLeavesNoStep)
{
    Board649 b;
    TForm1 &f = *b.form;
    fillDraws(f);
    for (int n : {13, 21, 36})
        pressNumber(f, n);
    pressNumber(f, 9, Qt::RightButton);
    // Taken before the last selection, of number 1, which the Undo at the end must take back.
    const BoardView beforeLast = viewOf(f);
    pressNumber(f, 1);
    const int steps = stack(f).count();

    f.Button15->click();
    THistoryWindow &w = *f.HistoryWindow;
    w.PageControl->setCurrentIndex(2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_GT(w.BestDraws->topLevelItemCount(), 0);
    QTreeWidgetItem *item = w.BestDraws->topLevelItem(0);
    const QPoint at = w.BestDraws->visualItemRect(item).center();
    // A click and a press come before the double-click on the same point, so the view receives the
    // press events that lead up to it.
    QTest::mouseClick(w.BestDraws->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(w.BestDraws->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.BestDraws->viewport(), Qt::LeftButton, {}, at);
    ASSERT_FALSE(w.MiniBoard->draw().isEmpty());
    EXPECT_EQ(stack(f).count(), steps);

    // Back in the main window, Undo takes back the last change of the marks; the history window follows.
    f.Undo1->trigger();
    EXPECT_EQ(viewOf(f), beforeLast);
    // The history window follows the board: it shows the three selections, without 1 and without
    // the right-clicked 9.
    EXPECT_EQ(w.checkedNumbers(), (QList<int>{13, 21, 36}));
}

// ---------------------------------------------------------------- the results table

TEST(UndoTable, ATypedCellIsOneStepWithTheLabelsItChanged)
{
    PlanProgram p;
    TForm1 &f = *p.form;
    const int row = 35; // empty, past the plan's draws
    const QList<QByteArray> rowBefore = rowOf(f, row);
    const QByteArray headerBefore = f.results.cell(2, 0);
    const int steps = stack(f).count();
    // Typing "17" also writes the row's number into column 0 and may change the header row; undo
    // must restore all of them.
    typeIntoCell(f, 2, row, QStringLiteral("17"));
    EXPECT_EQ(f.results.cell(2, row), "17");
    EXPECT_EQ(f.results.cell(0, row), QByteArray::number(row));
    EXPECT_EQ(stack(f).count(), steps + 1); // two keystrokes, one step
    EXPECT_EQ(shown(f.Undo1), undoText(f, kLineUndoTyping));

    f.Undo1->trigger();
    EXPECT_EQ(rowOf(f, row), rowBefore);
    EXPECT_EQ(f.results.cell(2, 0), headerBefore);
    // Undo also returns the current row to the row that was edited.
    EXPECT_EQ(f.resultsCurrentRow(), row);
    f.Redo1->trigger();
    EXPECT_EQ(f.results.cell(2, row), "17");
    EXPECT_EQ(f.results.cell(0, row), QByteArray::number(row));

    // A new edit drops the typing that was undone, as any new change drops what could be redone.
    f.Undo1->trigger();
    // After the undo, a new edit in column 3 of the same row removes the redo of "17".
    typeIntoCell(f, 3, row, QStringLiteral("4"));
    EXPECT_FALSE(f.Redo1->isEnabled());
}

TEST(UndoTable, AnEditTakenBackWithEscLeavesNoStep)
{
    Board649 b;
    TForm1 &f = *b.form;
    pressNumber(f, 8);
    typeIntoCell(f, 3, 2, QStringLiteral("41"));
    ASSERT_EQ(shown(f.Undo1), undoText(f, kLineUndoTyping));
    // Esc in the cell's editor takes the edit back. The cell empties, the typing step goes, and
    // the marking of 8 is again the step that Undo names.
    QTest::keyClick(f.StringGrid2->indexWidget(f.resultsModel->cellIndex(3, 2)), Qt::Key_Escape);
    EXPECT_EQ(f.results.cell(3, 2), QByteArray());
    EXPECT_EQ(shown(f.Undo1), undoText(f, kLineUndoMarking));
    EXPECT_FALSE(f.ResultsChanged); // the table is as it was
}

TEST(UndoTable, AddFromTheBoardIsOneStep)
{
    // Four draws fill rows 1 to 4, so the added draw goes into row 5, with "5" as its label and
    // the six selected numbers in rising order.
    PlanProgram p(4);
    TForm1 &f = *p.form;
    for (int n : {3, 17, 25, 40, 41, 49})
        pressNumber(f, n);
    const QList<QByteArray> header = rowOf(f, 0), row5 = rowOf(f, 5);
    f.Button10->click();
    EXPECT_EQ(rowOf(f, 5), (QList<QByteArray>{"5", "3", "17", "25", "40", "41", "49"}));
    EXPECT_TRUE(f.ResultsChanged);
    EXPECT_EQ(shown(f.Undo1), undoText(f, kLineUndoAddDraw));

    // ResultsChanged turns false again because the table once more matches the plan as it was
    // loaded.
    f.Undo1->trigger();
    EXPECT_EQ(rowOf(f, 5), row5);
    EXPECT_EQ(rowOf(f, 0), header);
    EXPECT_FALSE(f.ResultsChanged); // back to the table as loaded
    f.Redo1->trigger();
    EXPECT_EQ(rowOf(f, 5), (QList<QByteArray>{"5", "3", "17", "25", "40", "41", "49"}));
    EXPECT_TRUE(f.ResultsChanged);
}

TEST(UndoTable, ClearComesBackWithItsPlan)
{
    PlanProgram p;
    TForm1 &f = *p.form;
    const QList<QByteArray> row7 = rowOf(f, 7);
    const QString title = f.windowTitle();
    const int rows = f.results.rowCount();
    f.Button9->click(); // the table as loaded: no question
    EXPECT_TRUE(p.ui.choiceQuestions.isEmpty());
    EXPECT_TRUE(f.results.isRowEmpty(7));
    // Clearing also drops the plan, so the plan name becomes NoName.pln.
    EXPECT_EQ(f.CurrentPlanName, QByteArray("NoName.pln"));
    EXPECT_EQ(shown(f.Undo1), undoText(f, kLineUndoClearTable));

    // Undo brings back the rows, the row count, the plan name and the window title together.
    f.Undo1->trigger();
    EXPECT_EQ(rowOf(f, 7), row7);
    EXPECT_EQ(f.results.rowCount(), rows);
    EXPECT_EQ(f.CurrentPlanName, QByteArray("draws.pln"));
    EXPECT_EQ(f.windowTitle(), title);
    EXPECT_FALSE(f.ResultsChanged);
    EXPECT_EQ(f.resultsModel->data(f.resultsModel->cellIndex(1, 7)).toByteArray(), row7[1]); // the view's too

    // The plan's file is its own again: the close writes the table back into it.
    f.Redo1->trigger();
    EXPECT_TRUE(f.results.isRowEmpty(7));
    f.Undo1->trigger();
    ASSERT_TRUE(closeWindow(f));
    // The close saves the table. The 30 draws in draws.pln show that the undone clear gave the
    // table back its plan.
    EXPECT_EQ(planDrawCount(p.folder.read(QStringLiteral("draws.pln"))), 30);
}

TEST(UndoTable, TheChangedStateFollowsUndoAndSaving)
{
    PlanProgram p;
    TForm1 &f = *p.form;
    EXPECT_FALSE(f.ResultsChanged);
    // Row 40 lies past the plan's 30 draws.
    typeIntoCell(f, 1, 40, QStringLiteral("8"));
    EXPECT_TRUE(f.ResultsChanged);
    f.Undo1->trigger();
    EXPECT_FALSE(f.ResultsChanged); // back to the table as loaded
    f.Redo1->trigger();
    EXPECT_TRUE(f.ResultsChanged);

    // Saved with the typed number: the file holds it, so taking it back is a change.
    p.ui.saveFiles = {p.folder.path(QStringLiteral("draws.pln"))};
    // N3 saves into the path handed over in saveFiles. From then on ResultsChanged compares
    // against the saved file, so undoing the typed 8 makes the table differ.
    f.N3->trigger();
    EXPECT_FALSE(f.ResultsChanged);
    f.Undo1->trigger();
    EXPECT_TRUE(f.ResultsChanged);
    f.Redo1->trigger();
    EXPECT_FALSE(f.ResultsChanged);
}

TEST(UndoTable, ABigImportIsMovedBackWithItsLotteryAndMarks)
{
    PlanProgram p;
    TForm1 &f = *p.form;
    QByteArray text;
    // 100000 lines of five numbers each: i % 27 + 5 runs from 5 to 31, i % 4 + 32 from 32 to 35,
    // followed by 2, 3 and 4. Every line therefore fits 5 from 35.
    for (int i = 0; i < 100'000; ++i)
        text += QByteArray::number(i % 27 + 5) + ',' + QByteArray::number(i % 4 + 32) + ",2,3,4\r\n";
    p.folder.write(QStringLiteral("big.txt"), text);
    for (int n : {3, 44})
        pressNumber(f, n);
    const BoardView marks = viewOf(f);
    // Where the table keeps its cells: an undo that copied them would put them elsewhere.
    const char *cells = f.results.cellView(1, 1).data();
    const QList<QByteArray> row3 = rowOf(f, 3);
    const int rows = f.results.rowCount();

    // The import switches K and N to 5 and 35, so undo must bring back the lottery, the marks and
    // the plan together.
    importFile(f, p.ui, p.folder.path(QStringLiteral("big.txt")), 5, 35);
    ASSERT_EQ(f.results.rowCount(), 100'020);
    ASSERT_EQ(f.N(), 35);
    EXPECT_EQ(f.K(), 5);
    EXPECT_TRUE(f.ResultsChanged);
    EXPECT_EQ(shown(f.Undo1), undoText(f, kLineUndoImport));
    const BoardView marksAfter = viewOf(f);

    f.Undo1->trigger();
    // The cells are compared as addresses, not as text.
    EXPECT_EQ(f.results.cellView(1, 1).data(), cells);
    EXPECT_EQ(f.results.rowCount(), rows);
    EXPECT_EQ(rowOf(f, 3), row3);
    EXPECT_EQ(f.K(), 6);
    EXPECT_EQ(f.N(), 49);
    // The lottery panel again reads the lottery line, 6, Label1's text and 49.
    EXPECT_EQ(f.Panel4->text(), f.lng(kLineLottery) + QStringLiteral(" 6 ") + f.Label1 + QStringLiteral(" 49"));
    EXPECT_EQ(viewOf(f), marks);
    EXPECT_EQ(f.CurrentPlanName, QByteArray("draws.pln"));
    EXPECT_FALSE(f.ResultsChanged);
    // The view's model shows one row fewer than the table holds.
    EXPECT_EQ(f.resultsModel->rowCount(), rows - 1);

    f.Redo1->trigger();
    EXPECT_EQ(f.results.rowCount(), 100'020);
    EXPECT_EQ(f.results.cell(2, 100'000), QByteArray::number(99'999 % 4 + 32));
    EXPECT_EQ(f.N(), 35);
    EXPECT_EQ(viewOf(f), marksAfter);
    EXPECT_EQ(f.CurrentPlanName, QByteArray("NoName.pln"));
    EXPECT_TRUE(f.ResultsChanged);
    // The steps before the import, on 6 from 49, are still there beneath it.
    f.Undo1->trigger();
    f.Undo1->trigger();
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("3"));
}

// ---------------------------------------------------------------- history and menu

TEST(UndoHistory, NewLotteryOpenAndANewKOrNStartANewHistory)
{
    struct Case {
        const char *what;
        std::function<void(PlanProgram &)> run;
    };
    // Builds a run step that answers the new-lottery dialog with n and then k, and triggers New.
    const auto newLottery = [](int k, int n) {
        return [k, n](PlanProgram &p) {
            p.ui.onDialog = [k, n](QDialog &d) {
                auto &dlg = *qobject_cast<TOKBottomDlg2 *>(&d);
                dlg.SpinEdit2->setValue(n);
                dlg.SpinEdit1->setValue(k);
                dlg.OKBtnClick();
                return int(QDialog::Accepted);
            };
            p.form->New1->trigger();
        };
    };
    const Case cases[] = {
        {"New lottery, the same K and N", newLottery(6, 49)},
        {"New lottery 5 from 35", newLottery(5, 35)},
        {"Open",
         [](PlanProgram &p) {
             p.folder.write(QStringLiteral("other.pln"), planWithDraws(3));
             p.ui.openFiles = {p.folder.path(QStringLiteral("other.pln"))};
             p.form->N2->trigger();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlanProgram p;
        TForm1 &f = *p.form;
        // A selection and an added draw leave steps to undo and a changed table; the Discard
        // choice lets each case drop that table without saving.
        pressNumber(f, 5);
        f.Button10->click();
        ASSERT_TRUE(f.Undo1->isEnabled());
        p.ui.choices = {Interaction::Choice::Discard};
        c.run(p);
        EXPECT_FALSE(f.Undo1->isEnabled());
        EXPECT_FALSE(f.Redo1->isEnabled());
        EXPECT_EQ(stack(f).count(), 0);
        // The bare Undo text comes from the Russian language file the program starts with.
        EXPECT_EQ(shown(f.Undo1), QStringLiteral("Отменить"));
    }
}

TEST(UndoHistory, TheEditMenuNamesWhatItUndoesAndRedoesInBothLanguages)
{
    Board649 b;
    TForm1 &f = *b.form;
    ASSERT_EQ(f.LanguageFileName, QStringLiteral("LanguageRus.txt"));
    ASSERT_EQ(f.Edit3->actions().value(0), f.Undo1);
    ASSERT_EQ(f.Edit3->actions().value(1), f.Redo1);
    EXPECT_EQ(shown(f.Undo1), QStringLiteral("Отменить"));
    EXPECT_FALSE(f.Undo1->isEnabled());

    pressNumber(f, 3);
    f.SpeedButton1->click();
    EXPECT_EQ(shown(f.Undo1), QStringLiteral("Отменить: очистка"));
    EXPECT_EQ(shown(f.Redo1), QStringLiteral("Повторить"));
    EXPECT_FALSE(f.Redo1->isEnabled());
    f.Undo1->trigger(); // takes back the clear it names
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("3"));
    EXPECT_EQ(shown(f.Undo1), QStringLiteral("Отменить: отметка"));
    EXPECT_EQ(shown(f.Redo1), QStringLiteral("Повторить: очистка"));

    // Switching to English keeps the same action in the menu and renames both steps in the new
    // language.
    ASSERT_TRUE(f.switchLanguage(QStringLiteral("LanguageEng.txt")));
    EXPECT_EQ(f.Edit3->actions().value(0), f.Undo1);
    EXPECT_EQ(shown(f.Undo1), QStringLiteral("Undo marking"));
    EXPECT_EQ(shown(f.Redo1), QStringLiteral("Redo clear"));
    f.Redo1->trigger(); // makes the clear it names again
    EXPECT_EQ(f.Memo2->text(), QString());
    EXPECT_EQ(shown(f.Undo1), QStringLiteral("Undo clear"));
    EXPECT_EQ(shown(f.Redo1), QStringLiteral("Redo"));
    // The first Undo takes the clear back again, which brings back 3; the second takes back the
    // marking of 3.
    f.Undo1->trigger();
    f.Undo1->trigger(); // and the marking it then names
    EXPECT_EQ(f.Memo2->text(), QString());
    EXPECT_EQ(shown(f.Undo1), QStringLiteral("Undo"));
    EXPECT_FALSE(f.Undo1->isEnabled());
}

TEST(UndoHistory, CtrlZAndCtrlShiftZOrCtrlYFromTheKeyboardInTheShownWindow)
{
    Board649 b;
    TForm1 &f = *b.form;
    f.FirstRunPending = false; // the first-run dialog is not what this is about
    f.show();
    f.activateWindow();
    // The window must be active for the keyboard shortcuts to reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    pressNumber(f, 12);
    pressNumber(f, 30);
    ASSERT_EQ(f.Memo2->text(), QStringLiteral("12,30"));

    // Ctrl+Z undoes the marking of 30. Ctrl+Shift+Z redoes it, and after another Ctrl+Z, so does
    // Ctrl+Y.
    QTest::keyClick(f.StringGrid1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("12"));
    QTest::keyClick(f.StringGrid1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("12,30"));
    QTest::keyClick(f.StringGrid1, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(f.StringGrid1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("12,30"));

    // In a text box the keys take back its typing, not the marks.
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    f.Edit1->setFocus();
    QTest::keyClicks(f.Edit1, QStringLiteral("ab"));
    QTest::keyClick(f.Edit1, Qt::Key_Z, Qt::ControlModifier);
    // The edit's own undo took back its typing, and the marks are untouched.
    EXPECT_NE(f.Edit1->text(), QStringLiteral("ab"));
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("12,30"));

    // The close keeps the marks as they are shown, and nothing of the history.
    f.StringGrid1->setFocus();
    QTest::keyClick(f.StringGrid1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("12"));
    const BoardState marks = f.boardState;
    ASSERT_TRUE(closeWindow(f));
    // main.ini is read back through parseSettings, and its board must equal the marks left after
    // the last undo.
    const SettingsParse saved = parseSettings(splitLines(b.folder.read(QStringLiteral("main.ini"))));
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.data.board, marks);
}

TEST(UndoHistory, TheOldestStepsGoWhenTheTablesTheyHoldGrowTooLarge)
{
    PlanProgram p;
    TForm1 &f = *p.form;
    p.folder.write(QStringLiteral("small.txt"), "1,2,3,4,5,6\r\n7,8,9,10,11,12\r\n");
    f.undoHistory->setTableBytesKept(1); // room for the newest table only
    pressNumber(f, 5);
    // Both the clear and the import below hold a table, and only the newest one fits in the room
    // set above.
    f.Button9->click();
    const QList<QByteArray> cleared = rowOf(f, 1);
    importFile(f, p.ui, p.folder.path(QStringLiteral("small.txt")), 6, 49);
    EXPECT_EQ(stack(f).count(), 1); // the import; the clear and the click below it went
    f.Undo1->trigger();
    // Undoing the only step gives back the cleared table. The selection of 5 stays because its
    // step is gone, and nothing is left to undo.
    EXPECT_EQ(rowOf(f, 1), cleared);
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("5"));
    EXPECT_FALSE(f.Undo1->isEnabled());
    f.Redo1->trigger();
    // Redo puts the import back: column 6 of row 2 holds the sixth number of its second line, 12.
    EXPECT_EQ(f.results.cell(6, 2), "12");
}
