// The main window's board: layout (Apply), parking, presses, the drawing pass, clearing, compact mode,
// clipboard copy and paste, and printing.
#include "app/main_window.h"

#include "app/colour_contrast_qt.h"
#include "app/cp1251.h"
#include "board/board_marking.h"
#include "board/board_widget.h"
#include "lang/language_lines.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

// The board's geometry follows the size last applied with Apply, not the value now typed in. When
// LastAppliedN is 1 or less, it falls back to N(), so a board that has never been applied still
// gets a layout.
BoardLayout TForm1::boardLayout() const
{
    return layoutFor(LastAppliedN > 1 ? LastAppliedN : N(), BoardRefHeight);
}

// Builds the text as the first language line, the count and the closing language line, each
// separated by a blank. With count 10 it reads "<first line> 10 <end line>".
QString TForm1::limitMessage(int firstLine, int count) const
{
    return lng(firstLine) + QLatin1Char(' ') + QString::number(count) + QLatin1Char(' ') + lng(kLineLimitEnd);
}

void TForm1::showLimitMessage(int firstLine, int count)
{
    interaction_->showMessage(limitMessage(firstLine, count));
}

// Apply returns at once when the size is unchanged, so pressing it again keeps the marks.
// Otherwise it clears the marks, the copy buffer, the counts and both lists, and puts back the
// bare status captions. Then it rebuilds the grid for the new size.
void TForm1::Button1Click()
{
    if (N() == LastAppliedN)
        return;
    // Stored before the grid is rebuilt, so that every later boardLayout() call agrees with the
    // grid set up below.
    LastAppliedN = N();
    boardState.clear();
    markCopyBuffer.clear();
    Label5.clear();
    Label6.clear();
    Label10.clear();
    Panel6->setText(Label7);
    Panel7->setText(Label9);
    Panel8->setText(Label8);
    Memo2->clear();
    Memo3.clear();

    const BoardLayout l = layoutFor(N(), BoardRefHeight);
    StringGrid1->setGrid(l.size, l.cell);
    StringGrid1->resize(l.grid, l.grid);
    // The selected list is kept as wide as the board.
    Memo2->resize(StringGrid1->width(), Memo2->height());
    for (int c = 0; c < l.size; ++c)
        for (int r = 0; r < l.size; ++r)
            StringGrid1->setCellText(c, r, cellText(c, r, l.size, l.n));
}

// When focus leaves the board, the current cell moves to the cell parkingCell returns, if it
// returns one, and the board is redrawn.
void TForm1::StringGrid1Exit()
{
    if (const auto cell = parkingCell(boardState, StringGrid1->columnCount()))
        StringGrid1->setCurrentCell(cell->column, cell->row);
    FormPaint();
}

// The drawing pass is a mouse-down with x = -1, which skips all press handling; the button passed
// is then never used.
void TForm1::FormPaint()
{
    StringGrid1MouseDown(Qt::MiddleButton, -1, -1);
}

// Handles a press and also does the drawing pass. With x = -1 only the drawing part runs. After a
// real press the drawing runs twice: once here and once through the final FormPaint.
void TForm1::StringGrid1MouseDown(Qt::MouseButton button, int x, int y)
{
    const BoardLayout l = boardLayout();
    if (x != -1) {
        const PressResult press = pressAt(boardState, l, x, y, button, K());
        // An ignored press returns without moving the current cell or redrawing.
        if (press.effect == PressResult::Ignored)
            return;
        StringGrid1->setCurrentCell(press.cell.column, press.cell.row);
        // A blank press moves the current cell and redraws, but takes no focus and shows no
        // message.
        if (press.effect == PressResult::Blank) {
            FormPaint();
            return;
        }
        StringGrid1->setFocus();
        // A press comes inside the board's own mouse event: the message waits until that is over.
        if (press.message == LimitMessage::SelectedLimit)
            showMessageLater(limitMessage(kLineSelectLimit, press.messageCount));
        else if (press.message == LimitMessage::EliminatedLimit)
            showMessageLater(limitMessage(kLineEliminateLimit, press.messageCount));
    }

    // Drawing pass: the board paints its cells with the marks; counts, lists and status texts follow.
    StringGrid1->update();
    // Counts and comma-separated lists come from boardState alone, using the size, n and K() of
    // the applied layout.
    const BoardSummary s = summarizeBoard(boardState, l.size, l.n, K());
    Label5 = QString::number(s.selectedCount);
    Label6 = QString::number(s.eliminatedCount);
    Label10 = QString::number(s.remaining);
    Panel6->setText(Label7 + QLatin1Char(' ') + Label5);
    Panel7->setText(Label9 + QLatin1Char(' ') + Label10);
    Panel8->setText(Label8 + QLatin1Char(' ') + Label6);
    // While compact mode is on and the list has been made editable, the drawing pass leaves its
    // text alone, so typed text is not overwritten.
    if (!CompactMode || Memo2->isReadOnly())
        Memo2->setText(fromCp1251(s.selectedList));
    Memo3 = fromCp1251(s.eliminatedList);
    // Refreshes the pointed-number panel for the same coordinates; during the drawing pass these
    // are -1, -1.
    StringGrid1MouseMove(x, y);
    emit boardPainted();
    // The window repaints after a press, which shows number 1 again, as after every paint.
    if (x != -1)
        FormPaint();
}

