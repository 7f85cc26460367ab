// The board without a mouse (its current cell, Ctrl+C and Ctrl+V), drawn sharp on scaled screens, the line of
// selected numbers under it, and the printout: lines and text with a heading inside the margins.
#include "app/main_window.h"
#include "board/board_widget.h"
#include "board/numbers_line_widget.h"
#include "board_marks.h"
#include "gui_support.h"
#include "results/results_model.h"
#include "test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {


void key(TForm1 &form, Qt::Key k)
{
    QTest::keyClick(form.StringGrid1, k);
}

// Runs a command line tool; its standard output, or nothing when it is missing or fails.
QByteArray toolOutput(const QString &name, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return {};
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// 2 x 2 blocks, on even coordinates, whose pixels are not all alike: none in a picture merely enlarged.
int detailedBlocks(const QImage &img)
{
    int count = 0;
    for (int y = 0; y + 1 < img.height(); y += 2)
        for (int x = 0; x + 1 < img.width(); x += 2) {
            const QRgb p = img.pixel(x, y);
            count += p != img.pixel(x + 1, y) || p != img.pixel(x, y + 1) || p != img.pixel(x + 1, y + 1);
        }
    return count;
}

bool isHighlightBlue(QRgb p)
{
    return qBlue(p) > 120 && qBlue(p) > qRed(p) + 60 && qBlue(p) > qGreen(p) + 20;
}

} // namespace

// ---------------------------------------------------------------- keyboard

TEST(BoardKeys, ArrowsMoveTheCurrentCellAndSpaceAndDeleteMarkAsTheMouseButtonsDo)
{
    Board649 b;
    TForm1 &f = *b.form;
    EXPECT_EQ(f.StringGrid1->focusPolicy(), Qt::StrongFocus); // reachable with Tab
    f.StringGrid1->setCurrentCell(0, 0);
    key(f, Qt::Key_Left); // at the edge: stays
    key(f, Qt::Key_Up);
    EXPECT_EQ(QPoint(f.StringGrid1->currentColumn(), f.StringGrid1->currentRow()), QPoint(0, 0));
    key(f, Qt::Key_Right);
    key(f, Qt::Key_Right);
    key(f, Qt::Key_Down);
    EXPECT_EQ(QPoint(f.StringGrid1->currentColumn(), f.StringGrid1->currentRow()), QPoint(2, 1));
    EXPECT_EQ(f.Panel9->text(), QStringLiteral("10")); // the status bar names the number reached

    key(f, Qt::Key_Space);
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("10"));
    EXPECT_EQ(f.Panel6->text(), f.Label7 + QStringLiteral(" 1"));
    key(f, Qt::Key_Delete); // a selected number is eliminated, as by the right button
    EXPECT_EQ(f.Memo2->text(), QString());
    EXPECT_EQ(f.Memo3, QStringLiteral("10"));
    key(f, Qt::Key_Delete); // and a second press takes the mark back
    EXPECT_EQ(f.Memo3, QString());
    key(f, Qt::Key_Right);
    key(f, Qt::Key_X);
    EXPECT_EQ(f.Memo3, QStringLiteral("11"));
    key(f, Qt::Key_Space);
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("11"));
    EXPECT_EQ(f.Panel8->text(), f.Label8 + QStringLiteral(" 0"));

    // With a modifier the keys are not the board's.
    QTest::keyClick(f.StringGrid1, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("11"));
    EXPECT_TRUE(b.ui.messages.isEmpty());
}

