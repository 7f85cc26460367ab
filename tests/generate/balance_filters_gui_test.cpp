// The balance filters in the running window: the dialog, "Generate all" with filters on, and the refusal.
#include "app/main_window.h"
#include "generate/balance_filters_dialog.h"
#include "gui_support.h"
#include "lang/language_lines.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Numbers run row by row: number v sits in column (v - 1) % size and row (v - 1) / size, so with a
// size of 7 number 10 is column 2, row 1.
std::int32_t &entry(TForm1 &form, int number)
{
    const int size = layoutFor(form.N()).size;
    return form.boardState((number - 1) % size, (number - 1) / size);
}

QList<int> numbersWith(TForm1 &form, int value)
{
    QList<int> list;
    // Numbers are visited from 1 up, so the list comes out ascending.
    for (int v = 1; v <= form.N(); ++v)
        if (entry(form, v) == value)
            list.append(v);
    return list;
}

TBalanceFiltersDialog &filtersDialog(QDialog &d)
{
    auto *dialog = qobject_cast<TBalanceFiltersDialog *>(&d);
    // A dialog of another type records a failure here.
    EXPECT_NE(dialog, nullptr);
    return *dialog;
}

class BalanceWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(form->startAborted());
        // The spin box value 49 makes N 49, and the test needs K to be 6, the game the ranges
        // below are worked out for.
        form->SpinEdit2->setValue(49);
        ASSERT_EQ(form->K(), 6);
        form->boardState.clear();
        form->FormPaint();
    }

    ProgramFolder folder;
    RecordingInteraction ui;
    // Members are built in declaration order, so folder and ui exist before startProgram runs with
    // ui.
    std::unique_ptr<TForm1> form = startProgram(ui);
};
} // namespace

TEST_F(BalanceWindow, TheDialogSetsTheFiltersAndGenerateAllKeepsToThem)
{
    // The handler takes the place of running the dialog: it reads and sets its widgets, then
    // returns the result code the user's button would give.
    ui.onDialog = [](QDialog &d) {
        TBalanceFiltersDialog &f = filtersDialog(d);
        // Off filters offer the range about the middle, greyed out.
        EXPECT_FALSE(f.Odd.on->isChecked());
        EXPECT_FALSE(f.Sum.min->isEnabled());
        // 117..183 is 150 plus or minus about 32.8, rounded inward.
        EXPECT_EQ(f.Sum.min->value(), 117);
        EXPECT_EQ(f.Sum.max->value(), 183);
        // 44 + 45 + 46 + 47 + 48 + 49 = 279.
        EXPECT_EQ(f.Sum.max->maximum(), 279); // the largest sum of 6 from 49
        f.Odd.on->setChecked(true);
        f.Odd.max->setValue(4);
        f.Odd.min->setValue(4); // the lowest never passes the highest...
        f.Odd.min->setValue(5);
        EXPECT_EQ(f.Odd.max->value(), 5); // ...it pushes it along
        f.Odd.max->setValue(4);
        EXPECT_EQ(f.Odd.min->value(), 4);
        f.Sum.on->setChecked(true);
        f.Sum.min->setValue(100);
        f.Sum.max->setValue(140);
        return int(QDialog::Accepted);
    };
    form->Button16->click();
    // Odd is on with 4..4, low is off and keeps its offered 2..4, and sum is on with 100..140, in
    // the order odd, low, sum.
    EXPECT_EQ(form->balanceFilters, (BalanceFilters{{true, 4, 4}, {false, 2, 4}, {true, 100, 140}}));
    // A bold caption shows that at least one filter is on.
    EXPECT_TRUE(form->Button16->font().bold());

    entry(*form, 3) = Eliminated;
    entry(*form, 5) = Eliminated;
    form->RadioButton3->setChecked(true);
    // Each of 25 clicks must leave exactly six selected numbers that pass the filters, with 3 and
    // 5 still eliminated.
    for (int click = 0; click < 25; ++click) {
        form->Button2->click();
        const QList<int> selected = numbersWith(*form, Selected);
        ASSERT_EQ(selected.size(), 6);
        EXPECT_TRUE(satisfiesBalance(form->balanceFilters, selected, 49));
        EXPECT_EQ(numbersWith(*form, Eliminated), (QList<int>{3, 5}));
    }
    // No message was raised during any of the clicks.
    EXPECT_TRUE(ui.messages.isEmpty());

    // Reopened: the filters that are on keep their ranges; Cancel changes nothing.
    ui.onDialog = [](QDialog &d) {
        TBalanceFiltersDialog &f = filtersDialog(d);
        EXPECT_TRUE(f.Odd.on->isChecked());
        EXPECT_EQ(f.Odd.min->value(), 4);
        EXPECT_EQ(f.Sum.max->value(), 140);
        f.Odd.on->setChecked(false);
        return int(QDialog::Rejected);
    };
    form->Button16->click();
    // The dialog returned Rejected, so the unchecking done inside it is not taken over.
    EXPECT_TRUE(form->balanceFilters.odd.on);

    // All off again: "Generate all" is the plain generator and the caption is plain again.
    ui.onDialog = [](QDialog &d) {
        TBalanceFiltersDialog &f = filtersDialog(d);
        f.Odd.on->setChecked(false);
        f.Sum.on->setChecked(false);
        return int(QDialog::Accepted);
    };
    form->Button16->click();
    EXPECT_FALSE(form->balanceFilters.anyOn());
    EXPECT_FALSE(form->Button16->font().bold());
}

TEST(BalanceRefusal, TheRealMessageBoxSaysSoAndTheBoardStaysAsItWas)
{
    ProgramFolder folder;
    QtInteraction real;
    // A real QtInteraction makes the refusal appear as an actual modal message box.
    TForm1 form(&real);
    ASSERT_FALSE(form.startAborted());
    form.createDialogs();
    form.SpinEdit2->setValue(49);
    form.boardState.clear();
    entry(form, 10) = Selected;
    entry(form, 20) = Eliminated;
    form.RadioButton3->setChecked(true); // "Clear select" would take 10 away first
    form.FormPaint();
    const BoardState before = form.boardState;
    // No six numbers from 49 reach 280, so every combination fails the sum filter.
    form.balanceFilters = {{}, {}, {true, 280, 300}}; // above 44 + 45 + ... + 49

    QString shown;
    int boxes = 0;
    QTimer poll;
    // Button2->click() blocks inside the box's own event loop, so a 20 ms timer looks for the
    // active modal box, records its text, counts it and presses OK.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++boxes;
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(20);
    form.Button2->click(); // returns once the box is answered
    poll.stop();

    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(shown, form.lng(kLineBalanceRefused));
    // The board is unchanged and Memo2 still lists only 10, the one selected number.
    EXPECT_EQ(form.boardState, before);
    EXPECT_EQ(form.Memo2->text(), QStringLiteral("10"));
}
