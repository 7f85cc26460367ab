// The backtest page of the draw history window in the running program: a run and its verdicts, the window of
// draws, Cancel, a changed table, the copy, the saved chart and the language.
#include "app/main_window.h"
#include "backtest/backtest_chart_widget.h"
#include "backtest/backtest_page_widget.h"
#include "gui_support.h"
#include "history/history_window.h"
#include "lang/language_lines.h"
#include "results/results_model.h"
#include "test_support.h"
#include "tickets/ticket_book.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
void fillDraws(TForm1 &form, const std::vector<std::vector<int>> &draws)
{
    form.resultsModel->changeTable([&](ResultsTable &t) {
        t.setRowCount(std::max(t.rowCount(), static_cast<int>(draws.size()) + 1));
        for (std::size_t r = 0; r < draws.size(); ++r)
            for (std::size_t c = 0; c < draws[r].size(); ++c)
                t.setCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, QByteArray::number(draws[r][c]));
    });
}

// Draws of 6 from 49 that repeat in a cycle of `period` different draws.
std::vector<std::vector<int>> cycle(int count, int period)
{
    std::vector<std::vector<int>> draws;
    for (int d = 0; d < count; ++d) {
        const int base = (d % period) * 6;
        draws.push_back({base + 1, base + 2, base + 3, base + 4, base + 5, base + 6});
    }
    return draws;
}

// The text of a language line before its first placeholder.
QString opening(const TForm1 &form, int line)
{
    return form.lng(line).section(QStringLiteral("%1"), 1).section(QStringLiteral("%2"), 0, 0);
}

class BacktestPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(form->startAborted());
        form->SpinEdit2->setValue(49);
        ASSERT_EQ(form->K(), 6);
    }
    BacktestPageWidget &open()
    {
        form->Button15->click();
        THistoryWindow &w = *form->HistoryWindow;
        w.PageControl->setCurrentWidget(w.Backtest);
        return *w.Backtest;
    }
    static void run(BacktestPageWidget &page)
    {
        page.RunButton->click();
        ASSERT_TRUE(waitUntil([&] { return !page.isRunning(); }, 30000));
    }

    ProgramFolder folder;
    RecordingInteraction ui;
    std::unique_ptr<TForm1> form = startProgram(ui);
};
} // namespace

TEST_F(BacktestPage, TheRealHistoryIsNoBetterThanChanceForEveryForecast)
{
    fillDraws(*form, canada649Draws());
    BacktestPageWidget &page = open();
    EXPECT_EQ(form->HistoryWindow->PageControl->tabText(3), form->lng(kLineBacktestPage));
    EXPECT_FALSE(form->HistoryWindow->SavePngButton->isEnabled()); // nothing to save before a run
    run(page);
    const BacktestResult &r = page.result();
    EXPECT_EQ(r.draws, 4210);
    EXPECT_EQ(r.tested, 4210);
    const QString noBetter = opening(*form, kLineBacktestNoBetter);
    for (BacktestStrategy s : {BacktestStrategy::Autor, BacktestStrategy::Middle, BacktestStrategy::More,
                               BacktestStrategy::Less, BacktestStrategy::Random}) {
        const QString v = page.verdict(s);
        EXPECT_TRUE(v.contains(noBetter)) << v.toStdString();
        EXPECT_TRUE(page.Verdicts->text().contains(v));
        // The figures row: draws tested and the hits per draw beside 36/49 by chance.
        const int row = static_cast<int>(s);
        EXPECT_EQ(page.Figures->item(row, 1)->text(), QStringLiteral("4210"));
        EXPECT_EQ(page.Figures->item(row, 3)->text(), QStringLiteral("0,7347"));
    }
    // No ticket list yet: the strategy says so instead of a verdict.
    EXPECT_EQ(page.verdict(BacktestStrategy::Tickets),
              form->lng(kLineBacktestNoTickets).arg(form->lng(kLineBacktestTickets)));
    // The hits table: 0..6 hits, chance first (3 hits: 1.77% of draws).
    ASSERT_EQ(page.Distribution->rowCount(), 7);
    EXPECT_EQ(page.Distribution->item(3, 1)->text(), QStringLiteral("1,77%"));
    EXPECT_EQ(page.Chart->result().tested, 4210);
    EXPECT_TRUE(form->HistoryWindow->SavePngButton->isEnabled());
}

