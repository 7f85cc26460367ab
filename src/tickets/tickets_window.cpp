// The tickets window: shows the ticket list, makes tickets from the board, checks them, copies and prints them.
#include "tickets/tickets_window.h"

#include "app/cp1251.h"
#include "app/main_window.h"
#include "app/translations_qt.h"
#include "generate/random_generator.h"
#include "history/draw_history.h"
#include "history/history_window.h"
#include "history/mini_board_widget.h"
#include "lang/language_lines.h"
#include "results/results_model.h"
#include "tickets/ticket_book.h"

#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The newest draws offered in the list of draws to check against; older ones can be typed.
constexpr int kDrawChoices = 1000;
// The upper limit of the ticket count spin box.
constexpr int kMaxGenerate = 10000;

// Two spaces by default. Callers pass a single space, or a comma and space, for messages and
// labels.
QString spacedNumbers(const QList<int> &numbers, const QString &separator = QStringLiteral("  "))
{
    QStringList parts;
    for (int v : numbers)
        parts.append(QString::number(v));
    return parts.join(separator);
}

// The numbers' column: each number on its own, those the checked draw holds bold on the hit colour.
class NumbersDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The style paints the background and the selection, then each number is drawn in its own box
    // of fixed width, so the numbers line up from row to row. Numbers in the checked draw get a
    // green rounded box with white bold text.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QList<int> numbers = index.data(TicketsModel::NumbersRole).value<QList<int>>();
        const QList<int> matched = index.data(TicketsModel::MatchedRole).value<QList<int>>();
        // Without this, the style would also paint the DisplayRole string under the boxes.
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        // The loop changes pen, brush and font, which must not leak into the painting of other
        // cells.
        painter->save();
        QFont bold = opt.font;
        bold.setBold(true);
        const QFontMetrics fm(bold);
        // The step fits two bold digits and two spaces, and bold is measured so that the hit
        // numbers fit as well.
        const int step = fm.horizontalAdvance(QStringLiteral("00")) + fm.horizontalAdvance(QLatin1Char(' ')) * 2;
        int x = opt.rect.left() + 4;
        // Numbers without a hit take the highlighted-text colour on selected rows, so they stay
        // readable on the selection.
        const bool selected = opt.state & QStyle::State_Selected;
        for (int v : numbers) {
            const QRect box(x, opt.rect.top() + 1, step - 3, opt.rect.height() - 2);
            if (matched.contains(v)) {
                painter->setBrush(QColor(0, 128, 0));
                painter->setPen(Qt::NoPen);
                painter->drawRoundedRect(box, 3, 3);
                painter->setPen(Qt::white);
                painter->setFont(bold);
            } else {
                painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
                painter->setFont(opt.font);
            }
            painter->drawText(box, Qt::AlignCenter, QString::number(v));
            x += step;
        }
        painter->restore();
    }
    // Uses the same step as paint, plus 4 pixels on each side, so the view leaves room for every
    // box.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QFont bold = option.font;
        bold.setBold(true);
        const QFontMetrics fm(bold);
        const auto count = index.data(TicketsModel::NumbersRole).value<QList<int>>().size();
        const int step = fm.horizontalAdvance(QStringLiteral("00")) + fm.horizontalAdvance(QLatin1Char(' ')) * 2;
        return {static_cast<int>(count) * step + 8, fm.height() + 4};
    }
};
} // namespace

// ---------------------------------------------------------------- the model

int TicketsModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(book_.tickets.size());
}

int TicketsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant TicketsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(book_.tickets.size()))
        return {};
    const Ticket &t = book_.tickets[static_cast<std::size_t>(index.row())];
    // Hits and highlights show only after setDraw has been given a draw with a number in 0..127
    // and the hits cover this row. After reset, draw_ is 0 and these columns are blank.
    const bool checked = draw_ != 0 && index.row() < static_cast<int>(hits_.size());
    switch (role) {
    case Qt::DisplayRole:
        // The 1-based position in the list.
        if (index.column() == 0)
            return index.row() + 1;
        if (index.column() == 1)
            return spacedNumbers(t);
        if (index.column() == 2 && checked)
            return hits_[static_cast<std::size_t>(index.row())];
        return {};
    case Qt::TextAlignmentRole:
        // Column 1 is painted by NumbersDelegate, so it keeps the default alignment.
        return index.column() == 1 ? QVariant() : QVariant(Qt::AlignCenter);
    case NumbersRole:
        // The raw ticket, which NumbersDelegate reads to draw each number in its own box.
        return QVariant::fromValue(t);
    case MatchedRole: {
        // The ticket's numbers whose bit is set in the checked draw. The delegate paints these on
        // the hit colour.
        QList<int> matched;
        if (checked)
            for (int v : t)
                if ((draw_ >> v) & 1)
                    matched.append(v);
        return QVariant::fromValue(matched);
    }
    default:
        return {};
    }
}

