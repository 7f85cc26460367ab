// The board at work in the main window: presses, lists and counters, drawing, clipboard, paste, compact mode
// and printing.
#include "app/main_window.h"
#include "board/board_widget.h"
#include "gui_support.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Presses the board cell of number n with a mouse button.
void pressNumber(TForm1 &form, int n, Qt::MouseButton button = Qt::LeftButton)
{
    const BoardLayout l = form.boardLayout();
    const int step = l.cell + 1;
    const QPoint p(((n - 1) % l.size) * step + step / 2, ((n - 1) / l.size) * step + step / 2);
    QTest::mouseClick(form.StringGrid1, button, Qt::NoModifier, p);
}

} // namespace

TEST(BoardPresses, FillTheListsAndCountersInAscendingOrder)
{
    Board649 b;
    TForm1 &f = *b.form;
    for (int n : {12, 3, 45})
        pressNumber(f, n);
    pressNumber(f, 7, Qt::RightButton);
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("3,12,45"));
    EXPECT_EQ(f.Memo3, QStringLiteral("7"));
    EXPECT_EQ(f.Panel6->text(), f.Label7 + QStringLiteral(" 3"));
    EXPECT_EQ(f.Panel7->text(), f.Label9 + QStringLiteral(" 3"));
    EXPECT_EQ(f.Panel8->text(), f.Label8 + QStringLiteral(" 1"));
    EXPECT_EQ(f.Panel9->text(), QStringLiteral("1")); // every repaint points at number 1
    pressNumber(f, 12); // a second press takes the mark back
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("3,45"));
    pressNumber(f, 20, Qt::MiddleButton);
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("3,45"));
    EXPECT_TRUE(b.ui.messages.isEmpty());
}

TEST(BoardPresses, RefuseASelectionPastKWithTheComposedMessage)
{
    Board649 b;
    TForm1 &f = *b.form;
    for (int n = 1; n <= 7; ++n)
        pressNumber(f, n);
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("1,2,3,4,5,6"));
    EXPECT_TRUE(b.ui.messages.isEmpty()); // not inside the board's own mouse event
    QCoreApplication::processEvents();
    ASSERT_EQ(b.ui.messages.size(), 1);
    EXPECT_EQ(b.ui.messages[0], f.lng(10) + QStringLiteral(" 6 ") + f.lng(11));
}

TEST(BoardPresses, PressesPastTheLastCellChangeNothing)
{
    Board649 b;
    TForm1 &f = *b.form;
    f.SpinEdit2->setValue(35); // 6 x 6, one blank cell
    const BoardLayout l = f.boardLayout();
    const BoardState before = f.boardState;
    QTest::mouseClick(f.StringGrid1, Qt::LeftButton, Qt::NoModifier, QPoint(5 * (l.cell + 1) + 5, 5 * (l.cell + 1) + 5));
    QTest::mouseClick(f.StringGrid1, Qt::LeftButton, Qt::NoModifier, QPoint(f.StringGrid1->width() - 1, 3));
    EXPECT_EQ(f.boardState, before);
}

TEST(BoardDrawing, MarksTintOnlyTheLowerRightQuarterOfMarkedCells)
{
    Board649 b;
    TForm1 &f = *b.form;
    const QImage before = f.StringGrid1->picture();
    pressNumber(f, 9);
    pressNumber(f, 10, Qt::RightButton);
    const QImage after = f.StringGrid1->picture();
    const BoardLayout l = f.boardLayout();
    const int step = l.cell + 1;
    auto quarterChanged = [&](int n) {
        const int x0 = ((n - 1) % l.size) * step, y0 = ((n - 1) / l.size) * step;
        int changed = 0;
        for (int y = y0 + l.cell / 2; y < y0 + l.cell; ++y)
            for (int x = x0 + l.cell / 2; x < x0 + l.cell; ++x)
                changed += before.pixel(x, y) != after.pixel(x, y);
        return changed;
    };
    EXPECT_GT(quarterChanged(9), 20);
    EXPECT_GT(quarterChanged(10), 20);
    EXPECT_EQ(quarterChanged(11), 0);
    EXPECT_EQ(quarterChanged(40), 0);
}

