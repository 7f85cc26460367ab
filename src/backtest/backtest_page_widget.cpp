// The backtest page: gathers the draws and tickets, runs the replay on a thread of its own, shows figures and verdicts.
#include "backtest/backtest_page_widget.h"

#include "app/cp1251.h"
#include "app/main_window.h"
#include "app/translations_qt.h"
#include "backtest/backtest_chart_widget.h"
#include "lang/language_choice.h"
#include "lang/language_lines.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

// What the run's thread reads and writes: the inputs, copied before it starts, its progress and its result.
struct BacktestPageWidget::Job {
    // The run's inputs are filled in by RunButtonClick before the thread starts, so the thread
    // reads these members and never the form's own table.
    BacktestDraws draws;
    BacktestInput input;
    // done and total are written by the thread's progress callback and read by the 50 ms timer on
    // the page's thread. stop is raised by Cancel or the destructor, and the callback returns
    // false once it is set.
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    std::atomic<bool> stop{false};
    // Written by the thread and read by finish() only after thread_->wait() has returned.
    BacktestResult result;
};

namespace {
// The Figures table's column indices, in header order. ColCount (9) gives the table its column
// count, and the header list in applyTexts must keep this order.
enum FigureColumn { ColStrategy, ColDraws, ColHits, ColChance, ColAbove, ColBand, ColZ, ColP, ColCorrected, ColCount };
} // namespace

BacktestPageWidget::BacktestPageWidget(TForm1 &form, QWidget *parent) : QWidget(parent), form_(form)
{
    auto *layout = new QVBoxLayout(this);
    auto *controls = new QHBoxLayout;
    auto *windowCaption = new QLabel(this);
    windowCaption->setObjectName(QStringLiteral("WindowCaption"));
    WindowBox = new QSpinBox(this);
    // 0 means every earlier draw counts. applyTexts gives 0 its special text, and windowText
    // treats only values above 0 as a window.
    WindowBox->setRange(0, 9999999);
    WindowBox->setValue(0);
    WindowBox->setMinimumWidth(150);
    windowCaption->setBuddy(WindowBox);
    RunButton = new QPushButton(this);
    CancelButton = new QPushButton(this);
    CancelButton->setEnabled(false);
    Progress = new QProgressBar(this);
    Progress->setVisible(false);
    controls->addWidget(windowCaption);
    controls->addWidget(WindowBox);
    controls->addWidget(RunButton);
    controls->addWidget(CancelButton);
    controls->addWidget(Progress, 1);
    controls->addStretch(0);
    layout->addLayout(controls);

    Summary = new QLabel(this);
    Summary->setWordWrap(true);
    layout->addWidget(Summary);

    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *tables = new QWidget(split);
    auto *tablesLayout = new QVBoxLayout(tables);
    tablesLayout->setContentsMargins(0, 0, 0, 0);
    // Builds a read-only table with no selection and no row header. Rows are the font height plus
    // 6 pixels, and columns fit their contents.
    const auto makeTable = [&](int columns) {
        auto *t = new QTableWidget(0, columns, tables);
        t->verticalHeader()->hide();
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionMode(QAbstractItemView::NoSelection);
        t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        return t;
    };
    Figures = makeTable(ColCount);
    // The row count is fixed here; showResult puts strategy s in row static_cast<int>(s).
    Figures->setRowCount(kBacktestStrategies);
    // Every strategy's row in view, and room for a scroll bar under them.
    Figures->setMinimumHeight(Figures->verticalHeader()->defaultSectionSize() * (kBacktestStrategies + 1) +
                              Figures->horizontalScrollBar()->sizeHint().height() + 6);
    auto *distributionCaption = new QLabel(tables);
    distributionCaption->setObjectName(QStringLiteral("DistributionCaption"));
    // showResult resets this column count to match its header list: hits, chance, then one column
    // per strategy.
    Distribution = makeTable(1 + kBacktestStrategies);
    tablesLayout->addWidget(Figures, 3);
    tablesLayout->addWidget(distributionCaption);
    tablesLayout->addWidget(Distribution, 3);
    Chart = new BacktestChartWidget(split);
    split->addWidget(tables);
    split->addWidget(Chart);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({600, 400});
    layout->addWidget(split, 1);

    // The verdicts under the tables, the chart beside them over the page's whole height.
    Verdicts = new QLabel(tables);
    Verdicts->setWordWrap(true);
    Verdicts->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Verdicts->setTextInteractionFlags(Qt::TextSelectableByMouse);
    tablesLayout->addWidget(Verdicts);
    CopyButton = new QPushButton(tables);
    CopyButton->setEnabled(false);
    tablesLayout->addWidget(CopyButton, 0, Qt::AlignLeft);

    // The bar is polled from the atomics instead of being signalled from the thread. The maximum
    // is at least 1, so while total is still 0 the bar reads 0% rather than switching to a busy
    // indicator.
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(50);
    connect(progressTimer_, &QTimer::timeout, this, [this] {
        if (!job_)
            return;
        Progress->setMaximum(std::max(job_->total.load(), 1));
        Progress->setValue(job_->done.load());
    });
    connect(RunButton, &QPushButton::clicked, this, [this] { RunButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] { CopyButtonClick(); });

    // Sets every caption and calls showResult, so the tables' first column and headers are filled
    // before any run.
    applyTexts();
}

