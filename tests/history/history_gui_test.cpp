// The draw history window in the running program: opening it, following the table and the board, the small
// board, saving the chart, and how the bars come out in pixels.
#include "app/main_window.h"
#include "app/translations_qt.h"
#include "gui_support.h"
#include "history/history_chart_widget.h"
#include "history/history_window.h"
#include "history/mini_board_widget.h"
#include "lang/language_lines.h"
#include "results/results_model.h"
#include "test_support.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {
// These are the colours the tests expect for the bars of selected and eliminated numbers, both in
// the widget and in the saved PNG.
const QColor kSelected(0, 128, 0);
const QColor kEliminated(200, 0, 0);

// The board is filled row by row in lines of the layout's size: number n sits at column (n - 1) %
// size, row (n - 1) / size. With a size of 10, number 12 is at column 1, row 1. The entry is
// returned by reference, so tests can set marks directly.
std::int32_t &entry(TForm1 &form, int number)
{
    const int size = layoutFor(form.N()).size;
    return form.boardState((number - 1) % size, (number - 1) / size);
}

// Draw r goes to row r + 1 and its numbers to columns 1 onward, which leaves column 0 for the draw
// label. Rows only grow and unnamed cells stay, so an empty inner list keeps its row unchanged.
// Going through changeTable lets the model report the change.
void fillDraws(TForm1 &form, const QList<QList<QByteArray>> &draws)
{
    form.resultsModel->changeTable([&](ResultsTable &t) {
        t.setRowCount(std::max(t.rowCount(), static_cast<int>(draws.size()) + 1));
        for (int r = 0; r < draws.size(); ++r)
            for (int c = 0; c < draws[r].size(); ++c)
                t.setCell(c + 1, r + 1, draws[r][c]);
    });
}

// The six main numbers of every 6/49 draw of the fixture, in file order.
QList<QList<QByteArray>> realDraws()
{
    QList<QList<QByteArray>> draws;
    const QList<QByteArray> lines =
        readAll(sourcePath(QStringLiteral("tests/fixtures/canada_lotto649_1982-2024.csv"))).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].trimmed().split(',');
        if (fields.size() == 11)
            draws.append(fields.mid(4, 6));
    }
    return draws;
}

class HistoryWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs on an aborted start.
        ASSERT_FALSE(form->startAborted());
        // Only SpinEdit2 is set; K is expected to be 6 already. The board is then cleared and
        // FormPaint run, the same step the tests take after changing marks.
        form->SpinEdit2->setValue(49);
        ASSERT_EQ(form->K(), 6);
        form->boardState.clear();
        form->FormPaint();
    }
    THistoryWindow &open()
    {
        form->Button15->click();
        EXPECT_NE(form->HistoryWindow, nullptr);
        EXPECT_TRUE(form->HistoryWindow->isVisible());
        return *form->HistoryWindow;
    }

    // The members are built in order, so startProgram runs inside the temporary folder with ui
    // already made.
    ProgramFolder folder;
    RecordingInteraction ui;
    std::unique_ptr<TForm1> form = startProgram(ui);
};
} // namespace

