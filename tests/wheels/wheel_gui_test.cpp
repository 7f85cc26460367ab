// The wheel dialog in the running window: its pool board, making a wheel off the window's thread, the result
// it shows, Stop and Cancel, the budget, the refusals in real message boxes and the tickets handed out.
#include "app/main_window.h"
#include "gui_support.h"
#include "lang/language_lines.h"
#include "tickets/ticket_book.h"
#include "tickets/tickets_window.h"
#include "wheels/wheel_board_widget.h"
#include "wheels/wheel_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

// Registers the ticket-list type with Qt's meta-type system, so it can be carried in a QVariant or
// a queued signal between the search thread and the window.
Q_DECLARE_METATYPE(std::vector<std::vector<int>>)

namespace {
// Maps a 1-based lottery number to its board cell, going down columns of `size` cells: with a size
// of 10, number 30 gives (29 % 10, 29 / 10) = (9, 2). It returns a reference, so tests can write
// Selected or Eliminated straight into the form's board.
std::int32_t &entry(TForm1 &form, int number)
{
    const int size = layoutFor(form.N()).size;
    return form.boardState((number - 1) % size, (number - 1) / size);
}

// The cast is checked with EXPECT_NE, so a dialog of another type shows up as a recorded failure.
TWheelDialog &wheelDialog(QDialog &d)
{
    auto *dialog = qobject_cast<TWheelDialog *>(&d);
    EXPECT_NE(dialog, nullptr);
    return *dialog;
}

// Clicks the centre of the number's cell with no modifier keys; a left click toggles pool
// membership and a right click toggles the key mark.
void click(TWheelDialog &d, int number, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(d.Board, button, {}, d.Board->cellCentre(number));
}

// Only numbers whose role is Out are clicked, because a left click on a number already in the pool
// takes it out again, as the first test shows with 7.
void addToPool(TWheelDialog &d, int from, int to)
{
    for (int x = from; x <= to; ++x)
        if (d.Board->role(x) == WheelBoardWidget::Out)
            click(d, x);
}

// Polls until the dialog reports no search running; returns false once the timeout passes, so a
// hung search fails the test instead of blocking it.
bool searchEnds(TWheelDialog &d, int timeoutMs = 20000)
{
    return waitUntil([&] { return !d.searching(); }, timeoutMs);
}

void clickOk(TWheelDialog &d) { QTest::mouseClick(d.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton); }

QList<int> listOf(std::initializer_list<int> v) { return QList<int>(v); }
} // namespace

TEST(WheelDialog, PoolStartsFromTheBoardAndClicksChangeIt)
{
    // Three numbers marked Selected on the main board should become the dialog's starting pool;
    // the Eliminated 30 must stay out.
    Board649 b;
    for (int x : {3, 7, 12})
        entry(*b.form, x) = Selected;
    entry(*b.form, 30) = Eliminated;
    // The hook gets the dialog when the window would show it, and its return value stands as the
    // dialog's outcome.
    b.ui.onDialog = [&](QDialog &dlg) {
        TWheelDialog &d = wheelDialog(dlg);
        EXPECT_EQ(d.Board->pool(), listOf({3, 7, 12}));
        // 20 joins the pool and 7 leaves it, so {3, 7, 12} becomes {3, 12, 20}.
        click(d, 20);
        click(d, 7);
        EXPECT_EQ(d.Board->pool(), listOf({3, 12, 20}));
        // Right click: a key, which is in the pool; again: a plain pool number.
        click(d, 9, Qt::RightButton);
        EXPECT_EQ(d.Board->pool(), listOf({3, 9, 12, 20}));
        EXPECT_EQ(d.Board->keys(), listOf({9}));
        // The first right click on 12 makes it a key and the second makes it plain again, so only
        // 9 is still a key.
        click(d, 12, Qt::RightButton);
        click(d, 12, Qt::RightButton);
        EXPECT_EQ(d.Board->keys(), listOf({9}));
        // The pool label is filled with 4 pool numbers and 1 key.
        EXPECT_EQ(d.PoolLabel->text(),
                  b.form->lngOr(kLineWheelPoolCount, QString()).arg(4).arg(1));
        // The full wheel's size is known before anything is made: 5 places from the 9 numbers besides the key.
        addToPool(d, 40, 45);
        // 40..45 bring the pool to 10 numbers with 1 key, so 9 free numbers fill the 5 free
        // places: C(9, 5) = 126.
        EXPECT_TRUE(d.ModeFull->text().contains(QStringLiteral("126"))) << d.ModeFull->text().toStdString();
        return int(QDialog::Rejected);
    };
    b.form->openWheelDialog(b.form.get());
    // Exactly one dialog is opened, and it is the wheel dialog.
    EXPECT_EQ(b.ui.dialogsShown, QStringList{QStringLiteral("TWheelDialog")});
}

