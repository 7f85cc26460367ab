// The draw history window: it counts the results table, paints the charts and checks the board's combination.
#include "history/history_window.h"

#include "app/cp1251.h"
#include "app/line_buffer.h"
#include "app/main_window.h"
#include "app/translations_qt.h"
#include "backtest/backtest_chart_widget.h"
#include "backtest/backtest_page_widget.h"
#include "history/history_chart_widget.h"
#include "history/mini_board_widget.h"
#include "lang/language_choice.h"
#include "lang/language_lines.h"
#include "results/results_model.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Passed to checkCombination with each recount of the check page, as the limit given for its list
// of best draws.
constexpr int kBestLimit = 100;

// Writes the numbers in the list's own order, separated by a comma and a space: {3, 17, 42} gives
// "3, 17, 42", and an empty list gives an empty string.
QString joinNumbers(const QList<int> &numbers)
{
    QStringList parts;
    for (int v : numbers)
        parts.append(QString::number(v));
    return parts.join(QStringLiteral(", "));
}
} // namespace

// Centres the window on the screen the owner is on, first shrinking it so that at least 40 by 60
// pixels of that screen's available area stay free. When the owner has no screen, the window keeps
// its size and place.
void placeOnOwnersScreen(QWidget &window, const QWidget &owner)
{
    if (QScreen *s = owner.screen()) {
        const QRect avail = s->availableGeometry();
        // boundedTo keeps the smaller value of each dimension, so the window only ever shrinks. On
        // an available area of 1024 by 728, a 1100 by 720 window becomes 984 by 668.
        window.resize(window.size().boundedTo(avail.size() - QSize(40, 60)));
        window.move(avail.center() - QPoint(window.width() / 2, window.height() / 2));
    }
}

// Builds a read-only table with no selection and no row numbers. Its columns stretch to share the
// width, and each row is one text line plus 6 pixels high. It starts with zero rows, and its
// height is capped at maximumHeight.
QTableWidget *newHitTable(int columns, int maximumHeight, QWidget *parent)
{
    auto *table = new QTableWidget(0, columns, parent);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->setMaximumHeight(maximumHeight);
    return table;
}

