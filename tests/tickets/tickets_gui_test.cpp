// The ticket list in the running program: its file beside the plan, making tickets from the board, checking,
// printing, and the questions before tickets could be lost.
#include "app/main_window.h"
#include "gui_support.h"
#include "history/mini_board_widget.h"
#include "lang/language_lines.h"
#include "results/results_model.h"
#include "test_support.h"
#include "tickets/ticket_book.h"
#include "tickets/tickets_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QByteArray kThreeTickets = "1,2,3,4,5,6\r\n7,19,23,31,40,49\r\n3,10,11,12,28,44\r\n";

std::int32_t &entry(TForm1 &form, int number)
{
    const int size = layoutFor(form.N()).size;
    return form.boardState((number - 1) % size, (number - 1) / size);
}

void selectOnBoard(TForm1 &form, const QList<int> &numbers)
{
    form.SpeedButton1Click();
    for (int v : numbers)
        entry(form, v) = Selected;
    form.FormPaint();
}

QString ticketsFile(const ProgramFolder &folder, const QString &name)
{
    return QDir::toNativeSeparators(QFileInfo(folder.path(name)).absoluteFilePath());
}

// A folder whose main.ini names lotto.pln (6 from 49, `draws` draws) with these tickets beside it.
struct PlanWithTickets {
    explicit PlanWithTickets(const QByteArray &tickets, int draws = 20)
    {
        folder.remove(QStringLiteral("1.pln"));
        startWith(folder, "lotto.pln", planWithDraws(draws));
        if (!tickets.isNull())
            folder.write(QStringLiteral("lotto.tickets"), tickets);
    }
    TTicketsWindow &open(TForm1 &form)
    {
        form.Button17->click();
        EXPECT_NE(form.TicketsWindow, nullptr);
        return *form.TicketsWindow;
    }
    ProgramFolder folder;
};

int pdfPages(const QByteArray &pdf)
{
    return static_cast<int>(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
}
} // namespace

// ---------------------------------------------------------------- kept with the plan

TEST(TicketsWithThePlan, AreReadAtStartAndComeBackByteForByteWhenUnchanged)
{
    PlanWithTickets p(kThreeTickets);
    RecordingInteraction ui;
    auto form = startProgram(ui);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('\n')).toStdString();
    TTicketsWindow &w = p.open(*form);
    EXPECT_EQ(w.windowTitle(), form->lng(kLineTicketsTitle));
    ASSERT_EQ(w.model()->rowCount(), 3);
    EXPECT_EQ(w.model()->index(1, 1).data().toString(), QStringLiteral("7  19  23  31  40  49"));
    EXPECT_TRUE(w.Header->text().contains(ticketsFile(p.folder, QStringLiteral("lotto.tickets"))));
    ASSERT_TRUE(closeWindow(*form));
    EXPECT_EQ(p.folder.read(QStringLiteral("lotto.tickets")), kThreeTickets);
}

TEST(TicketsWithThePlan, AddTheBoardsSelectionOnceAndWriteItAtClose)
{
    PlanWithTickets p(kThreeTickets);
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TTicketsWindow &w = p.open(*form);
    selectOnBoard(*form, {5});
    EXPECT_FALSE(w.AddButton->isEnabled());
    selectOnBoard(*form, {45, 8, 13, 21, 34, 2});
    ASSERT_TRUE(w.AddButton->isEnabled());
    w.AddButton->click();
    ASSERT_EQ(w.model()->rowCount(), 4);
    EXPECT_EQ(form->Tickets->tickets.back(), (Ticket{2, 8, 13, 21, 34, 45}));
    // The same ticket again is refused with the ticket named.
    w.AddButton->click();
    EXPECT_EQ(w.model()->rowCount(), 4);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0], form->lng(kLineTicketsDuplicate).arg(QStringLiteral("2 8 13 21 34 45")));
    ASSERT_TRUE(closeWindow(*form));
    EXPECT_EQ(p.folder.read(QStringLiteral("lotto.tickets")), kThreeTickets + "2,8,13,21,34,45\r\n");
}