TEST(BoardKeys, ALimitMessageOpensAfterTheKeyHandlerAndIsAnswered)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    RealWindow w(false);
    TForm1 &form = *w.form;
    form.SpinEdit2->setValue(49);
    form.SpinEdit1->setValue(6);
    for (int n = 1; n <= 6; ++n)
        form.boardState((n - 1) % 7, (n - 1) / 7) = Selected;
    form.FormPaint();
    form.StringGrid1->setCurrentCell(3, 3); // number 25

    bool insideKeyHandler = false;
    bool openedInside = false;
    bool answered = false;
    QString text;
    answerNextModal(
        [&](QWidget &box) {
            openedInside = insideKeyHandler;
            answered = true;
            QTest::keyClick(&box, Qt::Key_Return);
        },
        &text);
    insideKeyHandler = true;
    QTest::keyClick(form.StringGrid1, Qt::Key_Space);
    insideKeyHandler = false;
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_FALSE(openedInside);
    EXPECT_EQ(text, form.lng(10) + QStringLiteral(" 6 ") + form.lng(11));
    EXPECT_EQ(form.Memo2->text(), QStringLiteral("1,2,3,4,5,6"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(BoardKeys, TheCurrentCellStaysWhenTheWindowLosesTheFocusAndParksWhenAControlTakesIt)
{
    Board649 b;
    TForm1 &f = *b.form;
    f.boardState(6, 6) = Selected; // 49: the last neutral cell is 48
    f.StringGrid1->setCurrentCell(2, 2);
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(f.StringGrid1, &out);
        EXPECT_EQ(QPoint(f.StringGrid1->currentColumn(), f.StringGrid1->currentRow()), QPoint(2, 2)) << reason;
    }
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(f.StringGrid1, &out);
    EXPECT_EQ(QPoint(f.StringGrid1->currentColumn(), f.StringGrid1->currentRow()), QPoint(5, 6));
}

// ---------------------------------------------------------------- scaled screens

TEST(BoardPicture, IsDrawnAtThePixelRatioNotEnlarged)
{
    Board649 b;
    TForm1 &f = *b.form;
    f.boardState(0, 0) = Selected;
    f.boardState(1, 0) = Eliminated;
    const QImage one = f.StringGrid1->picture(1.0);
    const QImage two = f.StringGrid1->picture(2.0);
    EXPECT_EQ(one.size(), f.StringGrid1->size());
    EXPECT_EQ(two.size(), f.StringGrid1->size() * 2);
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    // Numbers and marks carry detail finer than the pixels of the plain picture.
    EXPECT_EQ(detailedBlocks(one.scaled(one.size() * 2)), 0);
    EXPECT_GT(detailedBlocks(two), 200);
    // The layout is the same: a grid line sits where the plain picture has it.
    const int line = f.boardLayout().cell; // the first vertical grid line
    EXPECT_EQ(two.pixel(2 * line, 2 * line + 5), one.pixel(line, line + 2));
}

// ---------------------------------------------------------------- the current cell

TEST(BoardFocus, TheCurrentCellIsAFrameShownOnlyWhileTheBoardHasTheKeyboard)
{
    Board649 b;
    TForm1 &f = *b.form;
    f.boardState(0, 0) = Selected;
    f.SpeedButton1Click(); // Clear all parks the current cell on the last neutral number, 49
    f.StringGrid1Exit();
    ASSERT_EQ(QPoint(f.StringGrid1->currentColumn(), f.StringGrid1->currentRow()), QPoint(6, 6));
    const QImage bare = f.StringGrid1->picture(1.0, false);
    // Without the focus the parked cell looks like any other: no colour that could pass for a mark.
    EXPECT_EQ(f.StringGrid1->picture(), bare);

    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.StringGrid1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f.StringGrid1->hasFocus());
    const QImage focused = f.StringGrid1->picture();
    const BoardLayout l = f.boardLayout();
    const QRect cell(6 * (l.cell + 1), 6 * (l.cell + 1), l.cell, l.cell);
    int framePixels = 0;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x) {
            if (focused.pixel(x, y) == bare.pixel(x, y))
                continue;
            // Only the current cell's rim changes, in the frame's colour; its number and middle stay.
            ASSERT_TRUE(cell.contains(x, y)) << x << "," << y;
            ASSERT_FALSE(cell.adjusted(4, 4, -4, -4).contains(x, y)) << x << "," << y;
            EXPECT_EQ(focused.pixel(x, y), f.StringGrid1->focusFrameColour().rgb());
            ++framePixels;
        }
    EXPECT_GE(framePixels, 4 * (l.cell - 4));
    f.hide();
}