// The tabs are added in a fixed order: frequency 0, overdue 1, check 2, backtest 3. applyTexts,
// pictureTitle, enableSavePng and SavePngButtonClick all use these indices, so reordering the tabs
// means changing them too. Every text stays empty until applyTexts runs at the end.
THistoryWindow::THistoryWindow(TForm1 &form) : QWidget(&form, Qt::Window), form_(form)
{
    resize(1100, 720); // the backtest page's tables and chart side by side
    auto *layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    layout->addWidget(PageControl);

    // The charts are created without a parent; addTab makes the tab widget their parent.
    FrequencyChart = new HistoryChartWidget(HistoryChartWidget::View::Frequency);
    OverdueChart = new HistoryChartWidget(HistoryChartWidget::View::Overdue);
    PageControl->addTab(FrequencyChart, QString());
    PageControl->addTab(OverdueChart, QString());

    auto *checkPage = new QWidget;
    auto *checkLayout = new QHBoxLayout(checkPage);
    auto *left = new QVBoxLayout;
    CheckHeader = new QLabel(checkPage);
    CheckHeader->setWordWrap(true);
    HitSummary = newHitTable(2, 170, checkPage);
    BestCaption = new QLabel(checkPage);
    BestCaption->setWordWrap(true);
    BestDraws = new QTreeWidget(checkPage);
    BestDraws->setColumnCount(3);
    BestDraws->setRootIsDecorated(false);
    BestDraws->setUniformRowHeights(true);
    BestDraws->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    left->addWidget(CheckHeader);
    left->addWidget(HitSummary);
    left->addWidget(BestCaption);
    left->addWidget(BestDraws, 1);
    auto *right = new QVBoxLayout;
    MiniBoard = new MiniBoardWidget(checkPage);
    MiniBoard->setFixedSize(240, 240);
    ShownDraw = new QLabel(checkPage);
    ShownDraw->setWordWrap(true);
    ShownDraw->setFixedWidth(240);
    right->addWidget(MiniBoard);
    right->addWidget(ShownDraw);
    right->addStretch(1);
    checkLayout->addLayout(left, 1);
    checkLayout->addLayout(right);
    PageControl->addTab(checkPage, QString());
    Backtest = new BacktestPageWidget(form_);
    PageControl->addTab(Backtest, QString());

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    SavePngButton = new QPushButton(this);
    bottom->addWidget(SavePngButton);
    CloseButton = new QPushButton(this);
    bottom->addWidget(CloseButton);
    layout->addLayout(bottom);

    // The Save button depends on the current tab and, on the backtest tab, on whether a run has
    // ended.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { enableSavePng(); });
    connect(Backtest, &BacktestPageWidget::runEnded, this, [this] { enableSavePng(); });
    connect(SavePngButton, &QPushButton::clicked, this, [this] { SavePngButtonClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    // A double click and activation (for example Enter on a row) both go to the same handler.
    connect(BestDraws, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { BestDrawsDoubleClick(item); });
    connect(BestDraws, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { BestDrawsDoubleClick(item); });

    // The table's every change arrives through its model; the board's through the main window's drawing pass.
    ResultsModel *model = form_.resultsModel;
    // Each kind of model change goes through tableChanged. It only marks the figures stale, so
    // several signals in a row cost a single recount when refresh runs.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { tableChanged(); });
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { tableChanged(); });
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { tableChanged(); });
    // The backtest's figures are of the table at its run; a change only makes them stale.
    connect(model, &QAbstractItemModel::modelReset, Backtest, [this] { Backtest->tableChanged(); });
    connect(model, &QAbstractItemModel::dataChanged, Backtest, [this] { Backtest->tableChanged(); });
    // Every painting of the board reaches boardChanged. That method compares the marks itself, so
    // repaints without a real change return early.
    connect(&form_, &TForm1::boardPainted, this, [this] { boardChanged(); });
    // The order matters: applyTexts renews the tab and chart texts, and then fillCheck and
    // showDraw rewrite the check page and the shown draw's line in the new language.
    connect(&form_, &TForm1::languageChanged, this, [this] {
        applyTexts();
        Backtest->applyTexts();
        fillCheck();
        showDraw(shownRow_);
    });

    // This runs once every widget exists. history_ still holds its default value here, so the
    // captions count whatever it holds until the first refresh.
    applyTexts();
}

// The locale is taken from the interface language's file. Group separators are turned off, so a
// count of 1234 is written without a separator between thousands.
QLocale THistoryWindow::numberLocale() const
{
    // Numbers are written as the interface's language writes them: "198,5" in Russian.
    QLocale numbers(shippedLanguage(form_.LanguageFileName).qtLanguage);
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    return numbers;
}

