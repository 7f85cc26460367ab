// The board without a mouse, drawn sharp on scaled screens, and printed with a heading inside the margins.
#include "app/main_window.h"
#include "board/board_widget.h"
#include "gui_support.h"
#include "test_support.h"

#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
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
    QtInteraction qt;
    TForm1 form(&qt);
    qt.setOwner(&form);
    form.createDialogs();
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

// ---------------------------------------------------------------- printing

TEST(BoardPrintout, HoldsAHeadingAndTheBoardInsideTheMarginsWithoutTheCurrentCell)
{
    Board649 b;
    TForm1 &f = *b.form;
    f.boardState(2, 2) = Selected;
    f.FormPaint();
    f.StringGrid1->setCurrentCell(4, 4); // shown highlighted while the board has no focus
    const QImage screen = f.StringGrid1->picture();
    ASSERT_TRUE(std::any_of(reinterpret_cast<const QRgb *>(screen.constBits()),
                            reinterpret_cast<const QRgb *>(screen.constBits()) + screen.width() * screen.height(),
                            isHighlightBlue));

    const QString pdf = b.folder.path(QStringLiteral("board.pdf"));
    b.ui.printToPdf = pdf;
    b.ui.acceptPrinter = true;
    f.SpeedButton7Click();
    ASSERT_TRUE(QFile::exists(pdf));

    const QByteArray text = toolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_FALSE(text.isEmpty()) << "pdftotext missing (test.sh installs poppler-utils)";
    const QString heading = QString::fromUtf8(text).simplified();
    EXPECT_TRUE(heading.contains(QStringLiteral("6 ") + f.Label1 + QStringLiteral(" 49"))) << text.toStdString();
    EXPECT_TRUE(heading.contains(QString::fromLatin1(f.CurrentPlanName))) << text.toStdString();
    EXPECT_TRUE(heading.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))) << text.toStdString();

    // At 72 pixels per inch one pixel is one point; the margin is 15 mm, some 42 points.
    const QString png = b.folder.path(QStringLiteral("page"));
    toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull()) << "pdftoppm missing (test.sh installs poppler-utils)";
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);

    // Rows with ink, in bands: the heading, then the board.
    QList<QPair<int, int>> bands;
    int left = rgb.width(), right = -1, highlighted = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            highlighted += isHighlightBlue(p);
            if (qGray(p) < 245) {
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
    EXPECT_EQ(highlighted, 0);
    const int margin = 40;
    ASSERT_GE(bands.size(), 2);
    EXPECT_GE(bands.first().first, margin);
    EXPECT_LE(bands.first().second - bands.first().first, 20); // one line of text
    EXPECT_GE(left, margin);
    EXPECT_LE(right, rgb.width() - margin);
    EXPECT_LE(bands.last().second, rgb.height() - margin);
    // The board: a square half the page wide, below the heading.
    const int boardHeight = bands.last().second - bands[1].first + 1;
    EXPECT_NEAR(boardHeight, rgb.width() / 2, 3);
}
