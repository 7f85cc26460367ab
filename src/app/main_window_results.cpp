// The main window's lottery definition, results table, plan files, preset link and New Lottery dialog.
#include "app/main_window.h"

#include "app/busy_cursor_qt.h"
#include "app/click_filter_qt.h"
#include "app/cp1251.h"
#include "app/new_lottery_dialog.h"
#include "app/plan_file.h"
#include "app/undo_history_qt.h"
#include "extras/links.h"
#include "lang/language_lines.h"
#include "tickets/ticket_book.h"
#include "results/results_delegate_widget.h"
#include "results/results_model.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include <utility>

#include "app/settings_file.h"

namespace {
const QString kPlanFilter = QStringLiteral("*.pln");
// Plans above this size (some 45,000 draws of 6 from 49) take long enough to show a busy cursor.
constexpr std::size_t kBusyPlanBytes = 1 << 20;

const QString kPlanSuffix = QStringLiteral("pln");

struct Preset {
    const char *planName;
    QString caption;
    QString hintName;
    const QString &address;
    int captionLine = -1; // the caption and name in the interface's language, when they have one
    int hintNameLine = -1;
};

const Preset *findPreset(const QByteArray &name)
{
    static const Preset presets[] = {
        {"Your lottery.pln", QStringLiteral("Your lottery"), QStringLiteral("Your lottery"), Links::yourLotteryAddress},
        {"lotto.pln", QStringLiteral("Суперлото (Украина)"), QStringLiteral("Суперлото"), Links::superlotoAddress,
         kLineSuperlotoCaption, kLineSuperlotoName},
        {"wmlotto.pln", Links::wmlottoSiteName, Links::wmlottoSiteName, Links::wmlottoPresetAddress},
    };
    for (const Preset &p : presets)
        if (name == p.planName)
            return &p;
    return nullptr;
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

// What a plan file held that the table cannot keep; each text also says that the file is protected.
QString planMisfitText(const TForm1 &form, const PlanMisfit &m, const QString &fileName, int columns)
{
    const QString kept = QStringLiteral(" The file will not be overwritten at exit; to keep the table, use Save "
                                        "with another name.");
    switch (m.kind) {
    case PlanMisfit::None:
        break;
    case PlanMisfit::CellTooLong: {
        QString text = fromCp1251(m.text);
        if (m.textSize > m.text.size())
            text += QStringLiteral("...");
        return form
            .lngOr(kLinePlanCellTooLong,
                   QStringLiteral("Plan file \"%1\", line %2, column %3: the value \"%4\" is longer than two "
                                  "characters and cannot be kept in a plan file.") +
                       kept)
            .arg(fileName)
            .arg(m.line + 1)
            .arg(m.column)
            .arg(text);
    }
    case PlanMisfit::BeyondLastColumn:
        return form
            .lngOr(kLinePlanBeyondLastColumn,
                   QStringLiteral("Plan file \"%1\", line %2: the values after column %3 are not part of the "
                                  "table.") +
                       kept)
            .arg(fileName)
            .arg(m.line + 1)
            .arg(columns - 1);
    case PlanMisfit::ColumnsOutOfRange:
        return form
            .lngOr(kLinePlanColumnsOutOfRange,
                   QStringLiteral("Plan file \"%1\", line 1: its %2 columns are outside what the table holds, "
                                  "2 to 99 (1 to 98 numbers per draw).") +
                       kept)
            .arg(fileName)
            .arg(m.value + 1);
    case PlanMisfit::HighestOutOfRange:
        return form
            .lngOr(kLinePlanHighestOutOfRange,
                   QStringLiteral("Plan file \"%1\", line %2: the highest number %3 is outside 2 to 99.") + kept)
            .arg(fileName)
            .arg(m.line + 1)
            .arg(m.value);
    case PlanMisfit::KNotBelowN:
        return form
            .lngOr(kLinePlanKNotBelowN,
                   QStringLiteral("Plan file \"%1\": a draw of %2 numbers (line 1) needs a highest number above "
                                  "%3 (line %4).") +
                       kept)
            .arg(fileName)
            .arg(m.value)
            .arg(m.value2)
            .arg(m.line + 1);
    }
    return {};
}

bool sameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Whether the file lies in the working directory, where bare plan names are found.
bool inWorkingFolder(const QFileInfo &file)
{
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return !folder.isEmpty() && folder == QDir::current().canonicalPath();
}
} // namespace

void TForm1::connectResultsHandlers()
{
    resultsModel = new ResultsModel(results, this);
    resultsModel->setHighestNumber(N());
    StringGrid2->setModel(resultsModel);
    auto *delegate = new ResultsDelegate(StringGrid2);
    StringGrid2->setItemDelegate(delegate);
    connect(delegate, &ResultsDelegate::editorOpening, this,
            [this](int column, int row) { resultsModel->editorOpening(column, row); });
    // The check runs inside the editor's key handling: the message waits until that is over, since its
    // loop would otherwise take the focus from the editor and destroy it under the running keystroke.
    connect(resultsModel, &ResultsModel::tableChangeEnded, this, [this] {
        if (const std::optional<PendingCell> cell = std::exchange(PendingResultsCell, std::nullopt))
            setResultsCurrentCell(cell->column, cell->row);
    });
    connect(resultsModel, &ResultsModel::cellChecked, this, [this](int, int, const EditCheck &check) {
        ResultsChanged = true;
        if (check.outcome == EditCheck::NotAnInteger)
            showMessageLater(notAnIntegerMessage(check.text));
        else if (check.outcome == EditCheck::OutOfRange)
            showMessageLater(lng(kLineResultOutOfRange));
    });
    // The header row and the draw column are the view's headers, so they stay put while draws scroll.
    StringGrid2->horizontalHeader()->setDefaultSectionSize(24);
    StringGrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid2->horizontalHeader()->setHighlightSections(false);
    StringGrid2->verticalHeader()->setHighlightSections(false);
    StringGrid2->verticalHeader()->setMinimumWidth(24);
    StringGrid2->horizontalHeader()->setMinimumSectionSize(12);
    StringGrid2->verticalHeader()->setDefaultSectionSize(18);
    StringGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid2->setWordWrap(false);
    CheckBox1Click();

    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { SpinEdit2Change(); });
    // Clear and add-from-board are undo steps: Clear keeps the table it empties, add-from-board the row it fills.
    connect(Button9, &QPushButton::clicked, this, [this] {
        if (confirmDiscardResults())
            undoHistory->runTableReplacement(kLineUndoClearTable, true, [this] { Button9Click(); });
    });
    connect(Button10, &QPushButton::clicked, this, [this] {
        undoHistory->runRowsChange(kLineUndoAddDraw, {0, results.firstEmptyRow()}, [this] { Button10Click(); });
    });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    for (QPushButton *b : {Button11, Button11o})
        connect(b, &QPushButton::clicked, this, [this] { Button11oClick(); });
    for (QPushButton *b : {Button12, Button12o})
        connect(b, &QPushButton::clicked, this, [this] { Button12oClick(); });
    connect(N2, &QAction::triggered, this, [this] { Button11oClick(); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { Button11oClick(); });
    connect(N3, &QAction::triggered, this, [this] { Button12oClick(); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { Button12oClick(); });
    connect(New1, &QAction::triggered, this, [this] { New1Click(); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { New1Click(); });
    onLeftClick(Panel4, [this] { New1Click(); });
    onLeftClick(Label18, [this] { Label18Click(); });
}

void TForm1::setResultsCurrentCell(int column, int row)
{
    if (resultsModel->isChangingTable()) {
        PendingResultsCell = PendingCell{column, row};
        return;
    }
    // Row 0 is the header: making it current leaves no data cell current.
    if (row < 1 || results.rowCount() < 2 || results.columnCount() < 2) {
        StringGrid2->selectionModel()->clear();
        return;
    }
    const QModelIndex index = resultsModel->cellIndex(std::clamp(column, 1, results.columnCount() - 1),
                                                      std::min(row, results.rowCount() - 1));
    StringGrid2->setCurrentIndex(index);
    StringGrid2->scrollTo(index);
}

int TForm1::resultsCurrentRow() const
{
    if (PendingResultsCell) {
        const int row = PendingResultsCell->row;
        return row < 1 || results.rowCount() < 2 || results.columnCount() < 2 ? 0
                                                                               : std::min(row, results.rowCount() - 1);
    }
    const QModelIndex index = StringGrid2->currentIndex();
    return index.isValid() ? ResultsModel::tableRow(index) : 0;
}

int TForm1::resultsCurrentColumn() const
{
    if (PendingResultsCell) {
        const int row = PendingResultsCell->row;
        return row < 1 || results.rowCount() < 2 || results.columnCount() < 2
                   ? 1
                   : std::clamp(PendingResultsCell->column, 1, results.columnCount() - 1);
    }
    const QModelIndex index = StringGrid2->currentIndex();
    return index.isValid() ? ResultsModel::tableColumn(index) : 1;
}

// ---------------------------------------------------------------- K and N

void TForm1::writeLotteryCaption()
{
    Panel4->setText(lng(kLineLottery) + QLatin1Char(' ') + QString::number(K()) + QLatin1Char(' ') + Label1 +
                    QLatin1Char(' ') + QString::number(N()));
}

void TForm1::SpinEdit1Change()
{
    // One change of the table however often the handlers run inside it: the view rebuilds once.
    resultsModel->beginTableChange();
    undoHistory->startAgain(); // a new lottery: the steps of the old one do not apply to it
    writeLotteryCaption();
    if (K() >= N())
        SpinEdit1->setValue(N() - 1); // runs this handler again for the corrected K
    const int selected = boardState.count(Selected);
    const int eliminated = boardState.count(Eliminated);
    if (K() < selected || N() - K() < eliminated)
        SpeedButton1Click();
    resultsModel->changeTable([&](ResultsTable &t) {
        t.setColumnCount(K() + 1);
        t.setRowCount(DefaultResultRows);
    });
    Button9Click();
    // The status bar counts the remaining numbers from K: it follows at once, whoever changed K.
    FormPaint();
    resultsModel->endTableChange();
}

void TForm1::SpinEdit2Change()
{
    resultsModel->beginTableChange();
    undoHistory->startAgain();
    if (N() <= K())
        SpinEdit2->setValue(K() + 1); // runs this handler again for the corrected N
    Button1Click();
    resultsModel->setHighestNumber(N());
    Button9Click();
    writeLotteryCaption();
    // Apply left the status bar with its bare words: the counts of the new board follow at once, whoever
    // changed N (opening a plan, the import, a new lottery).
    FormPaint();
    resultsModel->endTableChange();
}

// ---------------------------------------------------------------- the results table

void TForm1::Button9Click()
{
    CurrentPlanName = kNoNamePlan;
    setTitle();
    ResultsChanged = false;
    resultsModel->changeTable([](ResultsTable &t) { t.clearCells(); });
    PlanFileRows = 0;
    PlanSourcePath.clear();
    setResultsCurrentCell(1, 1);
    SelectLoto(CurrentPlanName);
}

void TForm1::Button10Click()
{
    ResultsChanged = true;
    const AddFromBoard added = resultsModel->changeTable(
        [&](ResultsTable &t) { return addFromBoard(t, selectedBoardTexts(boardState, N()), K()); });
    setResultsCurrentCell(resultsCurrentColumn(), added.currentRow);
}

void TForm1::CheckBox1Click()
{
    StringGrid2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (CheckBox1->isChecked()) {
        StringGrid2->setSelectionBehavior(QAbstractItemView::SelectItems);
        StringGrid2->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed);
    } else {
        // Whole-row selection leaves no cell to edit.
        StringGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
        StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

void TForm1::FormShow()
{
    int n = 0;
    for (int r = 0; r < results.rowCount(); ++r)
        n += results.isCellEmpty(0, r) ? 0 : 1;
    setResultsCurrentCell(resultsCurrentColumn(), n < results.rowCount() ? n : results.rowCount() - 1);
}

// ---------------------------------------------------------------- plan files

QString TForm1::planHeaderFailureText(const PlanHeader &header, const QString &fileName) const
{
    switch (header.error) {
    case PlanHeader::None:
        return {};
    case PlanHeader::NoLines:
        return lngOr(kLinePlanEmpty, planHeaderErrorText(header, QStringLiteral("%1"))).arg(fileName);
    case PlanHeader::NotAnInteger:
        return lngOr(kLinePlanBadNumber, QStringLiteral("Plan file \"%1\": line %2 (\"%3\") is not a whole number"))
            .arg(fileName)
            .arg(header.badLine + 1)
            .arg(fromCp1251(header.badText.left(40)));
    }
    return planHeaderErrorText(header, fileName);
}

TForm1::PlanRead TForm1::readPlanInto(const QString &path, bool keepTwoCharsPerCell, int *currentRow,
                                      const QString &whatNext, QString *message)
{
    const QString fileName = QFileInfo(path).fileName();
    auto tell = [&](const QString &text) {
        if (message)
            *message = text;
        else
            report(text);
    };
    auto failed = [&](const QString &text) {
        tell(whatNext.isEmpty() ? text : text + QStringLiteral("\r\n") + whatNext);
        PlanBuffer = PlanBytes();
        return PlanRead::Failed;
    };
    PlanLoad load = loadPlanFile(path);
    if (load.tooLarge)
        return failed(lngOr(kLinePlanTooLarge,
                            QStringLiteral("The plan file \"%1\" is larger than %2 MiB and was not loaded. It will "
                                           "not be overwritten at exit."))
                          .arg(fileName)
                          .arg(kMaxPlanBytes / (1024 * 1024)));
    if (!load.ok())
        return failed(fileFailureText(load.failure));
    PlanBuffer = std::move(load.bytes);
    const QByteArrayView bytes(PlanBuffer.data(), static_cast<qsizetype>(PlanBuffer.size()));
    const PlanHeader header = readPlanHeader(bytes);
    if (header.error != PlanHeader::None)
        return failed(planHeaderFailureText(header, fileName));
    PlanFill fill;
    {
        // A caller whose change of the table is open shows the busy cursor itself, over its whole change.
        const BusyCursor busy(PlanBuffer.size() > kBusyPlanBytes && !resultsModel->isChangingTable(), this);
        // The new K and N clear the table and the file fills it: one change, so the view rebuilds once.
        const ResultsModel::TableChange change(*resultsModel);
        const int k = std::clamp(header.k, SpinEdit1->minimum(), SpinEdit1->maximum());
        SpinEdit1->setValue(k);
        SpinEdit2->setValue(std::clamp(header.n, SpinEdit2->minimum(), SpinEdit2->maximum()));
        // With the old N still in place a larger K was lowered below it; now that N is the file's, K can be.
        SpinEdit1->setValue(k);
        Button1Click();
        fill = resultsModel->changeTable(
            [&](ResultsTable &t) { return fillTableFromPlan(t, bytes, keepTwoCharsPerCell); });
    }
    PlanBuffer = PlanBytes(); // gives the memory back at once (assigning {} would keep it)
    PlanFileRows = fill.fileRows;
    PlanSourcePath = QFileInfo(path).absoluteFilePath();
    *currentRow = fill.currentRow;
    PlanMisfit misfit = checkPlanDefinition(header);
    if (!misfit)
        misfit = fill.misfit;
    if (misfit) {
        tell(planMisfitText(*this, misfit, fileName, results.columnCount()));
        return PlanRead::NotKept;
    }
    return PlanRead::Loaded;
}

bool TForm1::loadPlanAtStartup()
{
    setTitle();
    const QByteArray name = CurrentPlanName;
    int row = 1;
    const QString whatNext =
        lngOr(kLinePlanStartsEmpty, QStringLiteral("The results table starts empty. The file \"%1\" is left as it "
                                                   "is and will be loaded at the next start once it is in order."))
            .arg(fromCp1251(name));
    const PlanRead read = readPlanInto(fromCp1251(name), true, &row, whatNext);
    if (read == PlanRead::Failed) {
        // The table never came from this file: it must not be overwritten in this run.
        PlanWriteBlocked.insert(name);
        return false;
    }
    // A file with parts the table cannot keep is loaded, but writing it back would lose them.
    if (read == PlanRead::NotKept)
        PlanWriteBlocked.insert(name);
    SelectLoto(CurrentPlanName);
    setResultsCurrentCell(resultsCurrentColumn(), row);
    return true;
}

void TForm1::Button11oClick()
{
    if (!confirmDiscardResults())
        return;
    const QString path = interaction_->chooseOpenFile(programFolder(), kPlanFilter, kPlanSuffix);
    if (path.isEmpty())
        return;
    const QByteArray name = planNameForPath(path);
    if (name.isEmpty())
        return;
    if (!keepTicketsBeforePlanChange())
        return;
    // Another plan: the steps of this one do not apply to it.
    undoHistory->startAgain();
    int row = 1;
    PlanRead read;
    QString message;
    {
        // Clearing and reading are one change of the table, under the busy cursor until the view has the
        // new table; what the reading has to say comes after it.
        const BusyCursor busy(QFileInfo(path).size() > qint64(kBusyPlanBytes), this);
        const ResultsModel::TableChange change(*resultsModel);
        Button9Click();
        CurrentPlanName = name;
        setTitle();
        read = readPlanInto(path, false, &row, QString(), &message);
    }
    if (!message.isEmpty())
        interaction_->showMessage(message);
    if (read == PlanRead::Failed) {
        PlanWriteBlocked.insert(name);
        PlanSourcePath.clear();
        // Without its plan the list's lottery is unknown: it starts empty and its file is kept as it is.
        Tickets->startNew(K(), N());
        const QString tickets = QFileInfo(ticketsPathForPlan(path)).absoluteFilePath();
        if (QFileInfo::exists(tickets))
            Tickets->blocked.insert(tickets);
        emit ticketsChanged();
        return;
    }
    if (read == PlanRead::NotKept)
        PlanWriteBlocked.insert(name);
    else
        PlanWriteBlocked.remove(name);
    PlanWritable = true;
    setResultsCurrentCell(results.columnCount() - 1, row);
    CurrentPlanName = name;
    setTitle();
    SelectLoto(CurrentPlanName);
    readTicketsOfPlan();
}

FileWrite TForm1::writePlan(const QString &path)
{
    const int rows = planRowsToWrite(results, PlanFileRows);
    const FileWrite w = writeFileAtomic(path, composePlan(results, N(), rows));
    if (w.ok)
        PlanFileRows = rows;
    return w;
}

void TForm1::Button12oClick()
{
    saveResultsAs();
}

bool TForm1::saveResultsAs()
{
    const QString path =
        interaction_->chooseSaveFile(programFolder(), fromCp1251(CurrentPlanName), kPlanFilter, kPlanSuffix);
    if (path.isEmpty())
        return false;
    const QFileInfo target(path);
    const bool inProgramFolder = inWorkingFolder(target);
    const QByteArray name = planNameForPath(path);
    if (name.isEmpty())
        return false;
    if (PlanWriteBlocked.contains(name)) {
        interaction_->showMessage(lngOr(kLinePlanNotOverwritten,
                                        QStringLiteral("The plan file \"%1\" could not be loaded in this session, so "
                                                       "it is not overwritten. Choose another name."))
                                      .arg(fromCp1251(name)));
        return false;
    }
    // The next start would take a plan of that name for the first-run marker and delete it.
    if (inProgramFolder && target.fileName() == kFirstRunMarker) {
        interaction_->showMessage(lngOr(kLineMarkerNameTaken,
                                        QStringLiteral("In the program folder the name \"1.pln\" marks a first start: "
                                                       "such a file is deleted at the next start. Choose another name.")));
        return false;
    }
    if (!saveTableTo(path))
        return false;
    CurrentPlanName = name;
    setTitle();
    return true;
}

bool TForm1::saveTableTo(const QString &path)
{
    const FileWrite w = writePlan(path);
    if (!w.ok) {
        interaction_->showMessage(fileFailureText(w.failure));
        return false;
    }
    ResultsChanged = false;
    undoHistory->tableSaved();
    PlanWritable = true;
    PlanSourcePath = QFileInfo(path).absoluteFilePath();
    ticketsFollowSave(path);
    return true;
}

QByteArray TForm1::planNameForPath(const QString &path)
{
    const QFileInfo file(path);
    const QString name = inWorkingFolder(file) ? file.fileName() : file.absoluteFilePath();
    const qsizetype bad = firstCharacterNotInCp1251(name);
    if (bad < 0)
        return toCp1251(name);
    interaction_->showMessage(
        lngOr(kLineNameNotInCodePage,
              QStringLiteral("\"%1\": the character \"%2\" cannot be kept in the program's files, which are written "
                             "in Windows-1251. Choose a name and a folder without it."))
            .arg(name, name.mid(bad, name[bad].isHighSurrogate() ? 2 : 1)));
    return {};
}

QString TForm1::currentPlanPath() const
{
    return fromCp1251(CurrentPlanName); // a bare name is found in the program folder
}

int TForm1::drawsNotInTable(const QString &path) const
{
    if (!PlanSourcePath.isEmpty() && sameFile(path, PlanSourcePath))
        return 0;
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink())
        return 0;
    if (!file.isFile())
        return 0; // no plan: writing there fails and says why
    const PlanLoad load = loadPlanFile(path);
    if (!load.ok())
        return -1; // what it holds is unknown: it is not written over either
    return planDrawCount(QByteArrayView(load.bytes.data(), static_cast<qsizetype>(load.bytes.size())));
}

QString TForm1::drawsNotInTableText(int line, const QString &path, int draws) const
{
    const QString fallback =
        line == kLineForeignDrawsAtClose
            ? QStringLiteral("The file \"%1\" holds %2 draws that are not in the results table, so the table is not "
                             "written over them. Save the table under another name?")
            : QStringLiteral("The file \"%1\" holds %2 draws that are not in the results table, so the table is not "
                             "written over them. Choose another name for the table.");
    return lngOr(line, fallback)
        .arg(QDir::toNativeSeparators(path), draws < 0 ? QStringLiteral("?") : QString::number(draws));
}

bool TForm1::saveResultsToCurrentPlan()
{
    if (planProtected())
        return saveResultsAs();
    const QString target = currentPlanPath();
    if (const int draws = drawsNotInTable(target)) {
        interaction_->showMessage(drawsNotInTableText(kLineForeignDrawsOnSave, target, draws));
        return saveResultsAs();
    }
    return saveTableTo(target);
}

QString TForm1::protectedPlanQuestion() const
{
    return lngOr(kLineSaveProtectedAs, QStringLiteral("The file \"%1\" was not loaded, so the table's changes are not "
                                                      "written into it. Save the table under another name?"))
        .arg(fromCp1251(CurrentPlanName));
}

bool TForm1::confirmDiscardResults()
{
    if (!ResultsChanged)
        return true;
    const QString question =
        planProtected()
            ? protectedPlanQuestion()
            : lngOr(kLineSaveChanges, QStringLiteral("The results table has changed. Save the changes to \"%1\"?"))
                  .arg(fromCp1251(CurrentPlanName));
    switch (interaction_->askSaveDiscardCancel(question, QStringLiteral("Quarnel"))) {
    case Interaction::Choice::Save:
        return saveResultsToCurrentPlan();
    case Interaction::Choice::Discard:
        return true;
    case Interaction::Choice::Cancel:
        break;
    }
    return false;
}

bool TForm1::writePlanAtClose()
{
    if (planProtected()) {
        // The file is never written over; work done on the table since is not dropped without a word.
        if (!ResultsChanged)
            return true;
        switch (interaction_->askSaveDiscardCancel(protectedPlanQuestion(), QStringLiteral("Quarnel"))) {
        case Interaction::Choice::Save:
            if (!saveResultsAs())
                return false;
            break; // the table now has a file of its own, written below like any other
        case Interaction::Choice::Discard:
            return true;
        case Interaction::Choice::Cancel:
            return false;
        }
    }
    if (!PlanWritable || CurrentPlanName.isEmpty())
        return true;
    const QString target = currentPlanPath();
    // Never replace draws the table did not come from (a new lottery over a full NoName.pln, say).
    if (const int draws = drawsNotInTable(target)) {
        if (!ResultsChanged)
            return true; // the table holds nothing of the user's: the file keeps its draws
        switch (interaction_->askSaveDiscardCancel(drawsNotInTableText(kLineForeignDrawsAtClose, target, draws),
                                                   QStringLiteral("Quarnel"))) {
        case Interaction::Choice::Save:
            return saveResultsAs();
        case Interaction::Choice::Discard:
            return true;
        case Interaction::Choice::Cancel:
            return false;
        }
    }
    const FileWrite w = writePlan(target);
    setTitle();
    if (!w.ok)
        return interaction_->askYesNo(fileFailureText(w.failure) + QStringLiteral("\r\n\r\n") +
                                          lngOr(kLineCloseAnyway, QStringLiteral("Close the program anyway?")),
                                      QStringLiteral("Quarnel"));
    return true;
}

// ---------------------------------------------------------------- preset link

void TForm1::SelectLoto(const QByteArray &name)
{
    Label4->setText(lngOr(kLineLotteries, QStringLiteral("Лотереи:")));
    if (const Preset *p = findPreset(name)) {
        Label4->show();
        Label18->show();
        Label18->setText(p->captionLine < 0 ? p->caption : lngOr(p->captionLine, p->caption));
        const QString hintName = p->hintNameLine < 0 ? p->hintName : lngOr(p->hintNameLine, p->hintName);
        Label18->setToolTip(lngOr(kLinePresetHint, QStringLiteral("Переход на сайт лотереи")) +
                            QStringLiteral(" \"") + hintName + QStringLiteral("\""));
        PresetLinkAddress = p->address;
    } else {
        Label4->hide();
        Label18->hide();
        Label18->setToolTip(QString());
        PresetLinkAddress.clear();
    }
}

void TForm1::Label18Click()
{
    if (!PresetLinkAddress.isEmpty())
        interaction_->openLink(QUrl(PresetLinkAddress));
}

// ---------------------------------------------------------------- New Lottery

void TForm1::takeLotteryDefinition(int k, int n)
{
    ticketsForLottery(k, n);
    resultsModel->changeTable([&](ResultsTable &) {
        SpinEdit1->setValue(k);
        SpinEdit2->setValue(n);
        SpinEdit1Change();
        SpinEdit2Change();
        SpinEdit1->setValue(k);
        SpinEdit2->setValue(n);
    });
    PlanWritable = true;
}

void TForm1::New1Click()
{
    createDialogs();
    if (!confirmDiscardResults())
        return;
    // A new lottery starts an empty ticket list; the list in use stays in its file.
    if (!Tickets->tickets.empty() &&
        !interaction_->askYesNo(
            lngOr(kLineTicketsNewLottery, QStringLiteral("A new lottery starts with an empty ticket list. The %1 "
                                                         "tickets of the list stay in the file \"%2\". Go on?"))
                .arg(Tickets->tickets.size())
                .arg(QDir::toNativeSeparators(Tickets->file.isEmpty() ? currentTicketsPath() : Tickets->file)),
            QStringLiteral("Quarnel")))
        return;
    if (!keepTicketsBeforePlanChange())
        return;
    OKBottomDlg2->FormShow();
    if (interaction_->execDialog(*OKBottomDlg2) == QDialog::Accepted) {
        Tickets->startNew(K(), N());
        emit ticketsChanged();
    }
    FormPaint();
}