void THistoryWindow::applyTexts()
{
    setWindowTitle(form_.lngOr(kLineHistoryTitle, QStringLiteral("Draw history")));
    CloseButton->setText(standardButtonText(QDialogButtonBox::Close));
    const QLocale numbers = numberLocale();
    // The charts write their numbers, including averageText, in this locale.
    FrequencyChart->setLocale(numbers);
    OverdueChart->setLocale(numbers);
    PageControl->setTabText(0, form_.lngOr(kLineHistoryFrequencyPage, QStringLiteral("Times drawn")));
    PageControl->setTabText(1, form_.lngOr(kLineHistoryOverduePage, QStringLiteral("Waiting longest")));
    PageControl->setTabText(2, form_.lngOr(kLineHistoryCheckPage, QStringLiteral("Check the combination")));
    PageControl->setTabText(3, form_.lngOr(kLineBacktestPage, QStringLiteral("Backtest")));
    SavePngButton->setText(form_.lngOr(kLineHistorySavePng, QStringLiteral("Save as PNG…")));
    const QString hits = form_.lngOr(kLineHistoryHits, QStringLiteral("Hits"));
    HitSummary->setHorizontalHeaderLabels({hits, form_.lngOr(kLineHistoryDraws, QStringLiteral("Draws"))});
    BestDraws->setHeaderLabels({form_.lngOr(kLineHistoryDraw, QStringLiteral("Draw")), hits,
                                form_.lngOr(kLineHistoryNumbers, QStringLiteral("Numbers drawn"))});
    BestCaption->setText(form_.lngOr(
        kLineHistoryBestCaption,
        QStringLiteral("Draws with the most hits (a double click shows the draw on the board at the right):")));
    const QString tip = form_.lngOr(kLineHistoryBarTip,
                                    QStringLiteral("Number %1: drawn %2 times, draws since last drawn: %3."));
    const QString empty = form_.lngOr(kLineHistoryNoDraws, QStringLiteral("The results table holds no draws."));
    // The caption takes its average from the chart. refresh calls setHistory before applyTexts, so
    // that the caption's average and draw count describe the same history.
    FrequencyChart->setTexts(
        form_.lngOr(kLineHistoryFrequencyCaption,
                    QStringLiteral("Draws: %1. On average a number was drawn %2 times (dashed line)."))
            .arg(history_.draws)
            .arg(FrequencyChart->averageText()),
        empty, tip);
    OverdueChart->setTexts(
        form_.lngOr(kLineHistoryOverdueCaption,
                    QStringLiteral("Draws: %1. Numbers by how many draws ago they were last drawn; * never drawn."))
            .arg(history_.draws),
        empty, tip);
}

// Walks the numbers 1 to min(n, 99) across the board, row by row. Number v sits in column (v-1) %
// size of row (v-1) / size; with size 7, number 10 is column 2 of row 1. Only Selected and
// Eliminated are recorded. Index 0 and every index above n stay 0, and selected comes out in
// ascending order.
void THistoryWindow::readMarks(std::array<std::int8_t, 100> &marks, QList<int> &selected) const
{
    marks.fill(0);
    selected.clear();
    const BoardLayout l = form_.boardLayout();
    for (int v = 1; v <= l.n && v <= 99; ++v) {
        const std::int32_t mark = form_.boardState((v - 1) % l.size, (v - 1) / l.size);
        if (mark == Selected || mark == Eliminated)
            marks[static_cast<std::size_t>(v)] = static_cast<std::int8_t>(mark);
        if (mark == Selected)
            selected.append(v);
    }
}

// Both the history and the check are marked for a recount. A hidden window does no work now,
// because showEvent refreshes it when it is next shown.
void THistoryWindow::tableChanged()
{
    tableStale_ = true;
    checkStale_ = true;
    shownRow_ = -1; // the row may now hold another draw or none
    if (isVisible())
        refresh();
}

// Reads the board afresh and returns early when the marks, the selection and N are all unchanged.
// A new N forces a recount of the table, while n_ itself is updated in refresh. Only a change in
// the selection makes the check stale; a change in eliminations alone just repaints the marks.
void THistoryWindow::boardChanged()
{
    std::array<std::int8_t, 100> marks;
    QList<int> selected;
    readMarks(marks, selected);
    const int n = form_.N();
    if (n != n_)
        tableStale_ = true;
    if (marks == marks_ && selected == selected_ && !tableStale_)
        return;
    if (selected != selected_)
        checkStale_ = true;
    marks_ = marks;
    selected_ = selected;
    // While hidden, only the kept marks are updated; showEvent reads them again anyway.
    if (!isVisible())
        return;
    FrequencyChart->setMarks(marks_);
    OverdueChart->setMarks(marks_);
    refresh();
}