// Panel9 shows the number under the pointer. Its text is green-like for selected numbers,
// eliminated-coloured for eliminated ones, and the plain window text colour otherwise. Each colour
// is chosen against the current window background.
void TForm1::StringGrid1MouseMove(int x, int y)
{
    const PointedNumber p = pointedNumber(boardState, boardLayout(), x, y);
    const QColor window = palette().color(QPalette::Window);
    QColor colour = palette().color(QPalette::WindowText);
    if (p.state == Selected)
        colour = selectedColourOn(window);
    else if (p.state == Eliminated)
        colour = eliminatedColourOn(window);
    QPalette pal = Panel9->palette();
    pal.setColor(QPalette::WindowText, colour);
    Panel9->setPalette(pal);
    Panel9->setText(fromCp1251(p.text));
}

void TForm1::StringGrid1MouseWheelDown()
{
    FormPaint();
}

// Clears both kinds of marks with their counts and lists, then redraws so the counts are refilled
// from the now empty board.
void TForm1::SpeedButton1Click()
{
    clearAllMarks(boardState);
    Label5.clear();
    Label6.clear();
    Label10.clear();
    Memo2->clear();
    Memo3.clear();
    FormPaint();
}

// Clearing the selected marks also blanks the remaining count, which the redraw then recomputes.
void TForm1::SpeedButton2Click()
{
    clearSelectedMarks(boardState);
    Label5.clear();
    Label10.clear();
    Memo2->clear();
    FormPaint();
}

// Only the eliminated count and list are cleared here; the selected side keeps its values.
void TForm1::SpeedButton3Click()
{
    clearEliminatedMarks(boardState);
    Label6.clear();
    Memo3.clear();
    FormPaint();
}

// ---------------------------------------------------------------- compact mode

void TForm1::Panel1Click()
{
    // Each widget and menu is toggled rather than set, so two calls in a row restore the earlier
    // state. CompactMode decides which branch runs below.
    SpeedButton16->setVisible(!SpeedButton16->isVisible());
    SpeedButton17->setVisible(!SpeedButton17->isVisible());
    for (QWidget *w : {static_cast<QWidget *>(GroupBox1), Panel5, Panel11, static_cast<QWidget *>(PageControl1)})
        w->setVisible(!w->isVisible());
    Memo2->setReadOnly(!Memo2->isReadOnly());
    for (QMenu *m : {N1, N6, N5, Edit3, View1})
        m->menuAction()->setVisible(!m->menuAction()->isVisible());

    if (!CompactMode) {
        // Saved before anything moves, so leaving compact mode can restore the exact window, list
        // and panel positions.
        compactSaved_.window = geometry();
        compactSaved_.memo2 = Memo2->pos();
        compactSaved_.panel1Left = Panel1->x();
        const int menuHeight = menuBar()->height();
        menuBar()->hide();
        Memo2->move(3, 3);
        // Panel1 shifts left by the same 3 pixels the list moved to, and sits one pixel below the
        // list's top.
        Panel1->move(compactSaved_.panel1Left - 3, Memo2->y() + 1);
        Panel3->move(Panel1->pos());
        Panel1->setText(Panel1CompactCaption);
        // The window shrinks to the list plus the panel and a border. For example, a 300×200 list
        // and a 40-wide panel give 357×230.
        const QSize size(Memo2->width() + Panel1->width() + 17, Memo2->height() + 30);
        // The list stays where it was on the screen.
        const QPoint topLeft = compactSaved_.window.topLeft() +
                               QPoint(compactSaved_.memo2.x() - 3, compactSaved_.memo2.y() + menuHeight - 3);
        const bool wasVisible = isVisible();
        // Changing a window flag in Qt hides a shown window, so it is shown again if it was
        // visible before.
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        central->setFixedSize(size);
        setFixedSize(size);
        setGeometry(QRect(topLeft, size));
        if (wasVisible)
            show();
        CompactMode = true;
    } else {
        // The View menu ticks, and the help shows, the tab that comes back into view.
        switch (PageControl1->currentIndex()) {
        case 0:
            TabSheet1Show();
            break;
        case 1:
            TabSheet2Show();
            break;
        default:
            TabSheet3Show();
            break;
        }
        const bool wasVisible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        menuBar()->show();
        Memo2->move(compactSaved_.memo2);
        Panel1->move(compactSaved_.panel1Left, compactSaved_.memo2.y() + 1);
        Panel3->move(Panel1->pos());
        Panel1->setText(Panel1NormalCaption);
        // Restores the normal fixed size of the central widget before the window takes back its
        // saved size.
        central->setFixedSize(655, 457);
        setFixedSize(compactSaved_.window.size());
        setGeometry(compactSaved_.window);
        if (wasVisible)
            show();
        CompactMode = false;
        // Redraws so the list, now read-only again, is refilled from the board.
        FormPaint();
    }
}

