// The main window's way into the import of a lottery's history file: the File menu item, the preview and
// the import of its draws.
#include "app/main_window.h"

#include "app/busy_cursor_qt.h"
#include "lang/language_lines.h"
#include "results/history_choices.h"
#include "results/history_import_dialog.h"
#include "results/history_recognition.h"
#include "results/results_model.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>

namespace {
// Files from this size take long enough to read and recognise to show a busy cursor.
constexpr qint64 kBusyDrawFileBytes = 8 << 20;
// Tables from this size take long enough to fill.
constexpr qsizetype kBusyDrawFileDraws = 200'000;

const QString kDrawFileFilter = QStringLiteral("*.csv *.txt;;all (*)");
const QString kDrawFileSuffix = QStringLiteral("csv");
} // namespace

void TForm1::connectDrawFileHandlers()
{
    // Right after File, Import.
    const QList<QAction *> items = N1->actions();
    const qsizetype at = items.indexOf(Import1);
    DrawFile1 = new QAction(QStringLiteral("Import a lottery's history file…"), N1);
    N1->insertAction(at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr, DrawFile1);
    connect(DrawFile1, &QAction::triggered, this, [this] { DrawFile1Click(); });
}

void TForm1::applyDrawFileTexts()
{
    DrawFile1->setText(lngOr(kLineDrawFileImport, QStringLiteral("Import a lottery's history file…")));
}

void TForm1::DrawFile1Click(bool discardAsked)
{
    createDialogs();
    const QString path =
        interaction_->chooseOpenFile(QCoreApplication::applicationDirPath(), kDrawFileFilter, kDrawFileSuffix);
    if (path.isEmpty())
        return;
    ImportLoad load;
    HistoryRecognition recognition;
    HistoryChoices choices = readHistoryChoices();
    bool savedChoice = false;
    {
        const BusyCursor busy(QFileInfo(path).size() >= kBusyDrawFileBytes, this);
        load = loadImportFile(path);
        if (load.ok) {
            recognition = recogniseHistory(load.lines);
            // The columns chosen before for this header, when they still give draws.
            if (const HistoryChoice *saved = choices.find(historyHeaderKey(recognition))) {
                HistoryOptions options;
                options.drawn = saved->drawn;
                HistoryRecognition again = recogniseHistory(load.lines, options);
                if (again.refusal == HistoryRecognition::Accepted) {
                    recognition = std::move(again);
                    savedChoice = true;
                }
            }
        }
    }
    if (!load.ok) {
        interaction_->showMessage(load.error);
        return;
    }
    if (recognition.refusal != HistoryRecognition::Accepted) {
        interaction_->showMessage(historyRefusalText(*this, path, recognition.refusal));
        return;
    }
    THistoryImportDialog dialog(*this, path, std::move(load.lines), std::move(recognition), std::move(choices),
                                savedChoice, discardAsked);
    if (interaction_->execDialog(dialog) != QDialog::Accepted)
        return;
    const HistoryRecognition &r = dialog.recognition();
    FileWrite remembered{true, {}, {}};
    if (dialog.rememberChoice()) {
        HistoryChoices updated = dialog.choices();
        updated.remember({historyHeaderKey(r), r.drawn});
        remembered = writeHistoryChoices(updated);
    }
    int currentRow;
    {
        // The new K and N clear the table and the draws fill it: one change, so the view rebuilds once.
        const BusyCursor busy(r.draws() >= kBusyDrawFileDraws, this);
        currentRow = resultsModel->changeTable([&](ResultsTable &t) {
            takeLotteryDefinition(dialog.k(), dialog.n());
            return fillTableFromHistory(t, r);
        });
    }
    // The imported draws are in no file yet: they are not dropped without a question.
    ResultsChanged = true;
    if (currentRow >= 1)
        setResultsCurrentCell(resultsCurrentColumn(), currentRow);
    FormPaint();
    if (!remembered.ok)
        interaction_->showMessage(fileFailureText(remembered.failure));
}