TEST_F(HistoryWindow, OpensFromTheStatisticsTabAndTheViewMenuOverTheRealHistory)
{
    fillDraws(*form, realDraws());
    THistoryWindow &w = open();
    EXPECT_EQ(w.windowTitle(), form->lng(kLineHistoryTitle));
    const NumberHistory &h = w.FrequencyChart->history();
    EXPECT_EQ(h.draws, 4210);
    EXPECT_EQ(h.counts[14], 467);
    EXPECT_EQ(h.counts[45], 573);
    // The bars stand in number order and their heights follow the counts: 45 tallest, 14 lowest.
    const QRectF area(0, 0, 900, 400);
    // The first bar belongs to number 1.
    EXPECT_EQ(w.FrequencyChart->order().front(), 1);
    double lowest = 1e9, highest = 0;
    int lowestNumber = 0, highestNumber = 0;
    for (int v = 1; v <= 49; ++v) {
        const double height = w.FrequencyChart->barRect(v, area).height();
        if (height < lowest)
            lowest = height, lowestNumber = v;
        if (height > highest)
            highest = height, highestNumber = v;
    }
    EXPECT_EQ(lowestNumber, 14);
    EXPECT_EQ(highestNumber, 45);
    // The ratio of the lowest to the highest bar equals 467/573 to within 1e-9, so the heights are
    // proportional to the counts.
    EXPECT_NEAR(lowest / highest, 467.0 / 573.0, 1e-9);
    // The waiting chart starts with the number that has waited longest.
    EXPECT_EQ(w.OverdueChart->order().front(), overdueRanking(h).front());

    w.close();
    // History1 in the menu is the second way to open the window.
    form->History1->trigger();
    EXPECT_EQ(form->HistoryWindow, &w); // the same window, shown again
    EXPECT_TRUE(w.isVisible());
}