TEST(TicketsWithThePlan, ADamagedFileIsReportedWithItsLineAndNeverWrittenOver)
{
    const QByteArray damaged = "1,2,3,4,5,6\r\n7,19,23,31,40\r\n3,10,11,12,28,44\r\n";
    PlanWithTickets p(damaged);
    RecordingInteraction ui;
    auto form = startProgram(ui);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0],
              form->lng(kLineTicketsFileDamaged)
                  .arg(ticketsFile(p.folder, QStringLiteral("lotto.tickets")))
                  .arg(2)
                  .arg(form->lng(kLineTicketsWrongCount).arg(5).arg(6)));
    EXPECT_TRUE(form->Tickets->tickets.empty());
    // Tickets made since are not silently lost, and the file is not written over with them.
    TTicketsWindow &w = p.open(*form);
    w.GenerateCount->setValue(4);
    w.GenerateButton->click();
    ASSERT_EQ(form->Tickets->tickets.size(), 4u);
    ui.answers = {false};
    EXPECT_FALSE(closeWindow(*form));
    ASSERT_EQ(ui.questions.size(), 1);
    EXPECT_TRUE(ui.questions[0].startsWith(form->lng(kLineTicketsNotWritten).arg(
        form->lng(kLineTicketsBlockedFile).arg(ticketsFile(p.folder, QStringLiteral("lotto.tickets"))))));
    EXPECT_TRUE(ui.questions[0].endsWith(form->lng(kLineTicketsDropQuestion).arg(4)));
    ui.answers = {true};
    EXPECT_TRUE(closeWindow(*form));
    EXPECT_EQ(p.folder.read(QStringLiteral("lotto.tickets")), damaged);
}

TEST(TicketsWithThePlan, FollowOpenSaveAndANewLottery)
{
    PlanWithTickets p(kThreeTickets);
    p.folder.write(QStringLiteral("other.pln"), planWithDraws(5));
    p.folder.write(QStringLiteral("other.tickets"), "10,20,30,40,41,42\r\n");
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TTicketsWindow &w = p.open(*form);
    selectOnBoard(*form, {1, 2, 3, 4, 5, 7});
    w.AddButton->click();

    // Open: the changed list goes into its own file first, then the opened plan's tickets come.
    ui.openFiles = {p.folder.path(QStringLiteral("other.pln"))};
    form->Button11oClick();
    EXPECT_EQ(p.folder.read(QStringLiteral("lotto.tickets")), kThreeTickets + "1,2,3,4,5,7\r\n");
    ASSERT_EQ(w.model()->rowCount(), 1);
    EXPECT_EQ(form->Tickets->tickets[0], (Ticket{10, 20, 30, 40, 41, 42}));

    // Save under another name: the tickets go with the table.
    ui.saveFiles = {p.folder.path(QStringLiteral("copy.pln"))};
    form->Button12oClick();
    EXPECT_EQ(p.folder.read(QStringLiteral("copy.tickets")), QByteArray("10,20,30,40,41,42\r\n"));

    // A new lottery asks, then starts an empty list; the file keeps the tickets.
    ui.answers = {true};
    ui.onDialog = [&](QDialog &) {
        form->takeLotteryDefinition(5, 36);
        return int(QDialog::Accepted);
    };
    form->New1Click();
    ASSERT_EQ(ui.questions.size(), 1);
    EXPECT_EQ(ui.questions[0],
              form->lng(kLineTicketsNewLottery).arg(1).arg(ticketsFile(p.folder, QStringLiteral("copy.tickets"))));
    EXPECT_EQ(w.model()->rowCount(), 0);
    EXPECT_EQ(form->Tickets->k, 5);
    EXPECT_EQ(p.folder.read(QStringLiteral("copy.tickets")), QByteArray("10,20,30,40,41,42\r\n"));
}