// The thread's lambda holds its own shared_ptr to the Job, but the thread object is owned here, so
// it must finish before it is deleted.
BacktestPageWidget::~BacktestPageWidget()
{
    // The thread works on its own copy of the draws; it is asked to stop and waited for before the page goes.
    if (thread_) {
        // wait() can still block until runBacktest next calls its progress callback and sees the
        // flag.
        job_->stop = true;
        thread_->wait();
        delete thread_;
    }
}

// The locale follows the shipped language of the current language file, without group separators,
// so 12345.5 is never split into digit groups.
QLocale BacktestPageWidget::numberLocale() const
{
    QLocale numbers(shippedLanguage(form_.LanguageFileName).qtLanguage);
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    return numbers;
}

QString BacktestPageWidget::number(double v, int decimals) const
{
    return numberLocale().toString(v, 'f', decimals);
}

// Random, and any value not listed, falls through to the final "Random ticket" line.
QString BacktestPageWidget::strategyName(BacktestStrategy s) const
{
    switch (s) {
    case BacktestStrategy::Autor:
        return form_.lngOr(kLineAlgorithmAutor, QStringLiteral("Author's method"));
    case BacktestStrategy::Middle:
        return form_.lngOr(kLineAlgorithmMiddle, QStringLiteral("Middle"));
    case BacktestStrategy::More:
        return form_.lngOr(kLineAlgorithmMore, QStringLiteral("Least frequent"));
    case BacktestStrategy::Less:
        return form_.lngOr(kLineAlgorithmLess, QStringLiteral("Most frequent"));
    case BacktestStrategy::Tickets:
        return form_.lngOr(kLineBacktestTickets, QStringLiteral("Ticket list"));
    case BacktestStrategy::Random:
        break;
    }
    return form_.lngOr(kLineBacktestRandom, QStringLiteral("Random ticket"));
}

// A positive window gives "the last %1 draws…", and 0 gives "all the draws…". The text fills the
// %5 of the summary.
QString BacktestPageWidget::windowText(int window) const
{
    return window > 0
               ? form_.lngOr(kLineBacktestCountsLast, QStringLiteral("the last %1 draws before the one it predicts"))
                     .arg(window)
               : form_.lngOr(kLineBacktestCountsAll, QStringLiteral("all the draws before the one it predicts"));
}

// The two captions are local to the constructor, so they are found again by their object names.
void BacktestPageWidget::applyTexts()
{
    if (auto *caption = findChild<QLabel *>(QStringLiteral("WindowCaption")))
        caption->setText(form_.lngOr(kLineBacktestWindow, QStringLiteral("Draws each forecast counts:")));
    WindowBox->setSpecialValueText(form_.lngOr(kLineBacktestWindowAll, QStringLiteral("all before the draw")));
    WindowBox->setLocale(numberLocale());
    RunButton->setText(form_.lngOr(kLineBacktestRun, QStringLiteral("Run")));
    CancelButton->setText(standardButtonText(QDialogButtonBox::Cancel));
    CopyButton->setText(form_.lngOr(kLineBacktestCopy, QStringLiteral("Copy as text")));
    if (auto *caption = findChild<QLabel *>(QStringLiteral("DistributionCaption")))
        caption->setText(form_.lngOr(kLineBacktestDistribution, QStringLiteral("Share of draws by hits:")));
    Figures->setHorizontalHeaderLabels({
        form_.lngOr(kLineBacktestStrategy, QStringLiteral("Strategy")),
        form_.lngOr(kLineBacktestDrawsTested, QStringLiteral("Draws tested")),
        form_.lngOr(kLineBacktestHitsPerDraw, QStringLiteral("Hits per draw and ticket")),
        form_.lngOr(kLineBacktestByChance, QStringLiteral("By chance")),
        form_.lngOr(kLineBacktestAbove, QStringLiteral("Hits above chance")),
        form_.lngOr(kLineBacktestBand, QStringLiteral("Random tickets, 5%..95%")),
        QStringLiteral("z"),
        form_.lngOr(kLineBacktestP, QStringLiteral("p (one-sided)")),
        form_.lngOr(kLineBacktestPCorrected, QStringLiteral("p corrected")),
    });
    // The chart legend marks the ticket list as per ticket, because its line is scaled per ticket.
    QStringList names;
    for (BacktestStrategy s : kAllBacktestStrategies)
        names.append(s == BacktestStrategy::Tickets
                         ? form_.lngOr(kLineBacktestPerTicket, QStringLiteral("%1 (per ticket)")).arg(strategyName(s))
                         : strategyName(s));
    Chart->setLocale(numberLocale());
    // The caption's %1 is the replay count of a default BacktestInput. RunButtonClick never
    // changes replays, so the count shown matches the one each run uses.
    Chart->setTexts(
        form_
            .lngOr(kLineBacktestChartCaption,
                   QStringLiteral("Hits so far minus what chance gives, per ticket, draw by draw; shaded: "
                                  "where 90% of %1 random tickets played at every draw lie."))
            .arg(BacktestInput().replays),
        form_.lngOr(kLineBacktestChartEmpty,
                    QStringLiteral("Press \"Run\" to replay every forecast on the past draws of the table.")),
        names);
    showResult();
}

