// The preview of a lottery's history file: what was recognised, the columns to take, the lottery to fill.
#include "results/history_import_dialog.h"

#include "app/busy_cursor_qt.h"
#include "app/cp1251.h"
#include "app/main_window.h"
#include "app/translations_qt.h"
#include "lang/language_lines.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Files from this size take long enough to read again for another choice of columns to show a busy cursor.
constexpr std::size_t kBusyBytes = 8 << 20;

// Background of the drawn numbers' columns in the preview; showRecognition gives every other
// column an empty brush, so a column that stops being drawn loses the colour.
const QColor kDrawnColour(198, 239, 206);

// Labels made here word-wrap and let the user select their text with the mouse; the parent widget
// owns them.
QLabel *wrappingLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

// Turns a refusal into its translated reason, or the English text when the language has no such
// line. Accepted gives an empty string, and both historyRefusalText and showRecognition take that
// emptiness to mean the file was not refused.
QString historyRefusalReason(const TForm1 &form, HistoryRecognition::Refusal refusal)
{
    QString why;
    switch (refusal) {
    case HistoryRecognition::Accepted:
        return {};
    case HistoryRecognition::EmptyFile:
        why = form.lngOr(kLineDrawFileRefusedEmpty, QStringLiteral("it holds no text."));
        break;
    case HistoryRecognition::NotText:
        why = form.lngOr(kLineDrawFileRefusedNotText,
                         QStringLiteral("it is no text file (or its text takes two bytes per character)."));
        break;
    case HistoryRecognition::NoNumberColumns:
        why = form.lngOr(kLineDrawFileRefusedNoNumbers,
                         QStringLiteral("no column holds numbers from 1 to 99 on every line."));
        break;
    case HistoryRecognition::NoDraws:
        why = form.lngOr(kLineDrawFileRefusedNoDraws, QStringLiteral("no line gives a whole draw."));
        break;
    case HistoryRecognition::TooManyNumbers:
        why = form.lngOr(kLineDrawFileRefusedTooMany, QStringLiteral("a line holds more than 98 numbers."));
        break;
    }
    return why;
}

// The whole message around the reason, with the path in the platform's separators; empty for an
// accepted file, so a caller can test the result instead of the refusal.
QString historyRefusalText(const TForm1 &form, const QString &path, HistoryRecognition::Refusal refusal)
{
    const QString why = historyRefusalReason(form, refusal);
    if (why.isEmpty())
        return {};
    return form
        .lngOr(kLineDrawFileRefused,
               QStringLiteral("The file \"%1\" holds no draw history the program can read: %2 Nothing was changed."))
        .arg(QDir::toNativeSeparators(path), why);
}