TEST(TicketsWithThePlan, ANewListNeverReplacesTicketsItWasNotReadFromWithoutAsking)
{
    // NoName.tickets holds tickets of an earlier lottery; a new lottery's list goes to the same name.
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    folder.write(QStringLiteral("NoName.tickets"), kThreeTickets);
    RecordingInteraction ui;
    auto form = startProgram(ui);
    form->takeLotteryDefinition(6, 49);
    form->Tickets->startNew(6, 49);
    ASSERT_EQ(form->CurrentPlanName, QByteArray("NoName.pln"));
    // An untouched empty list leaves the file alone without a word.
    ASSERT_TRUE(closeWindow(*form));
    EXPECT_TRUE(ui.choiceQuestions.isEmpty());
    EXPECT_EQ(folder.read(QStringLiteral("NoName.tickets")), kThreeTickets);

    form = startProgram(ui);
    form->takeLotteryDefinition(6, 49);
    form->Tickets->startNew(6, 49);
    form->Tickets->add({{8, 9, 10, 11, 12, 13}});
    ui.choices = {Interaction::Choice::Discard};
    ASSERT_TRUE(closeWindow(*form));
    ASSERT_EQ(ui.choiceQuestions.size(), 1);
    EXPECT_EQ(ui.choiceQuestions[0],
              form->lng(kLineTicketsForeignFile).arg(ticketsFile(folder, QStringLiteral("NoName.tickets"))).arg(3).arg(1));
    EXPECT_EQ(folder.read(QStringLiteral("NoName.tickets")), kThreeTickets);
}

// ---------------------------------------------------------------- making tickets

TEST(TicketsGenerate, MakesDistinctTicketsAroundTheMarksAndLeavesTheBoardAsItWas)
{
    PlanWithTickets p(QByteArray{});
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TTicketsWindow &w = p.open(*form);
    selectOnBoard(*form, {7, 21});
    for (int v : {1, 2, 3, 4, 5})
        entry(*form, v) = Eliminated;
    form->FormPaint();
    const BoardState before = form->boardState;
    w.GenerateCount->setValue(300);
    w.GenerateButton->click();
    EXPECT_EQ(form->boardState, before);
    ASSERT_EQ(w.model()->rowCount(), 300);
    QSet<Ticket> distinct;
    for (const Ticket &t : form->Tickets->tickets) {
        EXPECT_TRUE(t.contains(7) && t.contains(21));
        for (int v : {1, 2, 3, 4, 5})
            EXPECT_FALSE(t.contains(v));
        distinct.insert(t);
    }
    EXPECT_EQ(distinct.size(), 300);
    EXPECT_TRUE(ui.messages.isEmpty());

    // Five of six selected: only 44 - 5 eliminated = 39 tickets more exist.
    selectOnBoard(*form, {10, 11, 12, 13, 14});
    for (int v : {1, 2, 3, 4, 5})
        entry(*form, v) = Eliminated;
    form->FormPaint();
    w.GenerateCount->setValue(100);
    w.GenerateButton->click();
    EXPECT_EQ(w.model()->rowCount(), 339);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0], form->lng(kLineTicketsFewer).arg(39).arg(100));
}

// ---------------------------------------------------------------- winnings