// Does nothing before any finished run (k == 0) or when already marked stale. Otherwise it only
// adds the stale note; the figures stay.
void BacktestPageWidget::tableChanged()
{
    if (result_.k == 0 || stale_)
        return;
    stale_ = true;
    showResult();
}

// A second press while a thread exists is ignored. All inputs are copied into a fresh Job before
// the thread starts.
void BacktestPageWidget::RunButtonClick()
{
    if (thread_)
        return;
    auto job = std::make_shared<Job>();
    const int n = form_.N();
    job->draws = backtestDraws(form_.results, n);
    job->input.k = form_.K();
    job->input.n = n;
    job->input.window = WindowBox->value();
    job->input.seed = kSeed;
    // Without a provider, input.tickets keeps its default value.
    if (tickets_)
        job->input.tickets = tickets_();
    job_ = job;
    // The plan name is taken at run time for the heading of resultText, so renaming the file later
    // does not change the copied text.
    planName_ = fromCp1251(form_.CurrentPlanName);
    cancelled_ = false;
    // The counting runs on a thread of its own, so that the window stays live and Cancel can stop it.
    thread_ = QThread::create([job] {
        job->result = runBacktest(job->draws, job->input, [job](int done, int total) {
            job->done = done;
            job->total = total;
            return !job->stop.load();
        });
    });
    // finished is emitted from the worker thread. The queued connection runs finish() on the
    // page's thread, where it may touch widgets.
    connect(
        thread_, &QThread::finished, this, [this] { finish(); }, Qt::QueuedConnection);
    // The window box is locked while the run goes on; finish() unlocks it.
    RunButton->setEnabled(false);
    CancelButton->setEnabled(true);
    WindowBox->setEnabled(false);
    Progress->setValue(0);
    Progress->setVisible(true);
    progressTimer_->start();
    thread_->start();
}

// Only raises the flag. Buttons, bar and figures are reset in finish() once the thread has ended.
void BacktestPageWidget::CancelButtonClick()
{
    if (job_)
        job_->stop = true;
}

// Returns early when no thread exists, so a second call does nothing. wait() makes sure the lambda
// has returned before the thread is deleted and the result is read.
void BacktestPageWidget::finish()
{
    if (!thread_)
        return;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    progressTimer_->stop();
    Progress->setVisible(false);
    RunButton->setEnabled(true);
    CancelButton->setEnabled(false);
    WindowBox->setEnabled(true);
    // Moving job_ out leaves it null, so a timer tick still queued finds no job and returns.
    const std::shared_ptr<Job> job = std::move(job_);
    // A stopped run leaves result_, family_ and the chart as they were, and cancelled_ puts
    // "Cancelled." before the summary.
    if (job->result.stopped) {
        // A stopped run tested no hypothesis: the figures of the last whole run stay.
        cancelled_ = true;
    } else {
        result_ = std::move(job->result);
        // Every finished run is added to family_. The verdicts and corrected p values read
        // family_, so they depend on every run recorded since the page opened, not on this run
        // alone.
        family_.recordRun(result_);
        stale_ = false;
        cancelled_ = false;
        Chart->setResult(result_);
    }
    showResult();
    emit runEnded();
}