TEST(BoardClipboard, CopiesTheListsAndPastesTheBuffer)
{
    Board649 b;
    TForm1 &f = *b.form;
    for (int n : {3, 12, 45})
        pressNumber(f, n);
    pressNumber(f, 7, Qt::RightButton);
    f.SpeedButton4Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              f.Label7 + QStringLiteral(" 3,12,45\r\n") + f.Label8 + QStringLiteral(" 7"));
    f.Copyselected1->trigger(); // the Edit menu runs the button's handler
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3,12,45"));

    f.SpeedButton1Click();
    f.SpeedButton8Click();
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("3,12,45"));
    EXPECT_TRUE(f.Memo3.isEmpty()); // the buffer held only the selected marks

    f.SpeedButton3Click();
    f.SpeedButton2Click();
    f.SpeedButton6Click(); // nothing eliminated: the clipboard stays, the buffer empties
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3,12,45"));
    pressNumber(f, 1);
    f.SpeedButton8Click();
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("1"));
}

TEST(BoardClipboard, PasteRestoresMarksPastTheNewLimit)
{
    Board649 b;
    TForm1 &f = *b.form;
    for (int n = 1; n <= 6; ++n)
        pressNumber(f, n);
    f.SpeedButton4Click();
    f.SpinEdit1->setValue(5); // clears the board: six no longer fit
    EXPECT_TRUE(f.Memo2->text().isEmpty());
    f.Paste1->trigger();
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("1,2,3,4,5,6"));
    EXPECT_EQ(f.Panel7->text(), f.Label9 + QStringLiteral(" -1"));
    f.SpeedButton4Click();
    f.SpinEdit2->setValue(48); // a new N empties the buffer
    f.SpeedButton8Click();
    EXPECT_TRUE(f.Memo2->text().isEmpty());
}

TEST(BoardCompactMode, ComesBackToTheSamePlaceAndSize)
{
    Board649 b;
    TForm1 &f = *b.form;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    pressNumber(f, 5);
    const QRect before = f.geometry();
    f.Panel1Click();
    EXPECT_TRUE(f.CompactMode);
    EXPECT_FALSE(f.StringGrid1->isVisible());
    EXPECT_TRUE(f.Memo2->isVisible());
    EXPECT_FALSE(f.Memo2->isReadOnly());
    EXPECT_LT(f.width(), 400);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    f.Panel1Click();
    EXPECT_FALSE(f.CompactMode);
    EXPECT_EQ(f.geometry(), before);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(f.Memo2->isReadOnly());
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("5"));
}

TEST(BoardCompactMode, BackFromItTheViewMenuTicksTheTabThatShows)
{
    Board649 b;
    TForm1 &f = *b.form;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QAction *items[] = {f.Accidentally1, f.Personal1, f.Statistics1};
    for (int tab : {2, 0, 1}) {
        SCOPED_TRACE(tab);
        items[tab]->trigger();
        f.Panel1Click();
        f.Panel1Click();
        ASSERT_FALSE(f.CompactMode);
        EXPECT_EQ(f.PageControl1->currentIndex(), tab);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(items[i]->isChecked(), i == tab) << i;
        // The help of the tab that shows, as its own tab show puts it there.
        EXPECT_FALSE(f.Memo1->toPlainText().isEmpty());
        EXPECT_EQ(f.PageControl1->tabToolTip(tab), f.Memo1->toPlainText());
    }
}

TEST(BoardPrinting, PrintsOnePageThroughTheDialogAndNothingWhenCancelled)
{
    Board649 b;
    TForm1 &f = *b.form;
    pressNumber(f, 9);
    const QString pdf = b.folder.path(QStringLiteral("board.pdf"));
    b.ui.printToPdf = pdf;
    b.ui.acceptPrinter = false;
    f.SpeedButton7Click();
    EXPECT_FALSE(QFile::exists(pdf));
    b.ui.acceptPrinter = true;
    f.Print1->trigger();
    const QByteArray bytes = b.folder.read(QStringLiteral("board.pdf"));
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
}

TEST(BoardMarks, SurviveARestartWhenTheSettingIsOn)
{
    ProgramFolder folder;
    {
        RecordingInteraction ui;
        auto form = startProgram(ui);
        pressNumber(*form, 8);
        pressNumber(*form, 9, Qt::RightButton);
        ASSERT_TRUE(closeWindow(*form));
    }
    RecordingInteraction ui;
    auto form = startProgram(ui);
    EXPECT_EQ(form->Memo2->text(), QStringLiteral("8"));
    EXPECT_EQ(form->Memo3, QStringLiteral("9"));
}

TEST(BoardFocus, AWindowTakenDownWithTheBoardFocusedRunsNoHandlerOnItsRemains)
{
    // The program can end while the window is still shown (a request to end without the close
    // sequence): the board then loses the focus while the window is being destroyed, and its focus-out
    // handler must not run on a half-destroyed window (the sanitizers of the test build catch that).
    Board649 b;
    b.form->show();
    b.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.form.get()));
    pressNumber(*b.form, 5);
    b.form->StringGrid1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), b.form->StringGrid1);
    b.form.reset();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}