TEST(TicketsCheck, AgainstTheNewestDrawATypedOneAndTheWholeHistory)
{
    // planWithDraws: draw i is 1..5 and 6 + i % 40; the newest of 20 is 1 2 3 4 5 26.
    PlanWithTickets p(kThreeTickets + "1,2,3,4,5,26\r\n");
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TTicketsWindow &w = p.open(*form);
    ASSERT_TRUE(w.DrawChoice->currentText().contains(QStringLiteral("1 2 3 4 5 26")));
    w.CheckButton->click();
    const TicketsModel &m = *w.model();
    EXPECT_EQ(m.index(0, 2).data().toInt(), 5);
    EXPECT_EQ(m.index(1, 2).data().toInt(), 0);
    EXPECT_EQ(m.index(2, 2).data().toInt(), 1);
    EXPECT_EQ(m.index(3, 2).data().toInt(), 6);
    EXPECT_EQ(m.index(0, 1).data(TicketsModel::MatchedRole).value<QList<int>>(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(w.SummaryCaption->text().contains(form->lng(kLineTicketsBest).arg(4).arg(6)));
    // The summary counts tickets by hits, most hits first: 6, 5, 4, 3, 2, 1, 0.
    ASSERT_EQ(w.Summary->rowCount(), 7);
    EXPECT_EQ(w.Summary->item(0, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Summary->item(1, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Summary->item(5, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Summary->item(6, 1)->text(), QStringLiteral("1"));

    // Numbers typed: refused until they are K different numbers of 1..N.
    w.DrawChoice->setCurrentIndex(w.DrawChoice->count() - 1);
    for (const char *typed : {"1 2 3", "1 2 3 4 5 50", "1 1 2 3 4 5", "a b c d e f"}) {
        w.TypedDraw->setText(QString::fromLatin1(typed));
        w.CheckButton->click();
        ASSERT_FALSE(ui.messages.isEmpty()) << typed;
        EXPECT_EQ(ui.messages.takeLast(), form->lng(kLineTicketsTypedWrong).arg(6).arg(49)) << typed;
    }
    w.TypedDraw->setText(QStringLiteral("49, 40 31;23 19 7"));
    w.CheckButton->click();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(m.index(1, 2).data().toInt(), 6);
    EXPECT_EQ(w.checkedDraw(), (QList<int>{7, 19, 23, 31, 40, 49}));

    // The whole history: every draw holds 1..5, and the newest is the fourth ticket.
    w.HistoryButton->click();
    const TicketsHistoryCheck &h = w.lastHistoryCheck();
    EXPECT_EQ(h.draws, 20);
    EXPECT_EQ(h.drawsByBest[6], 1);  // draw 20: 1 2 3 4 5 26
    EXPECT_EQ(h.drawsByBest[5], 19); // every other draw holds 1..5
    EXPECT_EQ(w.Summary->columnCount(), 3);
    EXPECT_EQ(w.Summary->item(1, 2)->text(), QStringLiteral("20")); // at least 5 hits: every draw
}

TEST(TicketsCheck, ADoubleClickShowsTheTicketOnTheSmallBoardWithoutTouchingTheMarks)
{
    PlanWithTickets p(kThreeTickets);
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TTicketsWindow &w = p.open(*form);
    selectOnBoard(*form, {7, 8});
    const BoardState before = form->boardState;
    w.TicketsViewDoubleClick(1);
    EXPECT_EQ(w.MiniBoard->draw(), (QList<int>{7, 19, 23, 31, 40, 49}));
    EXPECT_EQ(w.ShownTicket->text(), form->lng(kLineTicketsShown).arg(2).arg(QStringLiteral("7, 19, 23, 31, 40, 49")));
    EXPECT_EQ(form->boardState, before);
}

// ---------------------------------------------------------------- out of the program

TEST(TicketsOut, CopyAsInTheFileAndPrintOnSeveralPagesToPdf)
{
    PlanWithTickets p(QByteArray{});
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TTicketsWindow &w = p.open(*form);
    form->SpeedButton1Click();
    w.GenerateCount->setValue(400);
    w.GenerateButton->click();
    ASSERT_EQ(form->Tickets->tickets.size(), 400u);
    w.CopyButton->click();
    QString expected = QString::fromLatin1(composeTickets(form->Tickets->tickets));
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);

    ui.acceptPrinter = true;
    ui.printToPdf = p.folder.path(QStringLiteral("tickets.pdf"));
    w.PrintButton->click();
    EXPECT_EQ(ui.printDialogs, 1);
    const QByteArray pdf = p.folder.read(QStringLiteral("tickets.pdf"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // 400 tickets of six 9 mm boxes do not fit on one A4 page.
    EXPECT_GE(pdfPages(pdf), 2);
    EXPECT_TRUE(ui.messages.isEmpty());
}

// ---------------------------------------------------------------- the real boxes

TEST(TicketsForReal, ClearAsksWithTheRealBoxAndNoKeepsTheList)
{
    PlanWithTickets p(kThreeTickets);
    RealWindow real;
    TTicketsWindow &w = p.open(*real.form);
    w.show();
    QTest::qWaitForWindowExposed(&w);
    QString shown;
    answerNextModal([](QWidget &box) { static_cast<QMessageBox &>(box).button(QMessageBox::No)->click(); }, &shown);
    w.ClearButton->click();
    EXPECT_EQ(shown, real.form->lng(kLineTicketsClearQuestion).arg(3));
    EXPECT_EQ(w.model()->rowCount(), 3);
    answerNextModal([](QWidget &box) { static_cast<QMessageBox &>(box).button(QMessageBox::Yes)->click(); });
    w.ClearButton->click();
    EXPECT_EQ(w.model()->rowCount(), 0);
    // The duplicate's message through the real box as well.
    selectOnBoard(*real.form, {1, 2, 3, 4, 5, 6});
    w.AddButton->click();
    answerNextModal([](QWidget &box) { QTest::keyClick(&box, Qt::Key_Enter); }, &shown);
    w.AddButton->click();
    EXPECT_EQ(shown, real.form->lng(kLineTicketsDuplicate).arg(QStringLiteral("1 2 3 4 5 6")));
    // The emptied list and the new ticket go into the file at close.
    ASSERT_TRUE(closeWindow(*real.form));
    EXPECT_EQ(p.folder.read(QStringLiteral("lotto.tickets")), QByteArray("1,2,3,4,5,6\r\n"));
}

TEST(TicketsForReal, TheCloseAsksWithTheRealBoxBeforeDroppingTicketsItCouldNotWrite)
{
    PlanWithTickets p("1,2,3\r\n");
    // The start tells of the damaged file in a real box of its own.
    QString shown;
    answerNextModal([](QWidget &box) { QTest::keyClick(&box, Qt::Key_Enter); }, &shown);
    RealWindow real;
    EXPECT_TRUE(shown.contains(QStringLiteral("lotto.tickets")));
    real.form->Tickets->add({{4, 5, 6, 7, 8, 9}});
    answerNextModal([](QWidget &box) { static_cast<QMessageBox &>(box).button(QMessageBox::No)->click(); }, &shown);
    EXPECT_FALSE(closeWindow(*real.form));
    EXPECT_TRUE(shown.endsWith(real.form->lng(kLineTicketsDropQuestion).arg(1)));
    EXPECT_TRUE(real.form->isVisible());
    answerNextModal([](QWidget &box) { static_cast<QMessageBox &>(box).button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(closeWindow(*real.form));
    EXPECT_EQ(p.folder.read(QStringLiteral("lotto.tickets")), QByteArray("1,2,3\r\n"));
}

TEST(TicketsWithThePlan, AChangeOfLotteryNeverAsksInsideItAndKeepsAListItCannotSetAside)
{
    // A new lottery's list with a ticket, and NoName.tickets holding tickets the list did not come from.
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    form->takeLotteryDefinition(6, 49);
    form->Tickets->startNew(6, 49);
    folder.write(QStringLiteral("NoName.tickets"), kThreeTickets);
    form->Tickets->add({{8, 9, 10, 11, 12, 13}});
    // An import into another lottery changes K and N inside a change of the table: no question there.
    form->takeLotteryDefinition(5, 36);
    settle();
    EXPECT_TRUE(ui.choiceQuestions.isEmpty());
    EXPECT_TRUE(ui.questions.isEmpty());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0], form->lng(kLineTicketsNotWritten)
                                  .arg(form->lng(kLineTicketsForeignKept)
                                           .arg(ticketsFile(folder, QStringLiteral("NoName.tickets")))
                                           .arg(3)));
    // The list stays, of its own lottery: no tickets of another size are made into it.
    ASSERT_EQ(form->Tickets->tickets.size(), 1u);
    EXPECT_EQ(form->Tickets->k, 6);
    form->Tickets1Click();
    EXPECT_FALSE(form->TicketsWindow->GenerateButton->isEnabled());
    EXPECT_EQ(folder.read(QStringLiteral("NoName.tickets")), kThreeTickets);
}

TEST(TicketsCheck, TheListOfDrawsFollowsTheTableAlsoWhileTheWindowIsHidden)
{
    PlanWithTickets p(kThreeTickets);
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TTicketsWindow &w = p.open(*form);
    w.close();
    // A draw added from the board while the window is closed is the newest one when it opens again.
    selectOnBoard(*form, {4, 9, 16, 25, 36, 49});
    form->Button10Click();
    p.open(*form);
    EXPECT_TRUE(w.DrawChoice->currentText().contains(QStringLiteral("4 9 16 25 36 49")))
        << w.DrawChoice->currentText().toStdString();
    // And while it shows.
    selectOnBoard(*form, {1, 8, 27, 30, 31, 32});
    form->Button10Click();
    EXPECT_TRUE(w.DrawChoice->currentText().contains(QStringLiteral("1 8 27 30 31 32")));
}