// Each showing rereads the board and recounts the check, since the board may have changed while
// the window was hidden. The history is recounted only if the table or N changed.
void THistoryWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!placed_) {
        // The first time in the middle of the screen, where the whole window fits; later where the user left it.
        placed_ = true;
        placeOnOwnersScreen(*this, form_);
    }
    readMarks(marks_, selected_);
    checkStale_ = true;
    refresh();
}

// N is settled first, because the history, the check, the mini board and showDraw all use n_.
// showDraw runs last, since it depends on the selection and n_ set up above.
void THistoryWindow::refresh()
{
    const int n = form_.N();
    if (n != n_) {
        n_ = n;
        tableStale_ = true;
    }
    FrequencyChart->setMarks(marks_);
    OverdueChart->setMarks(marks_);
    MiniBoard->setBoard(n_, marks_);
    if (tableStale_) {
        tableStale_ = false;
        checkStale_ = true;
        // A new history also makes the check stale, because it comes from the same results table.
        history_ = numberHistory(form_.results, n_);
        FrequencyChart->setHistory(history_);
        OverdueChart->setHistory(history_);
        // Runs again so that the captions show the new draw count and average.
        applyTexts();
    }
    if (checkStale_) {
        checkStale_ = false;
        check_ = checkCombination(form_.results, n_, selected_, kBestLimit);
        fillCheck();
    }
    // With no row chosen, the mini board's draw is cleared; showDraw(-1) then clears the label.
    if (shownRow_ < 0)
        MiniBoard->setDraw({});
    showDraw(shownRow_);
}

// Both tables are emptied first, so a selection that is now empty leaves only the prompt. Row h of
// HitSummary gives the number of draws with h hits: drawsWithHits {12, 30, 5} fills rows 0→12,
// 1→30 and 2→5.
void THistoryWindow::fillCheck()
{
    HitSummary->setRowCount(0);
    BestDraws->clear();
    if (selected_.isEmpty()) {
        CheckHeader->setText(form_.lngOr(kLineHistoryNothingSelected,
                                         QStringLiteral("Select numbers on the board to check them against past draws.")));
        return;
    }
    CheckHeader->setText(form_.lngOr(kLineHistoryCheckHeader, QStringLiteral("The selected numbers %1 in %2 past draws:"))
                             .arg(joinNumbers(selected_))
                             .arg(check_.draws));
    const int rows = static_cast<int>(check_.drawsWithHits.size());
    HitSummary->setRowCount(rows);
    for (int h = 0; h < rows; ++h) {
        auto *hits = new QTableWidgetItem(QString::number(h));
        auto *draws = new QTableWidgetItem(QString::number(check_.drawsWithHits[static_cast<std::size_t>(h)]));
        hits->setTextAlignment(Qt::AlignCenter);
        draws->setTextAlignment(Qt::AlignCenter);
        HitSummary->setItem(h, 0, hits);
        HitSummary->setItem(h, 1, draws);
    }
    QList<QTreeWidgetItem *> items;
    for (const DrawHit &d : check_.best) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, fromCp1251(drawLabel(form_.results, d.row)));
        item->setText(1, QString::number(d.hits));
        item->setText(2, joinNumbers(drawNumbers(form_.results, d.row, n_)));
        // The results row is kept on the item, so that a double click can show that draw.
        item->setData(0, Qt::UserRole, d.row);
        items.append(item);
    }
    BestDraws->addTopLevelItems(items);
    // Only the first two columns fit their contents; the third stretches to the rest of the width.
    BestDraws->resizeColumnToContents(0);
    BestDraws->resizeColumnToContents(1);
}

// A row below 1 only clears the label. The hit count is the number of the draw's numbers that are
// also selected: draw {3, 8, 15, 22, 30, 41} against selection {8, 22, 40} gives "2 of 3".
void THistoryWindow::showDraw(int row)
{
    if (row < 1) {
        ShownDraw->clear();
        return;
    }
    const QList<int> numbers = drawNumbers(form_.results, row, n_);
    int hits = 0;
    for (int v : numbers)
        hits += selected_.contains(v);
    MiniBoard->setDraw(numbers);
    ShownDraw->setText(form_.lngOr(kLineHistoryShownDraw, QStringLiteral("Draw %1: %2 of %3 hit."))
                           .arg(fromCp1251(drawLabel(form_.results, row)))
                           .arg(hits)
                           .arg(selected_.size()));
}