void TForm1::Panel3Click()
{
    interaction_->showPopup(*PopupMenu2, QCursor::pos());
}

// ---------------------------------------------------------------- clipboard and printing

namespace {
// Only non-empty text reaches the clipboard.
void putOnClipboard(const QString &text)
{
    // An empty text leaves the clipboard as it was.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}
} // namespace

// copyMarks also receives markCopyBuffer, which SpeedButton8Click later hands to pasteMarks. Apply
// empties that buffer when the size changes.
void TForm1::SpeedButton4Click()
{
    const BoardLayout l = boardLayout();
    putOnClipboard(
        copyMarks(CopyKind::All, boardState, markCopyBuffer, l.size, l.n, K(), Label7, Label8).clipboardText);
}

void TForm1::SpeedButton5Click()
{
    const BoardLayout l = boardLayout();
    putOnClipboard(
        copyMarks(CopyKind::Selected, boardState, markCopyBuffer, l.size, l.n, K(), Label7, Label8).clipboardText);
}

void TForm1::SpeedButton6Click()
{
    const BoardLayout l = boardLayout();
    putOnClipboard(
        copyMarks(CopyKind::Eliminated, boardState, markCopyBuffer, l.size, l.n, K(), Label7, Label8).clipboardText);
}

void TForm1::SpeedButton8Click()
{
    pasteMarks(boardState, markCopyBuffer);
    FormPaint();
}

void TForm1::SpeedButton7Click()
{
    // Cancelling the printer choice returns without printing.
    QPrinter printer(QPrinter::HighResolution);
    if (!interaction_->choosePrinter(printer))
        return;
    printBoard(printer);
}

// Returns false only when the painter cannot start on the printer; that case also shows a message.
bool TForm1::printBoard(QPrinter &printer)
{
    // The page's printable area, with a margin of its own, holds a line naming the lottery, the plan and
    // the date, the board below it (a square half the page wide, as far as the area allows) and under the
    // board the selected and the eliminated numbers, written out. All of it is drawn as lines and text
    // at the printer's own resolution.
    printer.setFullPage(false);
    // 15 mm on each side; with setFullPage(false), printer.width() and printer.height() below give
    // the printable area inside these margins.
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer)) {
        interaction_->showMessage(
            lngOr(kLinePrintFailed, QStringLiteral("Printing failed: the printer could not be started.")));
        return false;
    }
    const QRect area(0, 0, printer.width(), printer.height());

    QFont headingFont = font();
    headingFont.setPointSize(12);
    painter.setFont(headingFont);
    // The lottery is written as K, Label1 and N. For K = 6 and N = 49 it reads "6 <Label1> 49".
    const QString lottery = QString::number(K()) + QLatin1Char(' ') + Label1 + QLatin1Char(' ') + QString::number(N());
    const QString date = QDate::currentDate().toString(lngOr(kLinePrintDateFormat, QStringLiteral("yyyy-MM-dd")));
    const QString heading = lngOr(kLinePrintHeading, QStringLiteral("Lottery %1, file %2, %3"))
                                .arg(lottery, fromCp1251(CurrentPlanName), date);
    const int lineHeight = painter.fontMetrics().height();
    painter.drawText(QRect(0, 0, area.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, heading);

    // The lists with a blank after each comma, so that a long one breaks between numbers.
    const BoardLayout l = boardLayout();
    const BoardSummary marks = summarizeBoard(boardState, l.size, l.n, K());
    QStringList lists;
    for (const auto &[word, list] : {std::pair{Label7, marks.selectedList}, std::pair{Label8, marks.eliminatedList}})
        if (!list.isEmpty())
            lists.append(word + QLatin1Char(' ') + fromCp1251(list).replace(QLatin1Char(','), QStringLiteral(", ")));
    // The board starts two lines down: the heading's line plus one blank line.
    const int top = lineHeight * 2;
    // Room for the lists under the board, a long one over a few lines.
    const int listsHeight = lists.isEmpty() ? 0 : lineHeight * (1 + 3 * static_cast<int>(lists.size()));
    const int halfPage = printer.paperRect(QPrinter::DevicePixel).toRect().width() / 2;
    // The side is the smallest of half the paper width, the area width and the height left over,
    // and never less than 1. For example, a half-page of 2480, an area of 4600×6600, a top of 200
    // and 700 for lists give min(2480, 4600, 5700) = 2480.
    const int side = std::max(std::min({halfPage, area.width(), area.height() - top - listsHeight}), 1);
    StringGrid1->paintForPrint(painter, QRectF(0, top, side, side));
    painter.setPen(Qt::black);
    // The lists start one line below the board and wrap inside the reserved height.
    painter.drawText(QRect(0, top + side + lineHeight, area.width(), listsHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lists.join(QLatin1Char('\n')));
    painter.end();
    return true;
}