QVariant TicketsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers come from headers_. Other headers and roles fall back to the
    // base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
        return headers_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TicketsModel::setHeaders(const QStringList &headers)
{
    headers_ = headers;
    // All three header sections, 0 to 2.
    emit headerDataChanged(Qt::Horizontal, 0, 2);
}

// hits is indexed like the tickets. Rows it does not reach show no hits and no highlights.
void TicketsModel::setDraw(const QList<int> &draw, const std::vector<int> &hits)
{
    draw_ = numberMask(draw);
    hits_ = hits;
    // The signal covers the numbers and hits columns of every row, so the delegate repaints the
    // highlights without a model reset.
    if (rowCount() > 0)
        emit dataChanged(index(0, 1), index(rowCount() - 1, 2));
}

void TicketsModel::reset()
{
    // A full reset makes the view read the row count again, which is needed after tickets are
    // added or removed, and it drops any checked draw.
    beginResetModel();
    draw_ = 0;
    hits_.clear();
    endResetModel();
}

// ---------------------------------------------------------------- the window

TTicketsWindow::TTicketsWindow(TForm1 &form) : QWidget(&form, Qt::Window), form_(form)
{
    resize(860, 560);
    auto *layout = new QHBoxLayout(this);

    auto *left = new QVBoxLayout;
    Header = new QLabel(this);
    Header->setWordWrap(true);
    // The model reads the form's ticket book directly. Every change to the list therefore goes
    // through ticketsChanged and listChanged, which reset the model.
    model_ = new TicketsModel(book(), this);
    TicketsView = new QTableView(this);
    TicketsView->setModel(model_);
    // Only the numbers column uses the boxed painting.
    TicketsView->setItemDelegateForColumn(1, new NumbersDelegate(TicketsView));
    TicketsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    TicketsView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TicketsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TicketsView->verticalHeader()->hide();
    // Row height is the font's height plus 8 pixels, leaving room for the boxes the delegate
    // draws.
    TicketsView->verticalHeader()->setDefaultSectionSize(TicketsView->fontMetrics().height() + 8);
    TicketsView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The number and hits columns as wide as their headers (or numbers) need, in either language.
    TicketsView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TicketsView->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    SummaryCaption = new QLabel(this);
    SummaryCaption->setWordWrap(true);
    Summary = newHitTable(2, 180, this);
    left->addWidget(Header);
    left->addWidget(TicketsView, 1);
    left->addWidget(SummaryCaption);
    left->addWidget(Summary);
    layout->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    AddButton = new QPushButton(this);
    auto *generateRow = new QHBoxLayout;
    GenerateButton = new QPushButton(this);
    GenerateCount = new QSpinBox(this);
    // Matches kMaxGenerate, so at most 10000 tickets are asked for in one click.
    GenerateCount->setRange(1, kMaxGenerate);
    GenerateCount->setValue(10);
    generateRow->addWidget(GenerateButton, 1);
    generateRow->addWidget(GenerateCount);
    auto *editRow = new QHBoxLayout;
    RemoveButton = new QPushButton(this);
    ClearButton = new QPushButton(this);
    editRow->addWidget(RemoveButton);
    editRow->addWidget(ClearButton);
    auto *outRow = new QHBoxLayout;
    CopyButton = new QPushButton(this);
    PrintButton = new QPushButton(this);
    outRow->addWidget(CopyButton);
    outRow->addWidget(PrintButton);
    WheelButton = new QPushButton(this);
    right->addWidget(AddButton);
    right->addLayout(generateRow);
    right->addWidget(WheelButton);
    right->addLayout(editRow);
    right->addLayout(outRow);

    CheckGroup = new QGroupBox(this);
    auto *check = new QVBoxLayout(CheckGroup);
    DrawChoice = new QComboBox(CheckGroup);
    DrawChoice->setMaxVisibleItems(20);
    DrawChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    DrawChoice->setMinimumContentsLength(24);
    TypedDraw = new QLineEdit(CheckGroup);
    CheckButton = new QPushButton(CheckGroup);
    HistoryButton = new QPushButton(CheckGroup);
    check->addWidget(DrawChoice);
    check->addWidget(TypedDraw);
    check->addWidget(CheckButton);
    check->addWidget(HistoryButton);
    right->addWidget(CheckGroup);

    MiniBoard = new MiniBoardWidget(this);
    MiniBoard->setFixedSize(200, 200);
    ShownTicket = new QLabel(this);
    ShownTicket->setWordWrap(true);
    ShownTicket->setFixedWidth(260);
    right->addWidget(MiniBoard, 0, Qt::AlignHCenter);
    right->addWidget(ShownTicket);
    right->addStretch(1);
    CloseButton = new QPushButton(this);
    right->addWidget(CloseButton, 0, Qt::AlignRight);
    auto *rightBox = new QWidget(this);
    rightBox->setLayout(right);
    rightBox->setFixedWidth(280);
    layout->addWidget(rightBox);

    connect(AddButton, &QPushButton::clicked, this, [this] { AddButtonClick(); });
    connect(GenerateButton, &QPushButton::clicked, this, [this] { GenerateButtonClick(); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveButtonClick(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearButtonClick(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] { CopyButtonClick(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    connect(CheckButton, &QPushButton::clicked, this, [this] { CheckButtonClick(); });
    connect(HistoryButton, &QPushButton::clicked, this, [this] { HistoryButtonClick(); });
    // The wheel dialog opens from the main form, and this window is brought back to the front when
    // it closes.
    connect(WheelButton, &QPushButton::clicked, this, [this] {
        form_.openWheelDialog(this);
        backToFront();
    });
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    // A double click and an activation, such as Enter, both show the ticket on the small board.
    connect(TicketsView, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { TicketsViewDoubleClick(index.row()); });
    connect(TicketsView, &QTableView::activated, this,
            [this](const QModelIndex &index) { TicketsViewDoubleClick(index.row()); });
    // Remove is available only while some row is selected.
    connect(TicketsView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { RemoveButton->setEnabled(TicketsView->selectionModel()->hasSelection()); });
    connect(DrawChoice, &QComboBox::currentIndexChanged, this, [this](int item) {
        DrawChoice->setToolTip(DrawChoice->currentText());
        // The last item of the list always stands for typed numbers, so the line edit is usable
        // only while that item is chosen.
        const bool typed = item == DrawChoice->count() - 1;
        TypedDraw->setEnabled(typed);
        // The focus moves only when the window shows, so a change made while it is hidden does not
        // take focus.
        if (typed && isVisible())
            TypedDraw->setFocus();
    });
    connect(TypedDraw, &QLineEdit::returnPressed, this, [this] { CheckButtonClick(); });

    ResultsModel *results = form_.resultsModel;
    // The list of draws follows the table while it shows; a hidden window fills it when shown again.
    const auto tableChanged = [this] {
        if (isVisible())
            fillDrawChoice();
        else
            drawsStale_ = true;
    };
    connect(results, &QAbstractItemModel::modelReset, this, tableChanged);
    connect(results, &QAbstractItemModel::dataChanged, this, tableChanged);
    // Every change to the list, from this window or elsewhere, arrives here and resets the model
    // and the check results.
    connect(&form_, &TForm1::ticketsChanged, this, [this] { listChanged(); });
    connect(&form_, &TForm1::boardPainted, this, [this] { boardChanged(); });
    connect(&form_, &TForm1::languageChanged, this, [this] { applyTexts(); });

    applyTexts();
    listChanged();
}

void TTicketsWindow::backToFront()
{
    // Message boxes and the print dialog belong to the main window, which comes to the front with them.
    raise();
    activateWindow();
}

TicketBook &TTicketsWindow::book() const
{
    // The list belongs to the main form. This window only edits it through the form's ticket book.
    return *form_.Tickets;
}

QString TTicketsWindow::lotteryText() const
{
    // K, the form's Label1 text and N, separated by spaces.
    return QString::number(book().k) + QLatin1Char(' ') + form_.Label1 + QLatin1Char(' ') + QString::number(book().n);
}

void TTicketsWindow::applyTexts()
{
    // Each text comes from the language line, with the English text as the fallback.
    setWindowTitle(form_.lngOr(kLineTicketsTitle, QStringLiteral("Tickets")));
    model_->setHeaders({form_.lngOr(kLineTicketsNumberColumn, QStringLiteral("No.")),
                        form_.lngOr(kLineTicketsNumbersColumn, QStringLiteral("Numbers")),
                        form_.lngOr(kLineTicketsHitsColumn, QStringLiteral("Hits"))});
    AddButton->setText(form_.lngOr(kLineTicketsAdd, QStringLiteral("Add the board's selection")));
    GenerateButton->setText(form_.lngOr(kLineTicketsGenerate, QStringLiteral("Generate, tickets:")));
    WheelButton->setText(form_.lngOr(kLineTicketsWheel, QStringLiteral("Wheel…")));
    RemoveButton->setText(form_.lngOr(kLineTicketsRemove, QStringLiteral("Remove")));
    ClearButton->setText(form_.lngOr(kLineTicketsClear, QStringLiteral("Clear the list")));
    CopyButton->setText(form_.lngOr(kLineTicketsCopy, QStringLiteral("Copy")));
    PrintButton->setText(form_.lngOr(kLineTicketsPrint, QStringLiteral("Print…")));
    CheckGroup->setTitle(form_.lngOr(kLineTicketsCheckGroup, QStringLiteral("Check the tickets against")));
    CheckButton->setText(form_.lngOr(kLineTicketsCheck, QStringLiteral("Check")));
    HistoryButton->setText(form_.lngOr(kLineTicketsCheckHistory, QStringLiteral("Check against the whole history")));
    TicketsView->setToolTip(form_.lngOr(kLineTicketsDoubleClickHint,
                                        QStringLiteral("A double click shows the ticket on the small board.")));
    CloseButton->setText(standardButtonText(QDialogButtonBox::Close));
    // The draw list and the header contain translated texts, so they are rebuilt in the new
    // language.
    fillDrawChoice();
    listChanged();
}

// Any check refers to positions in the old list, so the check results, the shown ticket and the
// summary are all cleared.
void TTicketsWindow::listChanged()
{
    model_->reset();
    checkedDraw_.clear();
    check_ = {};
    historyCheck_ = {};
    shown_ = Shown::Nothing;
    shownTicket_ = -1;
    const TicketBook &b = book();
    // A list with no file of its own shows the path it would get beside the current plan.
    const QString file = b.file.isEmpty() ? ticketsPathForPlan(form_.currentPlanPath()) : b.file;
    Header->setText(form_.lngOr(kLineTicketsHeader, QStringLiteral("Lottery %1: %2 tickets (file \"%3\")."))
                        .arg(lotteryText())
                        .arg(b.tickets.size())
                        .arg(QDir::toNativeSeparators(file)));
    const bool any = !b.tickets.empty();
    ClearButton->setEnabled(any);
    CopyButton->setEnabled(any);
    PrintButton->setEnabled(any);
    CheckButton->setEnabled(any);
    HistoryButton->setEnabled(any);
    RemoveButton->setEnabled(TicketsView->selectionModel()->hasSelection());
    ShownTicket->clear();
    // An empty draw clears the ticket shown on the small board.
    MiniBoard->setDraw({});
    showSummary();
    // Refreshes the board-dependent buttons, which depend on whether the list matches the current
    // lottery.
    boardChanged();
}

void TTicketsWindow::boardChanged()
{
    const BoardLayout l = form_.boardLayout();
    // The marks are indexed by number, and numbers above 99 are skipped to stay inside the 100
    // entries. Only Selected and Eliminated marks are copied; every other cell stays 0.
    std::array<std::int8_t, 100> marks{};
    int selected = 0;
    for (int v = 1; v <= l.n && v <= 99; ++v) {
        const std::int32_t mark = form_.boardState((v - 1) % l.size, (v - 1) / l.size);
        if (mark == Selected || mark == Eliminated)
            marks[static_cast<std::size_t>(v)] = static_cast<std::int8_t>(mark);
        selected += mark == Selected;
    }
    // The ticket shown on the small board is read before the board is set and is set again after
    // it.
    const QList<int> shown = MiniBoard->draw();
    MiniBoard->setBoard(l.n, marks);
    MiniBoard->setDraw(shown);
    // Tickets are made only for the list's own lottery (a list kept after a change of lottery is of another).
    const bool ownLottery = book().k == form_.K() && book().n == form_.N();
    // Add needs exactly K selected numbers, while Generate and Wheel accept fewer.
    AddButton->setEnabled(selected == form_.K() && ownLottery);
    GenerateButton->setEnabled(ownLottery);
    WheelButton->setEnabled(ownLottery);
    AddButton->setToolTip(form_.lngOr(kLineTicketsSelectK,
                                      QStringLiteral("Select exactly %1 numbers on the board to add them as a ticket."))
                              .arg(form_.K()));
}

void TTicketsWindow::fillDrawChoice()
{
    const int n = form_.N();
    const ResultsTable &table = form_.results;
    // With signals blocked, clearing and refilling the list do not run the currentIndexChanged
    // handler. That is why the tooltip and the enabled state are set by hand below.
    DrawChoice->blockSignals(true);
    DrawChoice->clear();
    // The newest draws first; a draw is a row with any text in its number columns.
    int found = 0;
    // The newest draws are at the bottom of the table, so rows are walked upwards, stopping at row
    // 1 or after kDrawChoices draws. Row 0 is the header.
    for (int r = table.rowCount() - 1; r >= 1 && found < kDrawChoices; --r) {
        const QList<int> numbers = drawNumbers(table, r, n);
        bool isDraw = false;
        for (int c = 1; c < table.columnCount() && !isDraw; ++c)
            isDraw = !table.cellView(c, r).isEmpty();
        if (!isDraw)
            continue;
        // Only the first draw found, the newest, gets its own wording.
        const int line = found == 0 ? kLineTicketsNewestDraw : kLineTicketsPastDraw;
        const QString format =
            found == 0 ? QStringLiteral("The newest draw, %1: %2") : QStringLiteral("Draw %1: %2");
        DrawChoice->addItem(form_.lngOr(line, format).arg(fromCp1251(drawLabel(table, r)), spacedNumbers(numbers, QStringLiteral(" "))),
                            r);
        ++found;
    }
    DrawChoice->addItem(form_.lngOr(kLineTicketsTypedDraw, QStringLiteral("Numbers typed below")), -1);
    // Index 0 is the newest draw, or the typed entry when the table holds no draw.
    DrawChoice->setCurrentIndex(0);
    // The list opens as wide as its longest draw; the box shows the chosen one whole in its tooltip.
    DrawChoice->view()->setMinimumWidth(DrawChoice->view()->sizeHintForColumn(0) + 24);
    DrawChoice->setToolTip(DrawChoice->currentText());
    DrawChoice->blockSignals(false);
    // The field is enabled only when the typed entry is the only item, because the blocked handler
    // did not run.
    TypedDraw->setEnabled(DrawChoice->count() == 1);
}

void TTicketsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!placed_) {
        // The first time in the middle of the screen, as the history window; later where the user left it.
        placed_ = true;
        placeOnOwnersScreen(*this, form_);
    }
    // Applies a table change that came in while the window was hidden.
    if (drawsStale_) {
        drawsStale_ = false;
        fillDrawChoice();
    }
    // The board may have changed while the window was hidden, so its buttons and the small board
    // are brought up to date on every show.
    boardChanged();
}

void TTicketsWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window only without modifiers, so combinations such as Shift+Escape are
    // passed on.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // Delete removes tickets only while the list has the focus, so the key still works in other
    // widgets.
    if (event->matches(QKeySequence::Delete) && TicketsView->hasFocus()) {
        RemoveButtonClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- making and removing

void TTicketsWindow::AddButtonClick()
{
    const BoardLayout l = form_.boardLayout();
    const Ticket ticket = selectedNumbers(form_.boardState, l.size, l.n);
    // The count is checked again on click, and a message tells how many numbers to select.
    if (ticket.size() != form_.K()) {
        form_.interaction()->showMessage(
            form_.lngOr(kLineTicketsSelectK, QStringLiteral("Select exactly %1 numbers on the board to add them as a ticket."))
                .arg(form_.K()));
        backToFront();
        return;
    }
    if (book().contains(ticket)) {
        form_.interaction()->showMessage(
            form_.lngOr(kLineTicketsDuplicate, QStringLiteral("The ticket %1 is in the list already."))
                .arg(spacedNumbers(ticket, QStringLiteral(" "))));
        backToFront();
        return;
    }
    // add goes through the ticket book, which marks the list changed. The signal then resets the
    // model, and scrolling to the bottom shows the new ticket at the end of the list.
    book().add({ticket});
    emit form_.ticketsChanged();
    TicketsView->scrollToBottom();
}

void TTicketsWindow::GenerateButtonClick()
{
    const BoardLayout l = form_.boardLayout();
    const int count = GenerateCount->value();
    // Each click its own series, as each "Generate all" is.
    form_.random.reseed(millisecondsSinceMidnightUtc());
    const TicketGeneration g = generateTickets(form_.boardState, l.size, l.n, form_.K(), count, form_.balanceFilters,
                                               book().tickets, form_.random);
    QString message;
    switch (g.outcome) {
    case TicketGeneration::Generated:
        break;
    case TicketGeneration::Fewer:
        message = form_.lngOr(kLineTicketsFewer,
                              QStringLiteral("Only %1 new tickets differ from each other and from the list with the "
                                             "board's marks and the filters (%2 asked for); they are added."))
                      .arg(g.tickets.size())
                      .arg(count);
        break;
    case TicketGeneration::SelectedLimit:
        message = form_.lngOr(kLineTicketsSelectedLimit,
                              QStringLiteral("More than %1 numbers are selected on the board: no ticket can hold them all."))
                      .arg(form_.K());
        break;
    case TicketGeneration::NoFreeNumber:
        message = form_.lngOr(kLineTicketsNoFreeNumber,
                              QStringLiteral("Too few numbers are neither selected nor eliminated on the board to "
                                             "complete a ticket. No ticket was made."));
        break;
    case TicketGeneration::NoBalancedCombination:
        message = form_.lngOr(kLineTicketsNoBalanced,
                              QStringLiteral("No combination passes the balance filters that are on, so no ticket was "
                                             "made. Widen their ranges (button \"Filters…\")."));
        break;
    }
    // Tickets are added for Fewer too, before its message is shown, so the list is already updated
    // behind the message box.
    if (!g.tickets.empty()) {
        book().add(g.tickets);
        emit form_.ticketsChanged();
        TicketsView->scrollToBottom();
    }
    if (!message.isEmpty()) {
        form_.interaction()->showMessage(message);
        backToFront();
    }
}

void TTicketsWindow::RemoveButtonClick()
{
    QList<int> rows;
    // Positions of the selected rows in the view's order. TicketBook::remove accepts them in any
    // order.
    for (const QModelIndex &index : TicketsView->selectionModel()->selectedRows())
        rows.append(index.row());
    if (rows.isEmpty())
        return;
    book().remove(rows);
    emit form_.ticketsChanged();
}

void TTicketsWindow::ClearButtonClick()
{
    if (book().tickets.empty())
        return;
    const bool yes = form_.interaction()->askYesNo(
        form_.lngOr(kLineTicketsClearQuestion, QStringLiteral("Remove all %1 tickets from the list?"))
            .arg(book().tickets.size()),
        windowTitle());
    backToFront();
    if (!yes)
        return;
    // The list is emptied in place, so its file and its lottery stay. Marking it changed lets the
    // emptied list be saved over its file.
    book().tickets.clear();
    book().changed = true;
    emit form_.ticketsChanged();
}

void TTicketsWindow::TicketsViewDoubleClick(int row)
{
    if (row < 0 || row >= static_cast<int>(book().tickets.size()))
        return;
    // shownTicket_ records which position is on the small board. listChanged resets it to -1.
    shownTicket_ = row;
    const Ticket &t = book().tickets[static_cast<std::size_t>(row)];
    MiniBoard->setDraw(t);
    ShownTicket->setText(form_.lngOr(kLineTicketsShown, QStringLiteral("Ticket %1: %2"))
                             .arg(row + 1)
                             .arg(spacedNumbers(t, QStringLiteral(", "))));
}

// ---------------------------------------------------------------- checking

std::optional<QList<int>> TTicketsWindow::chosenDraw(QString *label)
{
    const int k = form_.K(), n = form_.N();
    // The table row stored with the chosen item. The typed entry's -1, or the 0 returned when no
    // item is chosen, falls through to the typed numbers.
    const int row = DrawChoice->currentData().toInt();
    if (row >= 1) {
        // A table draw's numbers are taken as they are, without checking them against K.
        QList<int> numbers = drawNumbers(form_.results, row, n);
        std::sort(numbers.begin(), numbers.end());
        *label = form_.lngOr(kLineTicketsCheckedDraw, QStringLiteral("Draw %1: %2"))
                     .arg(fromCp1251(drawLabel(form_.results, row)), spacedNumbers(numbers, QStringLiteral(", ")));
        return numbers;
    }
    // Typed numbers: K different numbers of 1..N, separated by blanks, commas or semicolons.
    QList<int> numbers;
    bool ok = true;
    const QStringList parts =
        TypedDraw->text().split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        bool isNumber = false;
        const int v = p.toInt(&isNumber);
        // A bad part marks the input wrong, but the loop goes on. "1,1,2" fails on the repeat and
        // "1 2 x" on the letter; the count is checked after the loop.
        if (!isNumber || v < 1 || v > n || numbers.contains(v))
            ok = false;
        numbers.append(v);
    }
    if (!ok || numbers.size() != k) {
        form_.interaction()->showMessage(
            form_.lngOr(kLineTicketsTypedWrong,
                        QStringLiteral("Type %1 different numbers from 1 to %2, separated by blanks or commas."))
                .arg(k)
                .arg(n));
        backToFront();
        return std::nullopt;
    }
    // Sorted so the label lists the numbers in ascending order, as the table draw does.
    std::sort(numbers.begin(), numbers.end());
    *label = form_.lngOr(kLineTicketsCheckedNumbers, QStringLiteral("The numbers %1"))
                 .arg(spacedNumbers(numbers, QStringLiteral(", ")));
    return numbers;
}

void TTicketsWindow::CheckButtonClick()
{
    if (book().tickets.empty())
        return;
    QString label;
    const std::optional<QList<int>> draw = chosenDraw(&label);
    if (!draw)
        return;
    // The draw and its label are kept for showSummary, which builds its caption from them.
    checkedDraw_ = *draw;
    checkedLabel_ = label;
    check_ = checkTickets(book().tickets, checkedDraw_, form_.K());
    // Highlights the hits in the numbers column and fills the hits column without resetting the
    // model.
    model_->setDraw(checkedDraw_, check_.hits);
    shown_ = Shown::Draw;
    showSummary();
    // Scrolls to the first ticket with the most hits.
    if (check_.bestTicket >= 0)
        TicketsView->scrollTo(model_->index(check_.bestTicket, 0));
}

void TTicketsWindow::HistoryButtonClick()
{
    if (book().tickets.empty())
        return;
    // Every data row of the results table with any text counts as one draw, and the whole list is
    // played at each one.
    historyCheck_ = checkTicketsAgainstHistory(book().tickets, tableDraws(form_.results, form_.N()), form_.K());
    shown_ = Shown::History;
    showSummary();
}

void TTicketsWindow::showSummary()
{
    const QString hits = form_.lngOr(kLineTicketsHitsColumn, QStringLiteral("Hits"));
    // clearContents deletes the old items. put creates new ones that the table widget takes over.
    Summary->clearContents();
    const auto put = [&](int row, int column, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        Summary->setItem(row, column, item);
    };
    // With no check to show, the table is emptied and hidden, so no stale numbers remain visible.
    if (shown_ == Shown::Nothing) {
        Summary->setRowCount(0);
        Summary->setColumnCount(0);
        SummaryCaption->clear();
        Summary->hide();
        return;
    }
    Summary->show();
    const int k = form_.K();
    if (shown_ == Shown::Draw) {
        QString caption = checkedLabel_;
        if (check_.bestTicket >= 0)
            caption += QStringLiteral(". ") + form_.lngOr(kLineTicketsBest, QStringLiteral("Best: ticket %1, %2 hits."))
                                                  .arg(check_.bestTicket + 1)
                                                  .arg(check_.best);
        SummaryCaption->setText(caption);
        Summary->setColumnCount(2);
        Summary->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        Summary->setHorizontalHeaderLabels(
            {hits, form_.lngOr(kLineTicketsWithHits, QStringLiteral("Tickets with these hits"))});
        Summary->setRowCount(k + 1);
        for (int h = 0; h <= k; ++h) {
            // The rows run from high hits to low: with K = 6, 6 hits go to row 0 and 0 hits to row
            // 6.
            put(k - h, 0, QString::number(h));
            put(k - h, 1, QString::number(h < static_cast<int>(check_.ticketsWithHits.size())
                                              ? check_.ticketsWithHits[static_cast<std::size_t>(h)]
                                              : 0));
        }
        return;
    }
    const TicketsHistoryCheck &c = historyCheck_;
    // A check against a table without draws shows only the caption.
    if (c.draws == 0) {
        SummaryCaption->setText(form_.lngOr(kLineTicketsNoDraw, QStringLiteral("The results table holds no draws.")));
        Summary->setRowCount(0);
        return;
    }
    // The highest hit count reached by some draw's best ticket, or 0 when every draw's best had
    // none.
    int best = 0;
    for (int h = 0; h < static_cast<int>(c.drawsByBest.size()); ++h)
        if (c.drawsByBest[static_cast<std::size_t>(h)] > 0)
            best = h;
    SummaryCaption->setText(
        form_.lngOr(kLineTicketsHistoryCaption, QStringLiteral("The %1 tickets played at each of %2 past draws."))
            .arg(book().tickets.size())
            .arg(c.draws) +
        QLatin1Char(' ') +
        form_.lngOr(kLineTicketsHistoryBest, QStringLiteral("Best: %1 hits, in %2 draws."))
            .arg(best)
            .arg(c.drawsByBest[static_cast<std::size_t>(best)]));
    Summary->setColumnCount(3);
    Summary->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Summary->setHorizontalHeaderLabels(
        {hits, form_.lngOr(kLineTicketsDrawsByBest, QStringLiteral("Draws whose best ticket had these hits")),
         form_.lngOr(kLineTicketsDrawsAtLeast, QStringLiteral("Draws with a ticket of at least these hits"))});
    Summary->setRowCount(k + 1);
    // drawsWithAtLeast has the same size as drawsByBest, so the one bound covers both columns.
    for (int h = 0; h <= k && h < static_cast<int>(c.drawsByBest.size()); ++h) {
        put(k - h, 0, QString::number(h));
        put(k - h, 1, QString::number(c.drawsByBest[static_cast<std::size_t>(h)]));
        put(k - h, 2, QString::number(c.drawsWithAtLeast[static_cast<std::size_t>(h)]));
    }
}

// ---------------------------------------------------------------- out of the program

void TTicketsWindow::CopyButtonClick()
{
    if (book().tickets.empty())
        return;
    // As in the file, with the line breaks of the desktop.
    QString text = QString::fromLatin1(composeTickets(book().tickets));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(text);
}

void TTicketsWindow::PrintButtonClick()
{
    if (book().tickets.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // backToFront runs whether the printer dialog was accepted or cancelled.
    const bool chosen = form_.interaction()->choosePrinter(printer);
    backToFront();
    if (chosen)
        printTickets(printer);
}

// Returns false only when the painter cannot start on the printer, after showing a message.
bool TTicketsWindow::printTickets(QPrinter &printer)
{
    // As the board's printout: a margin of its own, a heading naming the lottery, the plan and the date,
    // then the tickets in a grid, each number in a box large enough to copy onto a playslip.
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer)) {
        form_.interaction()->showMessage(
            form_.lngOr(kLinePrintFailed, QStringLiteral("Printing failed: the printer could not be started.")));
        return false;
    }
    // The printable area inside the margins, in printer pixels, because full-page mode is off.
    const QRect area(0, 0, printer.width(), printer.height());
    // Printer pixels per millimetre: at 1200 dpi that is about 47.2, so a 9 mm box is about 425
    // pixels.
    const double mm = printer.resolution() / 25.4;
    QFont headingFont = font();
    headingFont.setPointSize(12);
    QFont numberFont = font();
    numberFont.setPointSize(14);
    QFont labelFont = font();
    labelFont.setPointSize(9);
    painter.setFont(headingFont);
    const int headingHeight = painter.fontMetrics().height();
    const QString date =
        QDate::currentDate().toString(form_.lngOr(kLinePrintDateFormat, QStringLiteral("yyyy-MM-dd")));
    const QString heading = windowTitle() + QStringLiteral(" — ") +
                            form_.lngOr(kLinePrintHeading, QStringLiteral("Lottery %1, file %2, %3"))
                                .arg(lotteryText(), fromCp1251(form_.CurrentPlanName), date);

    const std::vector<Ticket> &tickets = book().tickets;
    // At least 1, so that working out the lines per ticket never divides by zero.
    const int k = std::max(book().k, 1);
    const int box = static_cast<int>(9 * mm);      // one number
    const int gap = static_cast<int>(2 * mm);
    painter.setFont(labelFont);
    // Room for the widest ticket number, the highest one, plus a gap before the boxes.
    const int labelWidth = painter.fontMetrics().horizontalAdvance(QString::number(tickets.size())) + gap;
    // A ticket is a row of K boxes; as many per row of the grid as fit, but no more than 10 boxes per line.
    const int perLine = std::min(k, 10);
    // K = 6 gives one line of 6 boxes, and K = 20 gives two lines of 10.
    const int linesPerTicket = (k + perLine - 1) / perLine;
    const int ticketWidth = labelWidth + perLine * box;
    const int ticketHeight = linesPerTicket * box;
    // The gap lies between columns only: n columns need n * ticketWidth + (n - 1) * 3 * gap <=
    // width, which gives n <= (width + 3 * gap) / (ticketWidth + 3 * gap). At least one column is
    // kept even if a ticket does not fit.
    const int columns = std::max(1, (area.width() + 3 * gap) / (ticketWidth + 3 * gap));
    // The tickets start below the heading and one blank line.
    const int top = headingHeight * 2;
    // Rows work like columns, with a 2 * gap spacing between them.
    const int rows = std::max(1, (area.height() - top + 2 * gap) / (ticketHeight + 2 * gap));
    const int perPage = columns * rows;
    // Rounded up, so the last page takes the remainder. perPage is at least 1.
    const int pages = static_cast<int>((tickets.size() + perPage - 1) / perPage);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        painter.setPen(Qt::black);
        painter.setFont(headingFont);
        painter.drawText(QRect(0, 0, area.width(), headingHeight), Qt::AlignLeft | Qt::AlignVCenter, heading);
        // The page number is drawn only for printouts of more than one page, right-aligned on the
        // heading's line.
        if (pages > 1)
            painter.drawText(QRect(0, 0, area.width(), headingHeight), Qt::AlignRight | Qt::AlignVCenter,
                             form_.lngOr(kLinePrintPage, QStringLiteral("Page %1 of %2")).arg(page + 1).arg(pages));
        for (int i = 0; i < perPage; ++i) {
            // The ticket's position in the whole list, 0-based. The label prints it 1-based.
            const std::size_t t = static_cast<std::size_t>(page) * perPage + i;
            if (t >= tickets.size())
                break;
            const int x = (i % columns) * (ticketWidth + 3 * gap);
            const int y = top + (i / columns) * (ticketHeight + 2 * gap);
            painter.setFont(labelFont);
            painter.setPen(Qt::darkGray);
            painter.drawText(QRect(x, y, labelWidth - gap, box), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(t + 1));
            painter.setFont(numberFont);
            // The box outline is 0.2 mm wide, but never thinner than one printer pixel.
            painter.setPen(QPen(Qt::black, std::max(1.0, 0.2 * mm)));
            const Ticket &ticket = tickets[t];
            for (int j = 0; j < ticket.size(); ++j) {
                // After perLine boxes, the numbers wrap to the next line of the same ticket.
                const QRect cell(x + labelWidth + (j % perLine) * box, y + (j / perLine) * box, box, box);
                painter.drawRect(cell);
                painter.drawText(cell, Qt::AlignCenter, QString::number(ticket[j]));
            }
        }
    }
    // Ending the painter finishes the print job.
    painter.end();
    return true;
}
