// The Accidentally and Personal tabs in the running window: generators, digit filters, personal numbers.
#include "app/main_window.h"
#include "board/board_widget.h"
#include "gui_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Numbers run row by row from the top-left cell. On a 7-wide board, 9 maps to column 1 and row 1,
// and 49 to column 6 and row 6.
BoardCell cellOf(const TForm1 &form, int number)
{
    const int size = form.boardLayout().size;
    return {(number - 1) % size, (number - 1) / size};
}

// Writes straight into the form's board state without repainting, so the memo fields catch up only
// after FormPaint or a button handler.
void mark(TForm1 &form, std::initializer_list<int> numbers, int value)
{
    for (int number : numbers) {
        const BoardCell c = cellOf(form, number);
        form.boardState(c.column, c.row) = value;
    }
}

// Both ends of the range are included, so 1 to 6 marks six numbers.
void markRange(TForm1 &form, int first, int last, int value)
{
    for (int number = first; number <= last; ++number) {
        const BoardCell c = cellOf(form, number);
        form.boardState(c.column, c.row) = value;
    }
}

int markOf(const TForm1 &form, int number)
{
    const BoardCell c = cellOf(form, number);
    return form.boardState(c.column, c.row);
}

// The numbers 1..N that hold the value, ascending.
QList<int> numbersWith(const TForm1 &form, int value)
{
    QList<int> numbers;
    for (int number = 1; number <= form.N(); ++number)
        if (markOf(form, number) == value)
            numbers.append(number);
    return numbers;
}

// Splits a comma list and drops empty parts, so an empty memo yields an empty list rather than a
// single 0.
QList<int> listed(const QString &text)
{
    QList<int> numbers;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers.append(part.toInt());
    return numbers;
}

// The program as installed, switched to 6 from 49 with an empty board.
class GenerateWindow : public ::testing::Test {
protected:
    // Switching N to 49 must also bring K to 6, which the tests' numbers rely on. The board is
    // then cleared and repainted so the memos match an empty board, and startup messages are
    // dropped.
    void SetUp() override
    {
        ASSERT_FALSE(form->startAborted());
        form->SpinEdit2->setValue(49);
        ASSERT_EQ(form->K(), 6);
        form->boardState.clear();
        form->FormPaint();
        ui.messages.clear();
    }

    ProgramFolder folder;
    RecordingInteraction ui;
    // Members are built in declaration order, so the program folder and the recording interaction
    // exist before startProgram runs. The form is also destroyed first.
    std::unique_ptr<TForm1> form = startProgram(ui);
};
} // namespace