TEST_F(BacktestPage, AForecastThatFollowsTheDrawsIsBetterThanChanceAndEveryWindowTriedCounts)
{
    // The same draw forty times: counting the last draw, "Most frequent" proposes the next draw exactly.
    fillDraws(*form, cycle(40, 1));
    BacktestPageWidget &page = open();
    page.WindowBox->setValue(1);
    run(page);
    const QString better = opening(*form, kLineBacktestBetter);
    const QString noBetter = opening(*form, kLineBacktestNoBetter);
    EXPECT_TRUE(page.verdict(BacktestStrategy::Less).contains(better))
        << page.verdict(BacktestStrategy::Less).toStdString();
    EXPECT_TRUE(page.verdict(BacktestStrategy::Random).contains(noBetter));
    EXPECT_EQ(page.family().size(), 5);
    EXPECT_TRUE(page.Summary->text().contains(form->lng(kLineBacktestCountsLast).arg(1)));

    // The same window again is the same test; another window is another one, and the verdicts count it.
    run(page);
    EXPECT_EQ(page.family().size(), 5);
    page.WindowBox->setValue(0);
    run(page);
    EXPECT_EQ(page.family().size(), 10);
    EXPECT_TRUE(page.Summary->text().contains(form->lng(kLineBacktestCountsAll)));
    EXPECT_TRUE(page.verdict(BacktestStrategy::Autor).contains(QStringLiteral(" 10 ")))
        << page.verdict(BacktestStrategy::Autor).toStdString();
}

TEST_F(BacktestPage, CancelStopsARunAndKeepsTheFiguresOfTheLastWholeRun)
{
    fillDraws(*form, cycle(30, 7));
    BacktestPageWidget &page = open();
    run(page);
    const long long hits = page.result().figures(BacktestStrategy::Middle).hits;
    const int tests = page.family().size();

    fillDraws(*form, cycle(20000, 7));
    page.RunButton->click();
    EXPECT_TRUE(page.Progress->isVisible());
    EXPECT_FALSE(page.RunButton->isEnabled());
    ASSERT_TRUE(page.CancelButton->isEnabled());
    page.CancelButton->click();
    ASSERT_TRUE(waitUntil([&] { return !page.isRunning(); }, 30000));
    EXPECT_FALSE(page.Progress->isVisible());
    EXPECT_TRUE(page.RunButton->isEnabled());
    EXPECT_TRUE(page.Summary->text().startsWith(form->lng(kLineBacktestCancelled)));
    EXPECT_EQ(page.result().draws, 30);
    EXPECT_EQ(page.result().figures(BacktestStrategy::Middle).hits, hits);
    EXPECT_EQ(page.family().size(), tests); // a stopped run is no test
}

TEST_F(BacktestPage, AChangedTableMakesTheFiguresStaleUntilTheNextRun)
{
    fillDraws(*form, cycle(30, 7));
    BacktestPageWidget &page = open();
    run(page);
    EXPECT_FALSE(page.Summary->text().contains(form->lng(kLineBacktestStale)));
    form->resultsModel->setData(form->resultsModel->cellIndex(1, 3), QStringLiteral("49"));
    EXPECT_TRUE(page.Summary->text().contains(form->lng(kLineBacktestStale)));
    run(page);
    EXPECT_FALSE(page.Summary->text().contains(form->lng(kLineBacktestStale)));
}

TEST_F(BacktestPage, CopiesEveryFigureAndVerdictAsText)
{
    fillDraws(*form, cycle(30, 7));
    BacktestPageWidget &page = open();
    EXPECT_FALSE(page.CopyButton->isEnabled());
    run(page);
    page.CopyButton->click();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith(form->lng(kLineBacktestPage) + QStringLiteral(" — "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("NoName.pln")));
    for (BacktestStrategy s : kAllBacktestStrategies)
        EXPECT_TRUE(text.contains(page.verdict(s))) << static_cast<int>(s);
    // The tables as tab-separated lines: the header and a row of figures.
    EXPECT_TRUE(
        text.contains(form->lng(kLineBacktestStrategy) + QLatin1Char('\t') + form->lng(kLineBacktestDrawsTested)));
    EXPECT_TRUE(text.contains(form->lng(kLineAlgorithmMiddle) + QStringLiteral("\t30\t")));
}