void THistoryWindow::BestDrawsDoubleClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // The row is remembered, so that refresh and a change of language show it again. tableChanged
    // forgets it.
    shownRow_ = item->data(0, Qt::UserRole).toInt();
    showDraw(shownRow_);
}

// The title reads as the page name, " — ", then the heading. On any page other than 1 or 3 it uses
// tab 0's name, which matches SavePngButtonClick saving the frequency chart there. With K 6 and N
// 49 the lottery part reads "6", Label1, then "49".
QString THistoryWindow::pictureTitle() const
{
    // The chart's page, then what a printout of the board says: the lottery, the table's file, the date.
    const QString lottery = QString::number(form_.K()) + QLatin1Char(' ') + form_.Label1 + QLatin1Char(' ') +
                            QString::number(form_.N());
    const QString date =
        QDate::currentDate().toString(form_.lngOr(kLinePrintDateFormat, QStringLiteral("yyyy-MM-dd")));
    const QString heading = form_.lngOr(kLinePrintHeading, QStringLiteral("Lottery %1, file %2, %3"))
                                .arg(lottery, fromCp1251(form_.CurrentPlanName), date);
    const int page = PageControl->currentIndex();
    return PageControl->tabText(page == 1 || page == 3 ? page : 0) + QStringLiteral(" — ") + heading;
}

// Only a plain Esc closes the window; Esc with a modifier, and every other key, goes to QWidget.
void THistoryWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the window, as it closes a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void THistoryWindow::enableSavePng()
{
    const int page = PageControl->currentIndex();
    // The check page never has a picture, and the backtest tab only has one once its result has k
    // above 0.
    SavePngButton->setEnabled(page == 0 || page == 1 || (page == 3 && Backtest->result().k > 0));
}

void THistoryWindow::SavePngButtonClick()
{
    const int page = PageControl->currentIndex();
    QWidget *shown = page == 3 ? static_cast<QWidget *>(Backtest->Chart)
                               : page == 1 ? static_cast<QWidget *>(OverdueChart) : FrequencyChart;
    // The file name is offered without its .pln extension, whatever its case, so "Plan.PLN"
    // suggests "Plan.png".
    QString preset = fromCp1251(form_.CurrentPlanName);
    if (preset.endsWith(QStringLiteral(".pln"), Qt::CaseInsensitive))
        preset.chop(4);
    const QString path = form_.interaction()->chooseSaveFile(QDir::currentPath(), preset + QStringLiteral(".png"),
                                                             QStringLiteral("PNG (*.png)"), QStringLiteral("png"));
    // The file dialog belongs to the main window, which came to the front with it.
    raise();
    // raise and activateWindow are needed to bring this window back in front after the dialog.
    activateWindow();
    if (path.isEmpty())
        return;
    // Twice the size on screen (at least a readable size), so that the picture stays sharp when printed.
    const QSize size = shown->size().expandedTo(QSize(900, 420));
    // The PNG is first encoded into memory, so that writeFileAtomic gets the whole file in one
    // call.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage image = page == 3 ? Backtest->Chart->renderImage(size, 2.0, pictureTitle())
                                   : static_cast<HistoryChartWidget *>(shown)->renderImage(size, 2.0, pictureTitle());
    image.save(&buffer, "PNG");
    // A failed write is reported with the main window's text for the failure; success shows
    // nothing.
    const FileWrite w = writeFileAtomic(path, bytes);
    if (!w.ok)
        form_.interaction()->showMessage(
            form_.lngOr(kLineHistorySaveFailed, QStringLiteral("The picture was not saved. %1"))
                .arg(form_.fileFailureText(w.failure)));
}