// Builds every widget first, then connects the signals, and only then fills them: fillPreview must
// create the table's items before showRecognition colours them, and fillColumns must store each
// item's column index before showRecognition reads it back.
THistoryImportDialog::THistoryImportDialog(TForm1 &form, const QString &path, ImportLines lines,
                                           HistoryRecognition recognition, HistoryChoices choices, bool savedChoice,
                                           bool discardAsked)
    : QDialog(&form), form_(form), lines_(std::move(lines)), recognition_(std::move(recognition)),
      choices_(std::move(choices)), savedChoice_(savedChoice), discardAsked_(discardAsked)
{
    setWindowTitle(form_.lngOr(kLineDrawFileImportTitle, QStringLiteral("Import of a lottery's history file")));
    resize(960, 700);
    auto *layout = new QVBoxLayout(this);

    FileLabel = wrappingLabel(this);
    FileLabel->setText(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    QFont bold = FileLabel->font();
    bold.setBold(true);
    FileLabel->setFont(bold);
    layout->addWidget(FileLabel);

    PreviewCaption = new QLabel(
        form_.lngOr(kLineDrawFilePreviewCaption, QStringLiteral("The first and the last lines of the file:")), this);
    layout->addWidget(PreviewCaption);
    Preview = new QTableWidget(this);
    Preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Preview->setSelectionMode(QAbstractItemView::NoSelection);
    Preview->setFocusPolicy(Qt::NoFocus);
    Preview->setWordWrap(false);
    // Rows as tall as one line of the table's font plus six pixels, since the preview never wraps
    // its cells.
    Preview->verticalHeader()->setDefaultSectionSize(Preview->fontMetrics().height() + 6);
    Preview->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(Preview, 1);

    DrawnLabel = wrappingLabel(this);
    LeftOutLabel = wrappingLabel(this);
    DrawsLabel = wrappingLabel(this);
    FaultLabel = wrappingLabel(this);
    KAndNLabel = wrappingLabel(this);
    OrderLabel = wrappingLabel(this);
    UncertainLabel = wrappingLabel(this);
    QPalette warning = UncertainLabel->palette();
    warning.setColor(QPalette::WindowText, QColor(170, 0, 0));
    UncertainLabel->setPalette(warning);
    UncertainLabel->setFont(bold);
    SavedChoiceLabel = wrappingLabel(this);
    for (QLabel *l :
         {DrawnLabel, LeftOutLabel, DrawsLabel, FaultLabel, KAndNLabel, OrderLabel, UncertainLabel, SavedChoiceLabel})
        layout->addWidget(l);

    auto *lower = new QHBoxLayout;
    auto *columnsBox = new QVBoxLayout;
    ColumnsCaption =
        new QLabel(form_.lngOr(kLineDrawFileColumnsCaption, QStringLiteral("Columns of the drawn numbers:")), this);
    Columns = new QListWidget(this);
    Columns->setMinimumHeight(120);
    Remember = new QCheckBox(
        form_.lngOr(kLineDrawFileRemember, QStringLiteral("Use this choice for the next file with this header")), this);
    columnsBox->addWidget(ColumnsCaption);
    columnsBox->addWidget(Columns, 1);
    columnsBox->addWidget(Remember);
    lower->addLayout(columnsBox, 3);

    auto *lotteryBox = new QVBoxLayout;
    LotteryCaption =
        new QLabel(form_.lngOr(kLineDrawFileLotteryCaption, QStringLiteral("Lottery after the import:")), this);
    auto *kn = new QHBoxLayout;
    KLabel = new QLabel(this);
    KLabel->setAlignment(Qt::AlignCenter);
    KLabel->setMinimumWidth(40);
    // The same text that lotteryText puts between K and N, so the spin box reads like the lottery
    // notes.
    FromLabel = new QLabel(form_.Label1, this);
    NSpin = new QSpinBox(this);
    // With keyboard tracking off, valueChanged fires only when an edit is finished, so the note is
    // not rewritten for each digit typed.
    NSpin->setKeyboardTracking(false);
    NSpin->setMinimumWidth(60);
    kn->addWidget(KLabel);
    kn->addWidget(FromLabel);
    kn->addWidget(NSpin);
    kn->addStretch(1);
    LotteryNote = wrappingLabel(this);
    lotteryBox->addWidget(LotteryCaption);
    lotteryBox->addLayout(kn);
    lotteryBox->addWidget(LotteryNote);
    lotteryBox->addStretch(1);
    lower->addLayout(lotteryBox, 2);
    layout->addLayout(lower);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(standardButtonText(QDialogButtonBox::Ok), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(standardButtonText(QDialogButtonBox::Cancel), this);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    // Setting check states from code also emits itemChanged; without the filling_ test,
    // fillColumns and showRecognition would start a new recognition for changes the user never
    // made.
    connect(Columns, &QListWidget::itemChanged, this, [this] {
        if (!filling_)
            ColumnsChanged();
    });
    connect(NSpin, &QSpinBox::valueChanged, this, [this] { NSpinChange(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // Cancel closes at once: nothing has been changed yet, so nothing needs confirming.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // With unreadable choices Remember is disabled, so rememberChoice stays false; this label text
    // is set once here, and showRecognition leaves the label alone in this state.
    if (choices_.status == HistoryChoices::Unreadable) {
        Remember->setEnabled(false);
        SavedChoiceLabel->setText(form_
                                      .lngOr(kLineDrawFileChoicesUnreadable,
                                             QStringLiteral("The saved column choices are not used and not written "
                                                            "over: %1"))
                                      .arg(choices_.error));
    }
    fillPreview();
    fillColumns();
    showRecognition();
}

// Fields and numbers are counted from 0 in a slot and shown from 1: with no header name, field 2,
// part 1 reads "column 3, number 2".
QString THistoryImportDialog::columnTitle(const HistoryColumn &column) const
{
    const QString base =
        column.name.isEmpty()
            ? form_.lngOr(kLineDrawFileColumnName, QStringLiteral("column %1")).arg(column.slot.field + 1)
            : column.name;
    // A part below 0 is the whole field, so no number within it is named.
    if (column.slot.part < 0)
        return base;
    return form_.lngOr(kLineDrawFilePartName, QStringLiteral("%1, number %2")).arg(base).arg(column.slot.part + 1);
}

// The lottery as the user reads it, K, Label1's text, then N: k 6 and n 49 give "6", Label1, "49".
QString THistoryImportDialog::lotteryText(int k, int n) const
{
    return QString::number(k) + QLatin1Char(' ') + form_.Label1 + QLatin1Char(' ') + QString::number(n);
}

// Shows the first rows, then the last rows, with one row of ellipses between them when the file's
// lines do not meet; the vertical header gives each row its line number in the file.
void THistoryImportDialog::fillPreview()
{
    const HistoryRecognition &r = recognition_;
    std::vector<const HistoryRecognition::Row *> rows;
    for (const auto &row : r.firstRows)
        rows.push_back(&row);
    const bool gap =
        !r.lastRows.empty() && !r.firstRows.empty() && r.lastRows.front().line > r.firstRows.back().line + 1;
    for (const auto &row : r.lastRows)
        rows.push_back(&row);
    // As many table columns as the header or the widest row has, so no cell is left out.
    int columns = static_cast<int>(r.header.size());
    for (const auto *row : rows)
        columns = std::max(columns, static_cast<int>(row->cells.size()));
    Preview->clear();
    Preview->setColumnCount(columns);
    Preview->setRowCount(static_cast<int>(rows.size()) + (gap ? 1 : 0));
    QStringList labels;
    for (int c = 0; c < columns; ++c)
        labels.append(c < r.header.size() && !r.header[c].isEmpty() ? r.header[c] : QString::number(c + 1));
    Preview->setHorizontalHeaderLabels(labels);
    int tableRow = 0;
    QStringList lineNumbers;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The ellipsis row goes in just before the first of the last rows, which is where i
        // reaches the count of first rows.
        if (gap && i == r.firstRows.size()) {
            lineNumbers.append(QStringLiteral("…"));
            for (int c = 0; c < columns; ++c)
                Preview->setItem(tableRow, c, new QTableWidgetItem(QStringLiteral("…")));
            ++tableRow;
        }
        // Line numbers are kept from 0 and shown from 1.
        lineNumbers.append(QString::number(rows[i]->line + 1));
        // A row shorter than the table leaves cells without items; showRecognition checks each
        // item for null before colouring it.
        for (int c = 0; c < static_cast<int>(rows[i]->cells.size()); ++c)
            Preview->setItem(tableRow, c, new QTableWidgetItem(rows[i]->cells[c]));
        ++tableRow;
    }
    Preview->setVerticalHeaderLabels(lineNumbers);
}

// One item per recognised column, in the recognition's order, each holding its index into
// recognition_.columns as user data. An item that is neither pickable nor drawn gets no
// ItemIsEnabled flag and cannot be ticked, while a drawn one stays enabled so it can be unticked.
void THistoryImportDialog::fillColumns()
{
    filling_ = true;
    Columns->clear();
    for (std::size_t i = 0; i < recognition_.columns.size(); ++i) {
        const HistoryColumn &col = recognition_.columns[i];
        auto *item = new QListWidgetItem(columnTitle(col), Columns);
        item->setData(Qt::UserRole, static_cast<int>(i));
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable;
        if (col.pickable || col.drawn)
            flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(col.drawn ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

// Brings every part of the dialog in line with recognition_. It runs from the constructor and
// again after each change of columns. The column list is not rebuilt: each item's stored index is
// looked up in the current recognition's columns.
void THistoryImportDialog::showRecognition()
{
    const HistoryRecognition &r = recognition_;
    // The drawn numbers' columns: highlighted in the preview and ticked in the list.
    for (int c = 0; c < Preview->columnCount(); ++c) {
        bool drawn = false;
        for (const HistorySlot &s : r.drawn)
            drawn |= s.field == c;
        for (int row = 0; row < Preview->rowCount(); ++row)
            if (QTableWidgetItem *item = Preview->item(row, c))
                item->setBackground(drawn ? QBrush(kDrawnColour) : QBrush());
        if (QTableWidgetItem *head = Preview->horizontalHeaderItem(c)) {
            QFont f = head->font();
            f.setBold(drawn);
            head->setFont(f);
        }
    }
    // The drawn numbers in sight, where the file is wider than the preview.
    if (!r.drawn.empty() && Preview->rowCount() > 0) {
        if (QTableWidgetItem *last = Preview->item(0, r.drawn.back().field))
            Preview->scrollToItem(last);
        if (QTableWidgetItem *first = Preview->item(0, r.drawn.front().field))
            Preview->scrollToItem(first);
    }
    // The check states set below must not reach ColumnsChanged as if the user had ticked them.
    filling_ = true;
    QListWidgetItem *firstDrawn = nullptr;
    for (int i = 0; i < Columns->count(); ++i) {
        QListWidgetItem *item = Columns->item(i);
        const HistoryColumn &col = r.columns[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())];
        item->setCheckState(col.drawn ? Qt::Checked : Qt::Unchecked);
        if (col.drawn && !firstDrawn)
            firstDrawn = item;
    }
    filling_ = false;
    // The ticked columns in sight, until the user works in the list.
    if (firstDrawn && !Columns->currentItem())
        Columns->scrollToItem(firstDrawn, QAbstractItemView::PositionAtTop);

    QStringList drawn, leftOut;
    for (const HistoryColumn &col : r.columns) {
        if (col.drawn) {
            drawn.append(columnTitle(col));
            continue;
        }
        // Empty columns are not reported as left out.
        if (col.kind == HistoryColumn::Empty)
            continue;
        QString kind;
        // Extra balls are always marked; date, draw number and amount are marked only when the
        // column has no header name to say so.
        if (col.kind == HistoryColumn::Extra)
            kind = form_.lngOr(kLineDrawFileKindExtra, QStringLiteral("extra ball"));
        else if (col.name.isEmpty() && col.kind == HistoryColumn::Date)
            kind = form_.lngOr(kLineDrawFileKindDate, QStringLiteral("date"));
        else if (col.name.isEmpty() && col.kind == HistoryColumn::DrawNumber)
            kind = form_.lngOr(kLineDrawFileKindDrawNumber, QStringLiteral("draw number"));
        else if (col.name.isEmpty() && col.kind == HistoryColumn::Amount)
            kind = form_.lngOr(kLineDrawFileKindAmount, QStringLiteral("amount"));
        leftOut.append(kind.isEmpty() ? columnTitle(col)
                                      : columnTitle(col) + QStringLiteral(" (") + kind + QLatin1Char(')'));
    }
    const QString separator = QStringLiteral(", ");
    DrawnLabel->setText(form_.lngOr(kLineDrawFileDrawnColumns, QStringLiteral("Drawn numbers (highlighted): %1"))
                            .arg(drawn.join(separator)));
    LeftOutLabel->setText(
        form_.lngOr(kLineDrawFileLeftOut, QStringLiteral("Left out: %1")).arg(leftOut.join(separator)));
    // The label is hidden when nothing is left out.
    LeftOutLabel->setVisible(!leftOut.isEmpty());
    DrawsLabel->setText(form_.lngOr(kLineDrawFileDraws, QStringLiteral("Draws found: %1")).arg(r.draws()));

    if (r.faultyLines > 0) {
        const HistoryLineFault &f = r.firstFault;
        QString what;
        switch (f.problem) {
        // None cannot be the first fault of a faulty line; it shares the no-numbers text so that
        // every case still sets a text.
        case HistoryLineFault::None:
        case HistoryLineFault::NoNumbers:
            what = form_.lngOr(kLineDrawFileFaultNoNumbers, QStringLiteral("it holds no drawn numbers."));
            break;
        case HistoryLineFault::Missing:
            what = form_.lngOr(kLineDrawFileFaultMissing, QStringLiteral("number %1 is missing.")).arg(f.position);
            break;
        case HistoryLineFault::NotANumber:
            what = form_
                       .lngOr(kLineDrawFileFaultNotANumber,
                              QStringLiteral("number %1, \"%2\", is no number from 1 to 99."))
                       .arg(f.position)
                       .arg(recognition_.utf8 ? QString::fromUtf8(f.text) : fromCp1251(f.text));
            break;
        case HistoryLineFault::Repeated:
            what = form_.lngOr(kLineDrawFileFaultRepeated, QStringLiteral("number %1 occurs twice in the draw."))
                       .arg(f.position);
            break;
        }
        FaultLabel->setText(form_
                                .lngOr(kLineDrawFileFaultyLines,
                                       QStringLiteral("Lines that give no draw: %1; the first is line %2: %3"))
                                .arg(r.faultyLines)
                                .arg(f.line + 1)
                                .arg(what));
    }
    FaultLabel->setVisible(r.faultyLines > 0);

    KAndNLabel->setText(form_
                            .lngOr(kLineDrawFileKAndN, QStringLiteral("Read from the data: %1 numbers per draw, the "
                                                                      "highest number %2."))
                            .arg(r.k)
                            .arg(r.highest));
    // Without an order column the title is empty; only the file-order text, which has no place for
    // it, is left to use.
    const QString orderColumn =
        r.orderColumn >= 0 ? columnTitle(r.columns[static_cast<std::size_t>(r.orderColumn)]) : QString();
    switch (r.order) {
    case HistoryRecognition::OldestFirst:
        OrderLabel->setText(
            form_.lngOr(kLineDrawFileOrderOldest, QStringLiteral("Order: oldest first, by \"%1\".")).arg(orderColumn));
        break;
    case HistoryRecognition::NewestFirst:
        OrderLabel->setText(form_
                                .lngOr(kLineDrawFileOrderNewest,
                                       QStringLiteral("Order: the file runs newest first (by \"%1\"); the draws are "
                                                      "reversed, so that the table runs oldest first."))
                                .arg(orderColumn));
        break;
    case HistoryRecognition::FileOrder:
        OrderLabel->setText(form_.lngOr(
            kLineDrawFileOrderFile, QStringLiteral("Order: no dates or draw numbers tell; the draws are taken as the "
                                                   "file lists them, the first as the oldest.")));
        break;
    }

    QString why;
    switch (r.uncertainty) {
    case HistoryRecognition::Certain:
        break;
    case HistoryRecognition::TiedGroups: {
        QStringList other;
        for (const int c : r.otherGroup)
            other.append(columnTitle(r.columns[static_cast<std::size_t>(c)]));
        why = form_.lngOr(kLineDrawFileWhyTied, QStringLiteral("the columns %1 could hold the draw as well."))
                  .arg(other.join(separator));
        break;
    }
    case HistoryRecognition::OneColumn:
        why = form_.lngOr(kLineDrawFileWhyOneColumn, QStringLiteral("only one column holds numbers from 1 to 99."));
        break;
    case HistoryRecognition::LastColumnUnclear:
        why = form_.lngOr(kLineDrawFileWhyLastColumn, QStringLiteral("\"%1\" may be an extra ball; it is left out."))
                  .arg(columnTitle(r.columns[static_cast<std::size_t>(r.unclearColumn)]));
        break;
    case HistoryRecognition::LinesDoNotFit:
        // For example, 3 faulty lines beside 297 draws give "3 of 300 lines give no draw".
        why = form_.lngOr(kLineDrawFileWhyLines, QStringLiteral("%1 of %2 lines give no draw."))
                  .arg(r.faultyLines)
                  .arg(r.faultyLines + r.draws());
        break;
    }
    // The columns ticked give no draws (too many of them, or no line with them all): why, in the
    // words of a refused file.
    const QString refused = r.drawn.empty() ? QString() : historyRefusalReason(form_, r.refusal);
    if (r.drawn.empty())
        UncertainLabel->setText(
            form_.lngOr(kLineDrawFileNoColumns, QStringLiteral("Tick the columns of the drawn numbers.")));
    else if (!refused.isEmpty())
        UncertainLabel->setText(refused.left(1).toUpper() + refused.mid(1));
    else if (!why.isEmpty())
        UncertainLabel->setText(
            form_
                .lngOr(kLineDrawFileUncertain, QStringLiteral("Not sure which columns hold the drawn "
                                                              "numbers: %1 Tick them in the list."))
                .arg(why));
    UncertainLabel->setVisible(r.drawn.empty() || !refused.isEmpty() || !why.isEmpty());
    // In the unreadable state the constructor's warning stays in place of the saved-choice note.
    if (choices_.status != HistoryChoices::Unreadable) {
        SavedChoiceLabel->setText(form_.lngOr(kLineDrawFileSavedChoice,
                                              QStringLiteral("Columns as chosen before for files with this header.")));
        // ColumnsChanged clears savedChoice_, so this note disappears as soon as the user picks
        // other columns.
        SavedChoiceLabel->setVisible(savedChoice_);
    }
    // Remember is shown only when the file has a header short enough to serve as a key; hidden,
    // rememberChoice returns false.
    Remember->setVisible(!historyHeaderKey(r).isEmpty());

    // The lottery as the data has it: K numbers per draw, N the highest number drawn. A higher N (the
    // current one, say, when no draw reached it) can be set.
    const int lowest = std::clamp(std::max(r.highest, r.k + 1), 2, 99);
    KLabel->setText(QString::number(r.k));
    {
        // The blocker keeps setRange and setValue from calling NSpinChange; the note is written
        // once, just below. N goes back to its lowest value on each recognition.
        const QSignalBlocker block(NSpin);
        NSpin->setRange(lowest, 99);
        NSpin->setValue(lowest);
    }
    writeLotteryNote();
    // OK needs an accepted file with at least one draw and 1 ≤ K < N, so an empty choice of
    // columns (K 0) keeps it off.
    OKBtn->setEnabled(r.refusal == HistoryRecognition::Accepted && r.draws() > 0 && r.k >= 1 && r.k < NSpin->value());
}

// Compares K and N with the current lottery: equal, the draws go into it; different, OK starts a
// new lottery. When a draw holds a number above the current N, the line and number are named as
// well.
void THistoryImportDialog::writeLotteryNote()
{
    const HistoryRecognition &r = recognition_;
    QString note;
    if (r.k == form_.K() && NSpin->value() == form_.N())
        note = form_.lngOr(kLineDrawFileIntoCurrent, QStringLiteral("The draws go into the current lottery, %1."))
                   .arg(lotteryText(form_.K(), form_.N()));
    else
        note = form_
                   .lngOr(kLineDrawFileNewLottery,
                          QStringLiteral("The current lottery is %1; OK starts a new lottery %2 with these draws."))
                   .arg(lotteryText(form_.K(), form_.N()), lotteryText(r.k, NSpin->value()));
    // A line below 0 means no draw holds a number above the current N.
    const HistoryRecognition::Above above = r.firstNumberAbove(form_.N());
    if (above.line >= 0)
        note += QLatin1Char(' ') + form_
                                       .lngOr(kLineDrawFileAboveN, QStringLiteral("Line %1 holds %2, above the current "
                                                                                  "lottery's highest number %3."))
                                       .arg(above.line + 1)
                                       .arg(above.number)
                                       .arg(form_.N());
    LotteryNote->setText(note);
}

int THistoryImportDialog::n() const
{
    return NSpin->value();
}

// All three conditions are needed, since a hidden or disabled box may still be checked.
bool THistoryImportDialog::rememberChoice() const
{
    return !Remember->isHidden() && Remember->isEnabled() && Remember->isChecked();
}

// Gathers the ticked columns' slots in list order, which is the recognition's column order; when
// they equal the current drawn slots nothing changes, so no file is read again for nothing.
void THistoryImportDialog::ColumnsChanged()
{
    HistoryOptions options;
    for (int i = 0; i < Columns->count(); ++i) {
        const QListWidgetItem *item = Columns->item(i);
        if (item->checkState() == Qt::Checked)
            options.drawn.push_back(
                recognition_.columns[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())].slot);
    }
    if (options.drawn == recognition_.drawn)
        return;
    savedChoice_ = false;
    // recogniseHistory given no columns would guess them again, so an empty choice is applied here
    // by hand instead; with K 0, OK stays disabled.
    if (options.drawn.empty()) {
        // Nothing to read: the list keeps the user's state, OK waits for a column.
        for (HistoryColumn &c : recognition_.columns)
            c.drawn = false;
        recognition_.drawn.clear();
        recognition_.numbers.clear();
        recognition_.drawLines.clear();
        recognition_.k = 0;
        recognition_.highest = 0;
        recognition_.faultyLines = 0;
        recognition_.uncertainty = HistoryRecognition::Certain;
        showRecognition();
        return;
    }
    {
        // The busy cursor shows only for large files, and it ends with this scope, before the
        // dialog is refilled.
        const BusyCursor busy(lines_.memoryUsage() >= kBusyBytes);
        recognition_ = recogniseHistory(lines_, options);
    }
    showRecognition();
}

void THistoryImportDialog::NSpinChange()
{
    writeLotteryNote();
}

void THistoryImportDialog::OKBtnClick()
{
    // Also stops a direct call while OK is disabled.
    if (!OKBtn->isEnabled())
        return;
    // The table is replaced: changes not saved yet are not dropped without the question.
    if (!discardAsked_ && !form_.confirmDiscardResults())
        return;
    accept();
}
