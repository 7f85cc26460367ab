// The main window's generators: random generation, digit filters and personal numbers.
#include "app/main_window.h"

#include "app/cp1251.h"
#include "generate/digit_filters.h"
#include "generate/personal_generation.h"
#include "generate/random_generation.h"
#include "lang/language_lines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
DigitSet tickedDigits(QCheckBox *const (&boxes)[10])
{
    DigitSet digits{};
    for (int d = 0; d < 10; ++d)
        digits[d] = boxes[d]->isChecked();
    return digits;
}
} // namespace

void TForm1::connectGenerateHandlers()
{
    // Each generator's change of the marks is one undo step; the Reset buttons clear marks.
    connect(Button2, &QPushButton::clicked, this, marksCommand(kLineUndoGeneration, &TForm1::Button2Click));
    connect(Button3, &QPushButton::clicked, this, marksCommand(kLineUndoGeneration, &TForm1::Button3Click));
    connect(Button4, &QPushButton::clicked, this, marksCommand(kLineUndoGeneration, &TForm1::Button4Click));
    connect(Button5, &QPushButton::clicked, this, marksCommand(kLineUndoClearMarks, &TForm1::Button5Click));
    connect(Button6, &QPushButton::clicked, this, marksCommand(kLineUndoGeneration, &TForm1::Button6Click));
    connect(Button7, &QPushButton::clicked, this, marksCommand(kLineUndoClearMarks, &TForm1::Button7Click));
    connect(CheckBoxPlus[0], &QCheckBox::clicked, this, [this] { CheckBoxMinus0Click(); });
    connect(Button8, &QPushButton::clicked, this, marksCommand(kLineUndoGeneration, &TForm1::Button8Click));
}

namespace {
// The clear mode of the Accidentally tab, tested in the order Clear all, Clear select, Clear unselect.
ClearMode accidentallyClearMode(const TForm1 &form)
{
    if (form.RadioButton2->isChecked())
        return ClearMode::ClearAll;
    if (form.RadioButton3->isChecked())
        return ClearMode::ClearSelected;
    if (form.RadioButton4->isChecked())
        return ClearMode::ClearEliminated;
    return ClearMode::NoClear;
}

// Shows what a random generator reports and refreshes the board.
void finishGeneration(TForm1 &form, const GenerateResult &result)
{
    if (result.outcome == GenerateResult::SelectedLimit) {
        form.showLimitMessage(kLineSelectLimit, result.messageCount);
        // The clear step may already have removed marks: the screen must not keep showing them.
        if (result.changed)
            form.FormPaint();
        return;
    }
    if (result.outcome == GenerateResult::NoBalancedCombination) {
        // The board is as it was: nothing to repaint.
        form.interaction()->showMessage(form.lngOr(
            kLineBalanceRefused,
            QStringLiteral("No combination passes the filters that are on. Widen their ranges (button \"Filters…\").")));
        return;
    }
    if (result.outcome == GenerateResult::NoFreeNumber)
        form.interaction()->showMessage(
            form.lngOr(kLineNoFreeNumber,
                       QStringLiteral("No free number is left: every number is already selected or eliminated.")));
    form.StringGrid1Exit();
    form.FormPaint();
}
} // namespace

void TForm1::Button2Click()
{
    const BoardLayout l = boardLayout();
    if (balanceFilters.anyOn()) {
        finishGeneration(*this, generateAllBalanced(boardState, l.size, l.n, K(), accidentallyClearMode(*this), random,
                                                    millisecondsSinceMidnightUtc(), balanceFilters));
        return;
    }
    finishGeneration(*this, generateAll(boardState, l.size, l.n, K(), accidentallyClearMode(*this), random,
                                        millisecondsSinceMidnightUtc()));
}

void TForm1::Button3Click()
{
    const BoardLayout l = boardLayout();
    finishGeneration(*this, generateOne(boardState, l.size, l.n, K(), accidentallyClearMode(*this), random));
}

void TForm1::Button4Click()
{
    const BoardLayout l = boardLayout();
    const BoardState before = boardState;
    const DigitDeleteResult r =
        applyDigitDelete(boardState, l.size, l.n, K(), accidentallyClearMode(*this), tickedDigits(CheckBoxMinus));
    if (r.outcome != DigitDeleteResult::Deleted) {
        if (r.outcome == DigitDeleteResult::EliminatedLimit)
            showLimitMessage(kLineEliminateLimit, r.messageCount);
        else
            interaction_->showMessage(lng(kLineDeleteTooMany));
        if (boardState != before) // marks removed by the clear step are gone from the screen too
            FormPaint();
        return;
    }
    StringGrid1Exit();
    FormPaint();
}

void TForm1::Button5Click()
{
    for (QCheckBox *box : CheckBoxMinus)
        box->setChecked(false);
    SpeedButton3Click();
}

void TForm1::Button6Click()
{
    const BoardLayout l = boardLayout();
    const BoardState before = boardState;
    const DigitInsertResult r = applyDigitInsert(boardState, l.size, l.n, K(), accidentallyClearMode(*this),
                                                 tickedDigits(CheckBoxPlus), random);
    if (r.outcome == DigitInsertResult::SelectedLimit) {
        showLimitMessage(kLineSelectLimit, r.messageCount);
        if (boardState != before) // old candidates and cleared marks are gone from the screen too
            FormPaint();
        return;
    }
    StringGrid1Exit();
    FormPaint();
}

void TForm1::Button7Click()
{
    // Insert candidates and selections go; the selected-clear action then refreshes everything.
    clearDigitInsert(boardState);
    for (QCheckBox *box : CheckBoxPlus)
        box->setChecked(false);
    SpeedButton2Click();
}

void TForm1::CheckBoxMinus0Click()
{
    // Ticking a digit box has no immediate effect on any other box.
    [[maybe_unused]] const bool ticked = CheckBoxMinus[0]->isChecked();
}

void TForm1::Button8Click()
{
    StringGrid1Exit();
    FormPaint();

    PersonalClearMode mode = PersonalClearMode::NoClear;
    if (RadioButton6->isChecked())
        mode = PersonalClearMode::ClearAll;
    else if (RadioButton7->isChecked())
        mode = PersonalClearMode::ClearSelected;
    PersonalInput input;
    input.lastName = toCp1251(Edit1->text());
    input.firstName = toCp1251(Edit2->text());
    input.day = ComboBox1->currentText().toInt();
    input.month = ComboBox2->currentText().toInt();
    input.year = ComboBox3->currentText().toInt();

    const BoardLayout l = boardLayout();
    const PersonalResult r = generatePersonal(boardState, l.size, l.n, K(), mode, input);
    if (r.outcome == PersonalResult::LastNameMissing) {
        interaction_->showMessage(lng(kLineNoLastName));
        Edit1->setFocus();
        return;
    }
    if (r.outcome == PersonalResult::FirstNameMissing) {
        interaction_->showMessage(lng(kLineNoFirstName));
        Edit2->setFocus();
        return;
    }
    StringGrid1Exit();
    FormPaint();
}