TEST(WheelDialog, MakesAVerifiedWheelAndHandsItsTicketsOut)
{
    // The tickets go into the ticket list, after the ticket it held.
    {
        Board649 b;
        // A ticket already in the list must survive when the Add choice is picked.
        b.form->Tickets->add({{40, 41, 42, 43, 44, 45}});
        std::vector<std::vector<int>> handed;
        b.ui.onDialog = [&](QDialog &dlg) {
            TWheelDialog &d = wheelDialog(dlg);
            // A fixed seed and a 0.3 s search keep the run short and repeatable.
            d.setSeed(1);
            d.setSearchTime(0.3);
            addToPool(d, 1, 12);
            d.HitsSpin->setValue(3);
            d.DrawnSpin->setValue(3);
            // Ok is disabled until a wheel has been made.
            EXPECT_FALSE(d.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
            QTest::mouseClick(d.MakeButton, Qt::LeftButton);
            // The search runs off the window's thread, so the click returns while it is still
            // searching.
            EXPECT_TRUE(d.searching());
            EXPECT_TRUE(searchEnds(d));
            const WheelResult *r = d.shownResult();
            EXPECT_NE(r, nullptr);
            if (!r)
                return int(QDialog::Rejected);
            EXPECT_TRUE(r->verified);
            EXPECT_GE(r->tickets.size(), 15u); // the smallest known for 3 if 3 on 12 numbers
            // 220 = C(12, 3) is the number of 3-subsets of the 12 pool numbers.
            const QString verified = b.form->lngOr(kLineWheelVerified, QString()).arg(QStringLiteral("220")).arg(3).arg(3);
            EXPECT_TRUE(d.ResultLabel->text().contains(verified)) << d.ResultLabel->text().toStdString();
            // 14 is the Schoenheim bound for 12 numbers, 6 places, t = 3: ceil(12/6 · ceil(11/5 ·
            // ceil(10/4))) = 2 · 7.
            EXPECT_TRUE(d.ResultLabel->text().contains(
                b.form->lngOr(kLineWheelBound, QString()).arg(QStringLiteral("14"))));
            // Each ticket ends with a newline in the view, so the number of newlines equals the
            // number of tickets.
            EXPECT_EQ(d.TicketsView->toPlainText().count(QLatin1Char('\n')), qsizetype(r->tickets.size()));
            EXPECT_TRUE(d.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
            // The choice named "add" keeps the list's tickets.
            QTest::mouseClick(d.AppendRadio, Qt::LeftButton);
            handed = r->tickets;
            clickOk(d);
            // After Add is picked, the dialog reports that the list is kept rather than replaced.
            EXPECT_FALSE(d.replaceList());
            EXPECT_EQ(d.tickets(), handed);
            return d.result();
        };
        b.form->openWheelDialog(b.form.get());
        // Lets pending events run, so the handed-out tickets reach the list and the tickets window
        // before the checks.
        settle();
        ASSERT_FALSE(handed.empty());
        for (const auto &t : handed) {
            ASSERT_EQ(t.size(), 6u);
            EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
            EXPECT_GE(t.front(), 1);
            EXPECT_LE(t.back(), 12);
        }
        const std::vector<Ticket> &list = b.form->Tickets->tickets;
        // The list grows by exactly the handed tickets: the old ticket stays first and the new
        // ones follow in the wheel's order.
        ASSERT_EQ(list.size(), handed.size() + 1);
        EXPECT_EQ(list.front(), (Ticket{40, 41, 42, 43, 44, 45}));
        for (std::size_t i = 0; i < handed.size(); ++i)
            EXPECT_EQ(list[i + 1], Ticket(handed[i].begin(), handed[i].end()));
        // The tickets window shows them.
        ASSERT_NE(b.form->TicketsWindow, nullptr);
        EXPECT_TRUE(b.form->TicketsWindow->isVisible());
        EXPECT_TRUE(b.ui.messages.isEmpty());
    }
}

TEST(WheelDialog, TheListChoiceDoesWhatItsCaptionSays)
{
    // In both languages the choice whose caption speaks of replacing is the one that replaces.
    const struct {
        QString language, replaceWord, addWord;
    } languages[] = {
        {QStringLiteral("LanguageRus.txt"), QStringLiteral("Заменить"), QStringLiteral("Добавить")},
        {QStringLiteral("LanguageEng.txt"), QStringLiteral("Replace"), QStringLiteral("Add")},
    };
    for (const auto &l : languages) {
        Board649 b;
        // A failed language switch would leave the captions checked against the wrong words, so
        // the test stops there.
        ASSERT_TRUE(b.form->switchLanguage(l.language));
        // Both choices are tried in each language on the same form.
        for (bool pickReplace : {true, false}) {
            b.ui.onDialog = [&](QDialog &dlg) {
                TWheelDialog &d = wheelDialog(dlg);
                EXPECT_TRUE(d.ReplaceRadio->text().startsWith(l.replaceWord)) << d.ReplaceRadio->text().toStdString();
                EXPECT_TRUE(d.AppendRadio->text().startsWith(l.addWord)) << d.AppendRadio->text().toStdString();
                EXPECT_TRUE(d.MakeButton->text() == b.form->lngOr(kLineWheelMake, QString()));
                d.setSearchTime(0.1);
                addToPool(d, 1, 8);
                QTest::mouseClick(d.MakeButton, Qt::LeftButton);
                EXPECT_TRUE(searchEnds(d));
                QTest::mouseClick(pickReplace ? d.ReplaceRadio : d.AppendRadio, Qt::LeftButton);
                clickOk(d);
                EXPECT_EQ(d.replaceList(), pickReplace);
                return d.result();
            };
            // Each round starts from a list holding only the 40..45 ticket.
            b.form->Tickets->startNew(6, 49);
            b.form->Tickets->add({{40, 41, 42, 43, 44, 45}});
            b.form->openWheelDialog(b.form.get());
            // The list size must change whichever choice was picked.
            EXPECT_NE(b.form->Tickets->tickets.size(), 1u);
            // The old ticket survives only when Add was picked.
            EXPECT_EQ(b.form->Tickets->contains({40, 41, 42, 43, 44, 45}), !pickReplace);
        }
    }
}

TEST(WheelDialog, CancelDuringASearchHandsNothingOut)
{
    Board649 b;
    b.form->Tickets->add({{40, 41, 42, 43, 44, 45}});
    const std::vector<Ticket> before = b.form->Tickets->tickets;
    QElapsedTimer clock;
    b.ui.onDialog = [&](QDialog &dlg) {
        TWheelDialog &d = wheelDialog(dlg);
        // A 60 s search time keeps the search running when Cancel is pressed.
        d.setSearchTime(60);
        addToPool(d, 1, 16);
        d.DrawnSpin->setValue(4);
        d.HitsSpin->setValue(4);
        QTest::mouseClick(d.MakeButton, Qt::LeftButton);
        EXPECT_TRUE(d.searching());
        // Let it find something first: even then nothing leaves the dialog.
        EXPECT_TRUE(waitUntil([&] { return !d.ResultLabel->text().isEmpty(); }));
        // Timing starts just before Cancel; the check after openWheelDialog requires the dialog to
        // close within 5 s, not after the full search time.
        clock.start();
        QTest::mouseClick(d.Buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        // The search is over right after the Cancel click returns.
        EXPECT_FALSE(d.searching());
        EXPECT_TRUE(d.tickets().empty());
        return d.result();
    };
    b.form->openWheelDialog(b.form.get());
    EXPECT_LT(clock.elapsed(), 5000);
    settle();
    // The ticket list is exactly as it was before the dialog opened.
    EXPECT_EQ(b.form->Tickets->tickets, before);
    EXPECT_TRUE(b.ui.messages.isEmpty());
}

TEST(WheelDialog, StopShowsTheBestSoFarProven)
{
    Board649 b;
    b.ui.onDialog = [&](QDialog &dlg) {
        TWheelDialog &d = wheelDialog(dlg);
        // With no HitsSpin or DrawnSpin changes, the search uses the dialog's default guarantee on
        // 16 numbers.
        d.setSearchTime(60);
        addToPool(d, 1, 16);
        QTest::mouseClick(d.MakeButton, Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return !d.ResultLabel->text().isEmpty(); }));
        // The time is set after the search starts, so it only affects the next round that Longer
        // starts.
        d.setSearchTime(0.1);
        QTest::mouseClick(d.StopButton, Qt::LeftButton);
        // Stop must end the search within 5 s, far short of the 60 s set earlier.
        EXPECT_TRUE(searchEnds(d, 5000));
        const WheelResult *r = d.shownResult();
        EXPECT_NE(r, nullptr);
        if (r) {
            EXPECT_TRUE(r->stopped);
            EXPECT_TRUE(r->verified);
        }
        EXPECT_TRUE(d.ResultLabel->text().contains(b.form->lngOr(kLineWheelStopped, QString())));
        EXPECT_TRUE(d.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
        // Searching longer starts from that wheel and never ends with a bigger one.
        const std::size_t before = r ? r->tickets.size() : 0;
        // (the next round searches twice as long as the time set last)
        EXPECT_TRUE(d.LongerButton->isEnabled());
        QTest::mouseClick(d.LongerButton, Qt::LeftButton);
        EXPECT_TRUE(searchEnds(d, 10000));
        // The Longer round must not give back more tickets than the stopped wheel it started from.
        EXPECT_LE(d.shownResult()->tickets.size(), before);
        EXPECT_TRUE(d.shownResult()->verified);
        return int(QDialog::Rejected);
    };
    b.form->openWheelDialog(b.form.get());
}

TEST(WheelDialog, BudgetShowsTheShareCovered)
{
    Board649 b;
    b.ui.onDialog = [&](QDialog &dlg) {
        TWheelDialog &d = wheelDialog(dlg);
        // Budget mode with 5 tickets on 10 numbers, using the dialog's default guarantee of 3 if
        // 3.
        d.setSearchTime(0.2);
        addToPool(d, 1, 10);
        QTest::mouseClick(d.ModeBudget, Qt::LeftButton);
        d.BudgetSpin->setValue(5);
        QTest::mouseClick(d.MakeButton, Qt::LeftButton);
        EXPECT_TRUE(searchEnds(d));
        const WheelResult *r = d.shownResult();
        EXPECT_NE(r, nullptr);
        if (!r)
            return int(QDialog::Rejected);
        EXPECT_LE(r->tickets.size(), 5u);
        // A budget of 5 tickets falls short of full coverage, so the result is not marked
        // verified.
        EXPECT_FALSE(r->verified);
        // 120 = C(10, 3) subsets are counted.
        EXPECT_EQ(r->coverage.subsets, 120u);
        // The coverage line shows the share as a percent with two decimals in the dialog's number
        // locale, followed by t, p, the covered count and the subset total.
        const QString line = b.form->lngOr(kLineWheelCoverage, QString())
                                 .arg(d.numberLocale().toString(r->share() * 100.0, 'f', 2))
                                 .arg(3)
                                 .arg(3)
                                 .arg(r->coverage.covered)
                                 .arg(QStringLiteral("120"));
        EXPECT_TRUE(d.ResultLabel->text().contains(line)) << d.ResultLabel->text().toStdString();
        // A budget's tickets are offered for what they are.
        EXPECT_TRUE(d.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
        return int(QDialog::Rejected);
    };
    b.form->openWheelDialog(b.form.get());
}

TEST(WheelDialogRealBoxes, RefusalsAreShownAfterTheClick)
{
    ProgramFolder folder;
    // The folder starts without 1.pln.
    folder.remove(QStringLiteral("1.pln"));
    RealWindow w;
    TForm1 &form = *w.form;
    struct Case {
        const char *what;
        int from, to;
        bool full;
        QString text;
    };
    // A pool of 6 numbers is refused with 6 in its message; a full wheel on 26 numbers is C(26, 6)
    // = 230230 tickets, and the message names 100000 beside it.
    const Case cases[] = {
        {"pool of K numbers", 1, 6, false, form.lngOr(kLineWheelRefusePool, QString()).arg(6)},
        {"full wheel too large", 1, 26, true,
         form.lngOr(kLineWheelRefuseFull, QString())
             .arg(QStringLiteral("230230"))
             .arg(QStringLiteral("100000"))},
    };
    for (const Case &c : cases) {
        // Each case builds the dialog directly, with 6 places, 49 numbers and an empty last
        // argument, and shows it.
        TWheelDialog d(form, 6, 49, {});
        d.show();
        addToPool(d, c.from, c.to);
        if (c.full)
            QTest::mouseClick(d.ModeFull, Qt::LeftButton);
        QString shown;
        bool answered = false;
        // Arms a handler that answers the next modal window by pressing Return and stores its text
        // in shown.
        answerNextModal(
            [&](QWidget &modal) {
                answered = true;
                QTest::keyClick(&modal, Qt::Key_Return);
            },
            &shown);
        // The refusal box opens only after the click has returned, so answered is still false here
        // and becomes true while waitUntil runs events.
        QTest::mouseClick(d.MakeButton, Qt::LeftButton);
        // Nothing opens inside the click itself.
        EXPECT_FALSE(answered) << c.what;
        EXPECT_TRUE(waitUntil([&] { return answered; })) << c.what;
        EXPECT_EQ(shown, c.text) << c.what;
        // A refusal starts no search and shows no result.
        EXPECT_FALSE(d.searching()) << c.what;
        EXPECT_EQ(d.shownResult(), nullptr) << c.what;
    }
}

TEST(WheelDialogRealBoxes, AWheelMadeInTheRealDialogGoesIntoTheTicketList)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    RealWindow w;
    TForm1 &form = *w.form;
    std::size_t made = 0;
    bool answered = false;
    // Opened from the tickets window's button, as a user opens it.
    form.Tickets1Click();
    // The handler runs inside the button's click, because the wheel dialog is modal; it makes a
    // wheel on the 9 numbers 1..9 and accepts it.
    answerNextModal([&](QWidget &modal) {
        TWheelDialog &d = wheelDialog(*qobject_cast<QDialog *>(&modal));
        d.setSearchTime(0.2);
        addToPool(d, 1, 9);
        QTest::mouseClick(d.MakeButton, Qt::LeftButton);
        EXPECT_TRUE(searchEnds(d));
        made = d.shownResult() ? d.shownResult()->tickets.size() : 0;
        answered = true;
        clickOk(d);
    });
    form.TicketsWindow->WheelButton->click();
    // click() returns only after the modal dialog has closed, so the handler has already run.
    EXPECT_TRUE(answered);
    EXPECT_GT(made, 0u);
    // The list holds exactly the tickets that were made, and the tickets window's model has a row
    // for each.
    EXPECT_EQ(form.Tickets->tickets.size(), made);
    EXPECT_EQ(form.TicketsWindow->model()->rowCount(), static_cast<int>(made));
}