// Each radio button stands for one clear mode, along with which marks that mode keeps before
// "Generate all" fills the selection up to K.
TEST_F(GenerateWindow, GenerateAllEndsWithKNumbersAndNeverAnEliminatedOneUnderEveryClearMode)
{
    struct Case {
        const char *mode;
        QRadioButton *button;
        bool keepsSelected;
        bool keepsEliminated;
    };
    const Case cases[] = {
        {"No clear all", form->RadioButton1, true, true},
        {"Clear all", form->RadioButton2, false, false},
        {"Clear select", form->RadioButton3, false, true},
        {"Clear unselect", form->RadioButton4, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        form->boardState.clear();
        mark(*form, {1, 2}, Selected);
        mark(*form, {7, 8, 9}, Eliminated);
        c.button->setChecked(true);

        // Whatever the clear step removed, the run must still end with exactly six selected
        // numbers, none of them among the eliminated 7, 8 and 9 when those are kept.
        form->Button2->click();

        const QList<int> selected = numbersWith(*form, Selected);
        EXPECT_EQ(selected.size(), 6);
        EXPECT_EQ(listed(form->Memo2->text()), selected); // ascending, exactly the board's selection
        if (c.keepsSelected) {
            EXPECT_TRUE(selected.contains(1) && selected.contains(2));
        }
        if (c.keepsEliminated)
            EXPECT_EQ(numbersWith(*form, Eliminated), QList<int>({7, 8, 9}));
        else
            EXPECT_EQ(form->boardState.count(Eliminated), 0);
        EXPECT_TRUE(ui.messages.isEmpty());
    }
}

TEST(GenerateOne, FirstPickIsTheSameInEveryFreshStart)
{
    // Each call starts a new program in its own folder, so two calls can only agree if the first
    // pick after a start does not depend on the clock.
    auto firstPick = [] {
        ProgramFolder folder;
        RecordingInteraction ui;
        auto form = startProgram(ui);
        form->SpinEdit2->setValue(49);
        form->Button3->click();
        EXPECT_TRUE(ui.messages.isEmpty());
        return form->Memo2->text();
    };
    const QString first = firstPick();
    // "Generate one" on an empty board selects exactly one number.
    EXPECT_EQ(listed(first).size(), 1);
    EXPECT_EQ(firstPick(), first);
}

TEST_F(GenerateWindow, BothGeneratorsShowTheLimitMessageAndTheScreenDropsWhatTheClearStepRemoved)
{
    // Six selected numbers already equal K, so both generators must refuse. Clear unselect still
    // removes the eliminated 10 and 11 first.
    markRange(*form, 1, 6, Selected);
    mark(*form, {10, 11}, Eliminated);
    form->RadioButton4->setChecked(true); // Clear unselect keeps the six selected
    form->FormPaint();
    // The repaint fills the eliminated list, showing it held 10 and 11 before the clicks.
    ASSERT_EQ(form->Memo3, QStringLiteral("10,11"));

    form->Button2->click();
    form->Button3->click();

    const QString limit = QStringLiteral("Нельзя выбрать больше, чем 6 чисел.");
    // Each click produces the limit message exactly once.
    EXPECT_EQ(ui.messages, QStringList({limit, limit}));
    EXPECT_EQ(form->Memo2->text(), QStringLiteral("1,2,3,4,5,6"));
    // The eliminated list and the count in Label6 drop to empty and 0, because the clear step's
    // removal stays on screen after the refusal.
    EXPECT_TRUE(form->Memo3.isEmpty());
    EXPECT_EQ(form->Label6, QStringLiteral("0"));
}

TEST_F(GenerateWindow, GeneratorsStopWithOneMessageWhenNoFreeNumberIsLeft)
{
    // Restored marks can hold more eliminations than the board allows: 2 selected, every other number eliminated.
    const struct {
        const char *file;
        QString message; // in the language of the interface
    } languages[] = {
        {"LanguageRus.txt", QStringLiteral("Свободных чисел не осталось: все числа уже выбраны или исключены.")},
        {"LanguageEng.txt", QStringLiteral("No free number is left: every number is already selected or eliminated.")},
    };
    for (const auto &l : languages) {
        // The message text must follow the loaded language file.
        ASSERT_TRUE(form->switchLanguage(QString::fromLatin1(l.file)));
        form->RadioButton1->setChecked(true);
        // The two handlers are called through member pointers, so one loop body covers both
        // generators.
        for (auto handler : {&TForm1::Button2Click, &TForm1::Button3Click}) {
            SCOPED_TRACE(l.file);
            form->boardState.clear();
            mark(*form, {1, 2}, Selected);
            // Numbers 3 to 49 make 47 eliminations, above N - K = 43, so no neutral number is left
            // to draw.
            markRange(*form, 3, 49, Eliminated);
            ui.messages.clear();

            (form.get()->*handler)();

            // Exactly one message per run, with the two selected numbers and all 47 eliminations
            // left in place.
            EXPECT_EQ(ui.messages, QStringList({l.message}));
            EXPECT_EQ(numbersWith(*form, Selected), QList<int>({1, 2}));
            EXPECT_EQ(form->boardState.count(Eliminated), 47);
            EXPECT_EQ(form->Memo2->text(), QStringLiteral("1,2"));
        }
    }
}

TEST_F(GenerateWindow, DeleteEliminatesEveryNumberWithTheDigitAndItsClearButtonUndoesIt)
{
    form->RadioButton1->setChecked(true);
    // Ticks digit 1 in the delete row. Clearing is off, so the board starts empty and only the
    // digit decides.
    form->CheckBoxMinus[1]->setChecked(true);

    form->Button4->click();

    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(form->Memo3, QStringLiteral("1,10,11,12,13,14,15,16,17,18,19,21,31,41"));
    // Label6 counts eliminated numbers, 14, not the 15 digit occurrences.
    EXPECT_EQ(form->Label6, QStringLiteral("14"));

    // The delete clear button unticks the digit box and removes every elimination, so the list
    // empties.
    form->Button5->click();
    EXPECT_FALSE(form->CheckBoxMinus[1]->isChecked());
    EXPECT_EQ(form->boardState.count(Eliminated), 0);
    EXPECT_TRUE(form->Memo3.isEmpty());
}

TEST_F(GenerateWindow, DeleteRefusesWhenTooManyWouldBeEliminated)
{
    // N = 10, K = 8: the digit 1 occurs twice (1 and 10) and N - K = 2.
    form->SpinEdit2->setValue(10);
    form->SpinEdit1->setValue(8);
    form->CheckBoxMinus[1]->setChecked(true);
    ui.messages.clear();

    form->Button4->click();

    // The message is the interface text at index 24, read through lng so the check holds for
    // whichever language is loaded.
    EXPECT_EQ(ui.messages, QStringList({form->lng(24)}));
    EXPECT_EQ(form->boardState.count(Eliminated), 0);
    EXPECT_TRUE(form->Memo3.isEmpty());
}

TEST_F(GenerateWindow, DeleteAtTheEliminationLimitShowsItAndTheSelectionsClearedBeforeLeaveTheScreen)
{
    // Numbers 1 to 43 fill the elimination limit N - K = 43 exactly, and digit 7 still matches the
    // neutral 47.
    markRange(*form, 1, 43, Eliminated);
    mark(*form, {44, 45, 46}, Selected);
    form->RadioButton3->setChecked(true);
    form->CheckBoxMinus[7]->setChecked(true);
    form->FormPaint();
    ASSERT_EQ(form->Memo2->text(), QStringLiteral("44,45,46"));

    form->Button4->click();

    EXPECT_EQ(ui.messages, QStringList({QStringLiteral("Нельзя исключить больше, чем 43 чисел.")}));
    EXPECT_EQ(form->boardState.count(Selected), 0);
    EXPECT_EQ(form->boardState.count(Eliminated), 43);
    // The selection cleared by "Clear select" disappears from the selected memo, even though the
    // delete itself was refused.
    EXPECT_TRUE(form->Memo2->text().isEmpty());
}

TEST_F(GenerateWindow, InsertSelectsAmongTheDigitsNumbersAndItsClearButtonResetsTheCandidates)
{
    form->RadioButton1->setChecked(true);
    mark(*form, {1, 2}, Selected);
    form->CheckBoxPlus[7]->setChecked(true);

    // With 1 and 2 selected and no clear step, four of the numbers holding a 7 are drawn to reach
    // K = 6.
    form->Button6->click();

    EXPECT_TRUE(ui.messages.isEmpty());
    const QList<int> selected = listed(form->Memo2->text());
    ASSERT_EQ(selected.size(), 6);
    // The selected memo is ascending, so the two earlier picks come first and the drawn ones
    // follow.
    EXPECT_EQ(selected.mid(0, 2), QList<int>({1, 2}));
    QList<int> drawn = selected.mid(2);
    drawn.append(numbersWith(*form, InsertCandidate)); // the one candidate not chosen keeps its value
    std::sort(drawn.begin(), drawn.end());
    // The four drawn numbers plus the leftover candidate together must be exactly the five numbers
    // holding a 7.
    EXPECT_EQ(drawn, QList<int>({7, 17, 27, 37, 47}));

    // The insert clear button also removes the earlier selection of 1 and 2, not only the inserted
    // numbers and the candidate.
    form->Button7->click();
    EXPECT_FALSE(form->CheckBoxPlus[7]->isChecked());
    EXPECT_EQ(form->boardState.count(InsertCandidate), 0);
    EXPECT_EQ(form->boardState.count(Selected), 0);
    EXPECT_TRUE(form->Memo2->text().isEmpty());
}

TEST_F(GenerateWindow, PersonalSelectsTheNumbersOfNameAndBirthday)
{
    struct Case {
        QString last, first, day, month;
        QString selected;
    };
    // The second names are Cyrillic: their name code comes from the Windows-1251 bytes (223 + 224 + 1).
    const Case cases[] = {
        {QStringLiteral("Abc"), QStringLiteral("Def"), QStringLiteral("1"), QStringLiteral("1"),
         QStringLiteral("17,18,25,40")},
        {QStringLiteral("Я"), QStringLiteral("а"), QStringLiteral("25"), QStringLiteral("12"),
         QStringLiteral("20,24,25,36,42")},
    };
    // The tab's start settings must be Clear all and the year 1984, because the expected
    // selections depend on both.
    ASSERT_TRUE(form->RadioButton6->isChecked());
    ASSERT_EQ(form->ComboBox3->currentText(), QStringLiteral("1984"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last.toStdString());
        mark(*form, {1}, Selected); // Clear all, the tab's start setting, removes both
        mark(*form, {17}, Eliminated);
        form->Edit1->setText(c.last);
        form->Edit2->setText(c.first);
        form->ComboBox1->setCurrentText(c.day);
        form->ComboBox2->setCurrentText(c.month);

        form->Button8->click();

        EXPECT_TRUE(ui.messages.isEmpty());
        // "Abc", "Def", 1, 1 give 17, 18, 25 and 40, the same selection the core personal test
        // expects for N = 49.
        EXPECT_EQ(form->Memo2->text(), c.selected);
        // Clear all also removed the eliminated 17 before the run, so 17 can be selected.
        EXPECT_EQ(form->boardState.count(Eliminated), 0);
    }
}

TEST_F(GenerateWindow, PersonalAsksForAMissingNameAndLeavesTheBoardAlone)
{
    struct Case {
        QString last, first;
        int line;
        QLineEdit *focus;
    };
    const Case cases[] = {
        {QString(), QString(), 64, form->Edit1}, // the last name is asked for first
        {QString(), QStringLiteral("Def"), 64, form->Edit1},
        {QStringLiteral("Abc"), QString(), 63, form->Edit2},
    };
    mark(*form, {5}, Selected);
    mark(*form, {6}, Eliminated);
    const BoardState before = form->boardState;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        form->Edit1->setText(c.last);
        form->Edit2->setText(c.first);
        // Focus is first moved to the grid, so the focus check shows that the handler itself moved
        // it to the edit field.
        form->StringGrid1->setFocus();
        ui.messages.clear();

        form->Button8->click();

        EXPECT_EQ(ui.messages, QStringList({form->lng(c.line)}));
        EXPECT_EQ(form->focusWidget(), c.focus);
        // A refused run must leave both the selected 5 and the eliminated 6 in place.
        EXPECT_EQ(form->boardState, before);
    }
}