TEST_F(BacktestPage, AnotherLanguageRewritesTheVerdictsInIt)
{
    fillDraws(*form, cycle(30, 7));
    BacktestPageWidget &page = open();
    run(page);
    ASSERT_TRUE(form->switchLanguage(QStringLiteral("LanguageEng.txt")));
    EXPECT_EQ(form->HistoryWindow->PageControl->tabText(3), QStringLiteral("Backtest"));
    EXPECT_EQ(page.RunButton->text(), QStringLiteral("Run"));
    EXPECT_TRUE(page.verdict(BacktestStrategy::Middle).startsWith(QStringLiteral("Middle: no better than chance — ")))
        << page.verdict(BacktestStrategy::Middle).toStdString();
    EXPECT_TRUE(page.Verdicts->text().contains(page.verdict(BacktestStrategy::Middle)));
    EXPECT_EQ(page.Figures->item(static_cast<int>(BacktestStrategy::Middle), 3)->text(), QStringLiteral("0.7347"));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST(BacktestPageReal, SavesTheChartThroughTheFileDialogAndSaysWhenTheWriteFails)
{
    ProgramFolder folder;
    RealWindow w;
    TForm1 &form = *w.form;
    form.SpinEdit2->setValue(49);
    fillDraws(form, cycle(40, 7));
    form.Button15->click();
    THistoryWindow &history = *form.HistoryWindow;
    history.PageControl->setCurrentWidget(history.Backtest);
    history.Backtest->RunButton->click();
    ASSERT_TRUE(waitUntil([&] { return !history.Backtest->isRunning(); }, 30000));
    ASSERT_TRUE(history.SavePngButton->isEnabled());

    const QString path = folder.path(QStringLiteral("backtest.png"));
    answerNextModal([&](QWidget &modal) {
        auto *name = modal.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    history.SavePngButton->click();
    QImage image;
    ASSERT_TRUE(image.load(path, "PNG"));
    EXPECT_TRUE(image.text(QStringLiteral("Title")).startsWith(form.lng(kLineBacktestPage) + QStringLiteral(" — ")));
    // The band and the lines are in the picture: the band's shade and Middle's colour.
    bool band = false, middle = false;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            band = band || c == QColor(215, 220, 235);
            middle = middle || c == BacktestChartWidget::lineColour(BacktestStrategy::Middle);
        }
    EXPECT_TRUE(band);
    EXPECT_TRUE(middle);

    // The same file again, on a disk that takes no more than 64 bytes: the file dialog asks before it is
    // replaced, the message names the failure, and the old picture stays.
    const QByteArray before = readAll(path);
    QString message;
    answerNextModal([&](QWidget &modal) {
        auto *name = modal.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        answerNextModal([&](QWidget &replace) {
            answerNextModal([](QWidget &box) { QTest::keyClick(&box, Qt::Key_Return); }, &message);
            static_cast<QMessageBox &>(replace).button(QMessageBox::Yes)->click();
        });
        QTest::keyClick(name, Qt::Key_Return);
    });
    {
        const FileSizeLimit disk(64);
        history.SavePngButton->click();
    }
    EXPECT_TRUE(message.startsWith(form.lng(kLineHistorySaveFailed).section(QStringLiteral("%1"), 0, 0)))
        << message.toStdString();
    EXPECT_EQ(readAll(path), before);
    history.close();
    form.hide();
}

TEST_F(BacktestPage, PlaysTheTicketListOfThePlanAtEveryDraw)
{
    // Forty draws of 1..6; of the two tickets one is the draw, the other misses it.
    fillDraws(*form, cycle(40, 1));
    form->Tickets->add({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    BacktestPageWidget &page = open();
    run(page);
    const StrategyFigures &f = page.result().figures(BacktestStrategy::Tickets);
    EXPECT_TRUE(f.played);
    EXPECT_EQ(f.tickets, 2);
    EXPECT_EQ(f.draws, 40);
    EXPECT_EQ(f.hits, 40 * 6);
    EXPECT_TRUE(page.verdict(BacktestStrategy::Tickets).contains(opening(*form, kLineBacktestBetter)));
    // A ticket added later plays in the next run.
    form->Tickets->add({{1, 2, 3, 40, 41, 42}});
    run(page);
    EXPECT_EQ(page.result().figures(BacktestStrategy::Tickets).tickets, 3);
}