TEST_F(HistoryWindow, FollowsTheTableAndTheBoardAsTheyChange)
{
    fillDraws(*form, {{"1", "2", "3", "4", "5", "6"}, {"1", "7", "8", "9", "10", "11"}});
    THistoryWindow &w = open();
    EXPECT_EQ(w.history().counts[1], 2);

    // An edited cell, through the model as the view edits it.
    form->resultsModel->setData(form->resultsModel->cellIndex(2, 2), QStringLiteral("01"));
    // Cell (2, 2) held 7 in draw 2. "01" reads as 1, so the count of 1 goes from 2 to 3 and the
    // count of 7 drops to 0.
    EXPECT_EQ(w.history().counts[1], 3);
    EXPECT_EQ(w.history().counts[7], 0);

    // Marks on the board colour the bars and are checked against the draws.
    entry(*form, 1) = Selected;
    entry(*form, 2) = Selected;
    entry(*form, 12) = Eliminated;
    // FormPaint hands the new marks to the open window.
    form->FormPaint();
    EXPECT_EQ(w.FrequencyChart->barColour(1), kSelected);
    EXPECT_EQ(w.OverdueChart->barColour(12), kEliminated);
    EXPECT_EQ(w.checkedNumbers(), (QList<int>{1, 2}));
    // With 1 and 2 checked, draw 1 holds both numbers, and draw 2 holds 1 twice, which counts as
    // one hit. That gives no draw with 0 hits, one with 1 and one with 2. HitSummary has a row per
    // hit count 0..2, and both draws with a hit appear in BestDraws.
    EXPECT_EQ(w.check().drawsWithHits, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(w.HitSummary->rowCount(), 3);
    EXPECT_EQ(w.HitSummary->item(2, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(w.BestDraws->topLevelItemCount(), 2);

    // Changes while the window is hidden show when it opens again.
    w.hide();
    // Rows 1 and 2 stay as they are and row 3 gets a third draw. Setting 2 back to Neutral leaves
    // only 1 checked.
    fillDraws(*form, {{}, {}, {"2", "3", "4", "5", "6", "7"}});
    entry(*form, 2) = Neutral;
    form->FormPaint();
    w.show();
    EXPECT_EQ(w.history().draws, 3);
    EXPECT_EQ(w.checkedNumbers(), (QList<int>{1}));

    // Clear empties the table: no draws.
    form->Button9Click();
    EXPECT_EQ(w.history().draws, 0);
    EXPECT_EQ(w.check().draws, 0);
}

TEST_F(HistoryWindow, NothingSelectedAsksForNumbersInsteadOfChecking)
{
    fillDraws(*form, {{"1", "2", "3", "4", "5", "6"}});
    THistoryWindow &w = open();
    // With no marks, the header shows the nothing-selected line and neither list is filled.
    EXPECT_EQ(w.CheckHeader->text(), form->lng(kLineHistoryNothingSelected));
    EXPECT_EQ(w.HitSummary->rowCount(), 0);
    EXPECT_EQ(w.BestDraws->topLevelItemCount(), 0);
}

TEST_F(HistoryWindow, DoubleClickShowsTheDrawOnTheSmallBoardAndLeavesTheUsersMarks)
{
    fillDraws(*form, {{"5", "6", "7", "8", "9", "10"}, {"1", "2", "3", "20", "30", "40"}});
    // The label is written into form->results directly; it later shows as the text of the draw's
    // row in BestDraws.
    form->results.setCell(0, 2, "812");
    entry(*form, 2) = Selected;
    entry(*form, 3) = Selected;
    entry(*form, 49) = Eliminated;
    form->FormPaint();
    // This snapshot of the marks lets the test show that the double click changes only the small
    // board.
    const BoardState marks = form->boardState;
    THistoryWindow &w = open();
    // Page 2 is the check page. It must be current for BestDraws to be laid out and give an item
    // rectangle.
    w.PageControl->setCurrentIndex(2);
    // Only draw 2 holds checked numbers (2 and 3). Draw 1 holds none, and 49 is eliminated, not
    // checked.
    ASSERT_EQ(w.BestDraws->topLevelItemCount(), 1);
    QTreeWidgetItem *item = w.BestDraws->topLevelItem(0);
    EXPECT_EQ(item->text(0), QStringLiteral("812"));

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect rect = w.BestDraws->visualItemRect(item);
    ASSERT_FALSE(rect.isEmpty());
    // A double click as the mouse makes it: a click, then a second press that arrives as a double click.
    QTest::mouseClick(w.BestDraws->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mousePress(w.BestDraws->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(w.BestDraws->viewport(), Qt::LeftButton, {}, rect.center());

    EXPECT_EQ(w.MiniBoard->draw(), (QList<int>{1, 2, 3, 20, 30, 40}));
    EXPECT_EQ(w.ShownDraw->text(), form->lng(kLineHistoryShownDraw).arg(QStringLiteral("812")).arg(2).arg(2));
    // The user's marks and Memo2's selected numbers stay as they were.
    EXPECT_EQ(form->boardState, marks);
    EXPECT_EQ(form->Memo2->text(), QStringLiteral("2,3"));
}

TEST_F(HistoryWindow, SavesTheChartAsPngWithTheMarkedBarsInTheirColours)
{
    fillDraws(*form, realDraws());
    entry(*form, 45) = Selected;
    entry(*form, 14) = Eliminated;
    form->FormPaint();
    THistoryWindow &w = open();
    w.resize(1000, 560);

    // Cancelled: nothing written.
    w.SavePngButton->click();
    // saveFiles is still empty, so the save dialog returns empty text and no message results.
    EXPECT_TRUE(ui.messages.isEmpty());

    const QString path = folder.path(QStringLiteral("chart.png"));
    ui.saveFiles = {path};
    w.SavePngButton->click();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ui.savePresetName, QStringLiteral("NoName.png"));
    QImage image;
    ASSERT_TRUE(image.load(path, "PNG"));
    // The chart is rendered at twice its logical size, which is at least 900 by 420. A chart of
    // 800 by 300 gives a logical 900 by 420 and an image of 1800 by 840.
    const QSize logical = w.FrequencyChart->size().expandedTo(QSize(900, 420));
    EXPECT_EQ(image.size(), logical * 2);
    // The picture names its chart, the lottery and the table's file, in its title line and as the PNG's title.
    const QString title = image.text(QStringLiteral("Title"));
    EXPECT_TRUE(title.startsWith(form->lng(kLineHistoryFrequencyPage))) << title.toStdString();
    EXPECT_TRUE(title.contains(QStringLiteral("6 ") + form->Label1 + QStringLiteral(" 49"))) << title.toStdString();
    EXPECT_TRUE(title.contains(QStringLiteral("NoName.pln"))) << title.toStdString();
    // Dark pixels are counted over the left quarter of the title band, whose height doubles in
    // image pixels. More than 50 shows that the title was drawn.
    const double band = w.FrequencyChart->titleHeight();
    int ink = 0;
    for (int y = 0; y < band * 2; ++y)
        for (int x = 0; x < image.width() / 4; ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 50);
    // The bars lie below the title band. barRect works in logical units, so bar centres are
    // doubled to reach image pixels.
    const QRectF area(QPointF(0, band), QSizeF(logical.width(), logical.height() - band));
    auto centreColour = [&](int number) {
        const QPointF c = w.FrequencyChart->barRect(number, area).center() * 2;
        return image.pixelColor(c.toPoint());
    };
    EXPECT_EQ(centreColour(45), kSelected);
    EXPECT_EQ(centreColour(14), kEliminated);
    // An unmarked bar keeps the widget's own colour in the image.
    EXPECT_EQ(centreColour(1), w.FrequencyChart->barColour(1));

    // A folder that does not exist: the message says so and no file appears.
    const QString bad = folder.path(QStringLiteral("missing/chart.png"));
    ui.saveFiles = {bad};
    w.SavePngButton->click();
    ASSERT_EQ(ui.messages.size(), 1);
    // Only the part of the failure line before its %1 placeholder is compared.
    EXPECT_TRUE(ui.messages[0].startsWith(form->lng(kLineHistorySaveFailed).section(QStringLiteral("%1"), 0, 0)));
    EXPECT_FALSE(QFile::exists(bad));
}

TEST_F(HistoryWindow, EscAndItsCloseButtonCloseIt)
{
    THistoryWindow &w = open();
    EXPECT_EQ(w.CloseButton->text(), standardButtonText(QDialogButtonBox::Close));
    w.BestDraws->setFocus();
    // Esc with the focus in a child list closes the whole window.
    QTest::keyClick(w.BestDraws, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    open();
    // The same window, opened again, also closes by its button.
    w.CloseButton->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(HistoryWindow, WritesTheAverageWithTheDecimalSignOfTheInterfacesLanguage)
{
    // 3 draws of 6 numbers over 49: on average 18 / 49 = 0.37 times.
    fillDraws(*form, {{"1", "2", "3", "4", "5", "6"}, {"1", "7", "8", "9", "10", "11"}, {"1", "2", "3", "4", "5", "7"}});
    THistoryWindow &w = open();
    // The average is written with one decimal, so 0.37 becomes 0,4 with the start language's
    // decimal comma.
    EXPECT_EQ(w.FrequencyChart->averageText(), QStringLiteral("0,4"));
    EXPECT_TRUE(w.FrequencyChart->caption().contains(QStringLiteral(" 0,4 "))) << w.FrequencyChart->caption().toStdString();
    // Switching the language rewrites the average in the already open window.
    ASSERT_TRUE(form->switchLanguage(QStringLiteral("LanguageEng.txt")));
    EXPECT_EQ(w.FrequencyChart->averageText(), QStringLiteral("0.4"));
    EXPECT_TRUE(w.FrequencyChart->caption().contains(QStringLiteral(" 0.4 "))) << w.FrequencyChart->caption().toStdString();
}

TEST(HistoryChart, LabelsNeverRunTogetherAndEveryGapThatHoldsOneHasOne)
{
    struct Case {
        const char *name;
        int n;
        std::vector<int> selected, eliminated;
        QSize size;
    };
    // Each case gives N, the selected and eliminated numbers and the chart size. The narrow case
    // leaves room for fewer labels.
    const Case cases[] = {
        {"5 of 90, neighbours marked", 90, {1, 2, 31, 52, 53, 54, 55, 56}, {8, 9, 77}, QSize(860, 380)},
        {"20 of 99", 99, {40, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99}, {1, 2, 3, 60},
         QSize(860, 380)},
        {"6 of 49, wide", 49, {7, 8}, {9}, QSize(1200, 380)},
        {"20 of 99, narrow", 99, {10, 11, 12}, {}, QSize(420, 300)},
    };
    for (const Case &c : cases) {
        for (const auto view : {HistoryChartWidget::View::Frequency, HistoryChartWidget::View::Overdue}) {
            SCOPED_TRACE(std::string(c.name) + (view == HistoryChartWidget::View::Frequency ? ", times" : ", waits"));
            NumberHistory h;
            h.n = c.n;
            h.draws = 300;
            // Both vectors are sized 100, so numbers up to 99 index them directly.
            h.counts.assign(100, 0);
            h.sinceLast.assign(100, -1);
            for (int v = 1; v <= c.n; ++v) {
                // The counts vary with v % 13: 13 gives 10 and 12 gives 22. Multiples of 7 keep
                // -1, never drawn, which the waits view writes with "*".
                h.counts[v] = 10 + v % 13;
                if (v % 7)
                    h.sinceLast[v] = v % 31;
            }
            HistoryChartWidget chart(view);
            chart.setHistory(h);
            std::array<std::int8_t, 100> marks{};
            for (int v : c.selected)
                marks[v] = Selected;
            for (int v : c.eliminated)
                marks[v] = Eliminated;
            chart.setMarks(marks);
            const QRectF area(QPointF(0, 0), QSizeF(c.size));
            const auto labels = chart.labels(area);
            ASSERT_FALSE(labels.empty());
            std::set<int> labelled;
            for (std::size_t i = 0; i < labels.size(); ++i) {
                labelled.insert(labels[i].number);
                // A label is drawn as marked exactly when its number carries a mark.
                EXPECT_EQ(labels[i].marked, marks[labels[i].number] != 0) << labels[i].number;
                // The labels run left to right, with a 1e-9 tolerance on the two-pixel gap.
                if (i > 0) // left to right, at least two pixels apart
                    EXPECT_GE(labels[i].box.left() - labels[i - 1].box.right(), 2.0 - 1e-9)
                        << labels[i - 1].number << " and " << labels[i].number;
            }
            // Where a number has no label, its own would touch a neighbour's: the labels fill what fits.
            QFont bold = chart.font();
            bold.setBold(true);
            const QFontMetricsF plain(chart.font()), boldMetrics(bold);
            for (std::size_t i = 0; i < chart.order().size(); ++i) {
                const int number = chart.order()[i];
                if (labelled.count(number))
                    continue;
                const QRectF bar = chart.barRect(number, area);
                // The first label's orientation is taken for every label.
                const bool upright = labels.front().upright;
                const QFontMetricsF &fm = marks[number] ? boldMetrics : plain;
                const QString text = QString::number(number) +
                                     (view == HistoryChartWidget::View::Overdue && h.sinceLast[number] < 0
                                          ? QStringLiteral("*")
                                          : QString());
                // Along the axis, an upright label takes the font height and a flat one its text
                // advance; marked numbers are measured in bold.
                const double half = (upright ? fm.height() : fm.horizontalAdvance(text)) / 2;
                const double centre = bar.center().x();
                const bool blocked = std::any_of(labels.begin(), labels.end(), [&](const auto &l) {
                    // A number counts as blocked when its label, centred on its bar with the
                    // two-pixel gap, would overlap some drawn label box.
                    return centre + half + 2 > l.box.left() && centre - half - 2 < l.box.right();
                });
                EXPECT_TRUE(blocked) << number << " could have had a label";
            }
            // The marked numbers come first: one with no other marked number near it is labelled.
            if (view == HistoryChartWidget::View::Frequency)
                for (int v = 1; v <= c.n; ++v) {
                    // A number is alone when it is marked and no other number within 3 on either
                    // side is. In the first case 31 is alone, while 1 is not, because 2 is marked.
                    bool alone = marks[v] != 0;
                    for (int u = std::max(1, v - 3); u <= std::min(c.n, v + 3); ++u)
                        alone = alone && (u == v || marks[u] == 0);
                    if (alone)
                        EXPECT_TRUE(labelled.count(v)) << v;
                }
        }
    }
}

TEST(HistoryChart, NinetyNineBarsStayCrispAtAFractionalScale)
{
    // Every number drawn 20..118 times, so that every bar stands above the zero line.
    NumberHistory h;
    // counts[v] = 19 + v runs from 20 for 1 up to 118 for 99, and a sinceLast of 0 makes every
    // number drawn.
    h.n = 99;
    h.draws = 400;
    h.counts.assign(100, 0);
    h.sinceLast.assign(100, 0);
    for (int v = 1; v <= 99; ++v)
        h.counts[v] = 19 + v;
    HistoryChartWidget chart(HistoryChartWidget::View::Frequency);
    chart.setHistory(h);
    std::array<std::int8_t, 100> marks{};
    // Marking 7 and 50 brings in the selected and eliminated colours next to the plain one.
    marks[7] = Selected;
    marks[50] = Eliminated;
    chart.setMarks(marks);

    // The fractional scales 1.25 and 1.5 test that the bar edges still land on whole pixels.
    for (qreal scale : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        const QSize size(700, 300);
        const QImage image = chart.renderImage(size, scale);
        const QRectF area(QPointF(0, 0), QSizeF(size));
        // A pixel row a little above the zero line crosses every bar and no grid line.
        const int y = static_cast<int>((chart.barRect(1, area).bottom() - 4) * scale);
        std::set<QRgb> colours;
        int bars = 0;
        std::set<int> widths;
        int run = 0;
        // From the first bar's left edge to past the last one: bars and the white gaps between them.
        const int first = static_cast<int>(std::floor(chart.barRect(1, area).left() * scale));
        // One pixel past the last bar's right edge, so a white pixel ends the last run and counts
        // that bar.
        const int last = static_cast<int>(std::ceil(chart.barRect(99, area).right() * scale)) + 1;
        for (int x = first; x <= last && x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            colours.insert(c);
            // Non-white pixels lengthen the current run; the first white pixel after a run ends
            // one bar and records its width.
            if (c != qRgb(255, 255, 255)) {
                ++run;
            } else if (run) {
                ++bars;
                widths.insert(run);
                run = 0;
            }
        }
        // White and three bar colours, nothing blended between them; 99 separate bars, widths within a pixel.
        EXPECT_EQ(colours.size(), 4u);
        EXPECT_EQ(bars, 99);
        ASSERT_FALSE(widths.empty());
        // The widest and narrowest bars differ by one pixel at most.
        EXPECT_LE(*widths.rbegin() - *widths.begin(), 1);
    }
}

TEST_F(HistoryWindow, AnotherLanguageRenamesTheOpenWindowAndItsButtons)
{
    fillDraws(*form, {{"1", "2", "3", "4", "5", "6"}});
    // With 2 selected, the check header after the switch reports 2 in 1 draw.
    entry(*form, 2) = Selected;
    form->FormPaint();
    THistoryWindow &w = open();
    // The switch renames the open window, its tabs and header, and the main window's buttons, and
    // shows no message.
    ASSERT_TRUE(form->switchLanguage(QStringLiteral("LanguageEng.txt")));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Draw history"));
    EXPECT_EQ(w.PageControl->tabText(2), QStringLiteral("Check the combination"));
    EXPECT_EQ(w.CheckHeader->text(), QStringLiteral("The selected numbers 2 in 1 past draws:"));
    EXPECT_EQ(form->Button15->text(), QStringLiteral("History"));
    EXPECT_EQ(form->Button16->text(), QStringLiteral("Filters…"));
    EXPECT_TRUE(ui.messages.isEmpty());
}