// An unplayed strategy (an empty ticket list) and one with no tested draw get their own sentences.
// Otherwise the verdict follows family_.betterThanChance for the result's window.
QString BacktestPageWidget::verdict(BacktestStrategy s) const
{
    const StrategyFigures &f = result_.figures(s);
    const QString name = strategyName(s);
    if (!f.played)
        return form_.lngOr(kLineBacktestNoTickets, QStringLiteral("%1: the ticket list is empty; nothing to test."))
            .arg(name);
    if (f.draws == 0)
        return form_.lngOr(kLineBacktestNoDraws, QStringLiteral("%1: no draw to test.")).arg(name);
    const bool better = family_.betterThanChance(s, result_.window);
    const QString text =
        better ? form_.lngOr(kLineBacktestBetter,
                             QStringLiteral("%1: better than chance — %2 hits per draw and ticket against %3 by chance "
                                            "(p = %4 after the correction for %5 tests)."))
               : form_.lngOr(kLineBacktestNoBetter,
                             QStringLiteral("%1: no better than chance — %2 hits per draw and ticket against %3 by "
                                            "chance (p = %4 after the correction for %5 tests)."));
    // %2 and %3 are per draw and ticket with 3 decimals, %4 is the corrected p, and %5 is the
    // family's test count.
    return text.arg(name, number(f.hitsPerTicket(), 3), number(f.chancePerTicket(), 3),
                    number(family_.corrected(s, result_.window), 3), QString::number(family_.size()));
}

// any is true only once a finished run has set result_.k. Before that, only the strategy names and
// headers are shown.
void BacktestPageWidget::showResult()
{
    const bool any = result_.k > 0;
    CopyButton->setEnabled(any);
    QStringList summary;
    if (any) {
        summary.append(
            form_
                .lngOr(kLineBacktestSummary,
                       QStringLiteral("%1 draws in the table, %2 tested (those of %3 different numbers from 1 "
                                      "to %4); each forecast counts %5, the board taken empty."))
                .arg(result_.draws)
                .arg(result_.tested)
                .arg(result_.k)
                .arg(result_.n)
                .arg(windowText(result_.window)));
        summary.append(form_.lngOr(kLineBacktestCompleted,
                                   QStringLiteral("A forecast that proposes fewer than K numbers is played completed "
                                                  "from its free numbers in the order of its ranking.")));
    }
    // "Cancelled." leads the summary and the stale note ends it, so both can show together with
    // the last run's figures.
    if (cancelled_)
        summary.prepend(form_.lngOr(kLineBacktestCancelled, QStringLiteral("Cancelled.")));
    if (stale_)
        summary.append(form_.lngOr(kLineBacktestStale,
                                   QStringLiteral("The results table has changed since this run: press \"Run\" again "
                                                  "for figures of the table as it is.")));
    Summary->setText(summary.join(QLatin1Char(' ')));

    // clearContents keeps the fixed strategy rows, while Distribution is emptied and rebuilt
    // below.
    Figures->clearContents();
    Distribution->setRowCount(0);
    QStringList distributionHeaders = {form_.lngOr(kLineHistoryHits, QStringLiteral("Hits")),
                                       form_.lngOr(kLineBacktestByChance, QStringLiteral("By chance"))};
    for (BacktestStrategy s : kAllBacktestStrategies)
        distributionHeaders.append(strategyName(s));
    Distribution->setColumnCount(static_cast<int>(distributionHeaders.size()));
    Distribution->setHorizontalHeaderLabels(distributionHeaders);
    // The first column is left-aligned and numbers right-aligned; a colour is set only when one is
    // passed.
    const auto put = [](QTableWidget *t, int row, int column, const QString &text, QColor colour = QColor()) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        if (colour.isValid())
            item->setForeground(colour);
        t->setItem(row, column, item);
    };
    for (BacktestStrategy s : kAllBacktestStrategies) {
        const int row = static_cast<int>(s);
        put(Figures, row, ColStrategy, strategyName(s), BacktestChartWidget::lineColour(s));
        if (!any)
            continue;
        const StrategyFigures &f = result_.figures(s);
        // For an unplayed or untested strategy, only the draws column gets a dash and its other
        // cells stay empty.
        if (!f.played || f.draws == 0) {
            put(Figures, row, ColDraws, QStringLiteral("—"));
            continue;
        }
        put(Figures, row, ColDraws, QString::number(f.draws));
        put(Figures, row, ColHits, number(f.hitsPerTicket(), 4));
        put(Figures, row, ColChance, number(f.chancePerTicket(), 4));
        // The last point of the strategy's chart line: its final hits above chance, with 1
        // decimal.
        put(Figures, row, ColAbove, number(f.path.back(), 1));
        // The band is of one random ticket; a list of tickets has its own spread, in its z.
        put(Figures, row, ColBand,
            s == BacktestStrategy::Tickets || result_.bandLow.empty()
                ? QStringLiteral("—")
                : number(result_.bandLow.back(), 1) + QStringLiteral(" .. ") + number(result_.bandHigh.back(), 1));
        put(Figures, row, ColZ, number(f.z, 2));
        put(Figures, row, ColP, number(f.p, 3));
        put(Figures, row, ColCorrected, number(family_.corrected(s, result_.window), 3));
    }
    if (any) {
        // One row per hit count from 0 to K, e.g. K = 6 gives 7 rows.
        Distribution->setRowCount(result_.k + 1);
        for (int h = 0; h <= result_.k; ++h) {
            put(Distribution, h, 0, QString::number(h));
            // chance[h] is a share of 1 shown as a percent, e.g. 0.0123 gives 1.23% with the
            // locale's decimal sign.
            put(Distribution, h, 1, number(100 * result_.chance[static_cast<std::size_t>(h)], 2) + QStringLiteral("%"));
            for (BacktestStrategy s : kAllBacktestStrategies) {
                const StrategyFigures &f = result_.figures(s);
                const int column = 2 + static_cast<int>(s);
                if (!f.played || f.draws == 0) {
                    put(Distribution, h, column, QStringLiteral("—"));
                    continue;
                }
                // Shares are of draw-and-ticket pairs. For example, 200 draws with 5 tickets give
                // 1000 pairs, and 37 pairs with h hits show 3.70%.
                const double pairs = static_cast<double>(f.draws) * f.tickets;
                put(Distribution, h, column,
                    number(100 * static_cast<double>(f.hitCounts[static_cast<std::size_t>(h)]) / pairs, 2) +
                        QStringLiteral("%"));
            }
        }
    }

    // With no result the verdicts are blanked and the distribution stays without rows.
    if (!any) {
        Verdicts->setText(QString());
        return;
    }
    QStringList lines = {form_.lngOr(
        kLineBacktestRule, QStringLiteral("A strategy is better than chance only when its hits hold at the 5% "
                                          "level after Holm's correction for every strategy and window run on "
                                          "this page since it opened:"))};
    for (BacktestStrategy s : kAllBacktestStrategies)
        lines.append(verdict(s));
    Verdicts->setText(lines.join(QLatin1Char('\n')));
}