// ---------------------------------------------------------------- the line of selected numbers

TEST(SelectedNumbersLine, ShowsTwentyNumbersOf99WholeInASmallerFontAndAShortListInTheFullOne)
{
    Board649 b;
    TForm1 &f = *b.form;
    f.SpinEdit2->setValue(99);
    f.SpinEdit1->setValue(20);
    auto &line = *qobject_cast<NumbersLineWidget *>(f.Memo2);
    const int fullSize = line.font().pixelSize();
    QStringList numbers;
    for (int n = 80; n <= 99; ++n) {
        mark(f.boardState, {n}, Selected, 10);
        numbers.append(QString::number(n));
    }
    f.FormPaint();
    ASSERT_EQ(line.text(), numbers.join(QLatin1Char(',')));
    EXPECT_LE(QFontMetrics(line.font()).horizontalAdvance(line.text()), line.textRoom());
    EXPECT_GE(line.font().pixelSize(), 10); // still read without effort
    EXPECT_LT(line.font().pixelSize(), fullSize);
    EXPECT_TRUE(line.font().bold());

    f.SpeedButton1Click();
    mark(f.boardState, {3, 12, 45}, Selected, 10);
    f.FormPaint();
    EXPECT_EQ(line.text(), QStringLiteral("3,12,45"));
    EXPECT_EQ(line.font().pixelSize(), fullSize);
    EXPECT_EQ(line.font().stretch(), int(QFont::Unstretched));
}

// ---------------------------------------------------------------- clipboard keys

TEST(BoardKeys, CtrlCAndCtrlVOnTheBoardCopyAllAndPasteWhileTheResultsTableKeepsItsOwnCopy)
{
    Board649 b;
    TForm1 &f = *b.form;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    mark(f.boardState, {3, 12, 45}, Selected, 7);
    mark(f.boardState, {7}, Eliminated, 7);
    f.FormPaint();
    const BoardState marks = f.boardState;
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    f.StringGrid1->setFocus(Qt::TabFocusReason);
    QTest::keySequence(f.StringGrid1, QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              f.Label7 + QStringLiteral(" 3,12,45\r\n") + f.Label8 + QStringLiteral(" 7"));
    f.SpeedButton1Click();
    ASSERT_EQ(f.boardState.count(Selected), 0);
    QTest::keySequence(f.StringGrid1, QKeySequence(QKeySequence::Paste));
    EXPECT_EQ(f.boardState, marks);
    EXPECT_EQ(f.Memo2->text(), QStringLiteral("3,12,45"));

    // In the results table the keys copy the current cell, and paste no marks.
    f.SpeedButton1Click();
    f.resultsModel->changeTable([](ResultsTable &t) { t.setCell(1, 1, "17"); });
    f.setResultsCurrentCell(1, 1);
    f.StringGrid2->setFocus(Qt::TabFocusReason);
    QTest::keySequence(f.StringGrid2, QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("17"));
    QTest::keySequence(f.StringGrid2, QKeySequence(QKeySequence::Paste));
    EXPECT_EQ(f.boardState.count(Selected), 0);
    f.hide();
}

// ---------------------------------------------------------------- printing