// Built from the widgets' texts as they stand, so the copy matches the page in its current
// language, stale and cancelled notes included.
QString BacktestPageWidget::resultText() const
{
    QStringList out;
    // For example, K = 6 and N = 49 give "6 <Label1> 49" for the heading's %1.
    const QString lottery =
        QString::number(result_.k) + QLatin1Char(' ') + form_.Label1 + QLatin1Char(' ') + QString::number(result_.n);
    const QString date = QDate::currentDate().toString(form_.lngOr(kLinePrintDateFormat, QStringLiteral("yyyy-MM-dd")));
    out.append(form_.lngOr(kLineBacktestPage, QStringLiteral("Backtest")) + QStringLiteral(" — ") +
               form_.lngOr(kLinePrintHeading, QStringLiteral("Lottery %1, file %2, %3")).arg(lottery, planName_, date));
    out.append(Summary->text());
    out.append(QString());
    // A cell without an item becomes an empty field, so every line keeps one tab-separated field
    // per column.
    const auto row = [](const QTableWidget *t, int r) {
        QStringList cells;
        for (int c = 0; c < t->columnCount(); ++c)
            cells.append(t->item(r, c) ? t->item(r, c)->text() : QString());
        return cells.join(QLatin1Char('\t'));
    };
    const auto table = [&](const QTableWidget *t) {
        QStringList header;
        for (int c = 0; c < t->columnCount(); ++c)
            header.append(t->horizontalHeaderItem(c) ? t->horizontalHeaderItem(c)->text() : QString());
        out.append(header.join(QLatin1Char('\t')));
        for (int r = 0; r < t->rowCount(); ++r)
            out.append(row(t, r));
    };
    table(Figures);
    out.append(QString());
    out.append(form_.lngOr(kLineBacktestDistribution, QStringLiteral("Share of draws by hits:")));
    table(Distribution);
    out.append(QString());
    out.append(Verdicts->text());
    // The trailing newline ends the last verdict line as well.
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void BacktestPageWidget::CopyButtonClick()
{
    // Without a finished run there is nothing to copy, and the clipboard is left as it is.
    if (result_.k == 0)
        return;
    QGuiApplication::clipboard()->setText(resultText());
}