TEST(BoardPrintout, IsDrawnAsLinesAndTextWithItsWholeBorderAndTheNumbersWrittenUnderIt)
{
    Board649 b;
    TForm1 &f = *b.form;
    mark(f.boardState, {3, 12, 45}, Selected, 7);
    mark(f.boardState, {7}, Eliminated, 7);
    f.FormPaint();

    const QString pdf = b.folder.path(QStringLiteral("board.pdf"));
    b.ui.printToPdf = pdf;
    b.ui.acceptPrinter = true;
    f.SpeedButton7Click();
    ASSERT_TRUE(QFile::exists(pdf));

    const QByteArray text = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_FALSE(text.isEmpty()) << "pdftotext missing (test.sh installs poppler-utils)";
    const QString words = QString::fromUtf8(text).simplified();
    EXPECT_TRUE(words.contains(QStringLiteral("6 ") + f.Label1 + QStringLiteral(" 49"))) << text.toStdString();
    EXPECT_TRUE(words.contains(QString::fromLatin1(f.CurrentPlanName))) << text.toStdString();
    EXPECT_TRUE(words.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))) << text.toStdString();
    // Every number of the board is text on the page, and so are the lists under it.
    const QStringList tokens = words.split(QLatin1Char(' '));
    for (int n = 1; n <= 49; ++n)
        EXPECT_TRUE(tokens.contains(QString::number(n))) << n;
    EXPECT_TRUE(words.contains(f.Label7 + QStringLiteral(" 3, 12, 45"))) << text.toStdString();
    EXPECT_TRUE(words.contains(f.Label8 + QStringLiteral(" 7"))) << text.toStdString();
    // No picture of the screen: the page holds no image at all.
    const QByteArray images = toolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_FALSE(images.isEmpty()) << "pdfimages missing (test.sh installs poppler-utils)";
    EXPECT_EQ(images.trimmed().split('\n').size(), 2) << images.toStdString(); // the list's two heading lines

    // At 72 pixels per inch one pixel is one point; the margin is 15 mm, some 42 points.
    const QString png = b.folder.path(QStringLiteral("page"));
    toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull()) << "pdftoppm missing (test.sh installs poppler-utils)";
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);

    // Rows with ink, in bands: the heading, the board, the lists.
    QList<QPair<int, int>> bands;
    int left = rgb.width(), right = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < rgb.width(); ++x) {
            if (qGray(rgb.pixel(x, y)) < 245) {
                ink = true;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (!ink)
            continue;
        if (!bands.isEmpty() && bands.last().second == y - 1)
            bands.last().second = y;
        else
            bands.append({y, y});
    }
    const int margin = 40;
    ASSERT_GE(bands.size(), 3); // heading, board, the lists
    EXPECT_GE(bands.first().first, margin);
    EXPECT_LE(bands.first().second - bands.first().first, 20); // one line of text
    EXPECT_GE(left, margin);
    EXPECT_LE(right, rgb.width() - margin);
    EXPECT_LE(bands.last().second, rgb.height() - margin);

    // The board: a square half the page wide, closed by a line on each of its four sides, and 8 lines each
    // way for its 7 x 7 cells; nothing grey beside it.
    const int top = bands[1].first, bottom = bands[1].second;
    const int side = bottom - top + 1;
    EXPECT_NEAR(side, rgb.width() / 2, 3);
    const auto dark = [&](int x, int y) { return qGray(rgb.pixel(x, y)) < 200; };
    const auto fullColumns = [&] {
        QList<int> lines; // x of each line that runs the board's height
        for (int x = left; x <= left + side + 2 && x < rgb.width(); ++x) {
            int run = 0;
            for (int y = top; y <= bottom; ++y)
                run += dark(x, y);
            if (run >= side * 9 / 10 && (lines.isEmpty() || lines.last() < x - 1))
                lines.append(x);
        }
        return lines;
    }();
    const auto fullRows = [&] {
        QList<int> lines;
        for (int y = top; y <= bottom; ++y) {
            int run = 0;
            for (int x = left; x < left + side; ++x)
                run += dark(x, y);
            if (run >= side * 9 / 10 && (lines.isEmpty() || lines.last() < y - 1))
                lines.append(y);
        }
        return lines;
    }();
    ASSERT_EQ(fullColumns.size(), 8);
    ASSERT_EQ(fullRows.size(), 8);
    EXPECT_LE(fullColumns.first() - left, 1);  // the left border
    EXPECT_LE(fullRows.first() - top, 1);      // the top border
    EXPECT_NEAR(fullColumns.last() - fullColumns.first(), side, 3);
    for (int y = top; y <= bottom; ++y)
        for (int x = fullColumns.last() + 3; x < fullColumns.last() + 12; ++x)
            ASSERT_GE(qGray(rgb.pixel(x, y)), 245) << x << "," << y;
}
