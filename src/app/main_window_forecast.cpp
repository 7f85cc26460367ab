// The main window's forecast, Options dialog and import.
#include "app/main_window.h"

#include "lang/language_lines.h"
#include "results/forecast.h"
#include "results/import_dialog.h"
#include "results/options_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

void TForm1::connectForecastHandlers()
{
    // The forecast runs through marksCommand under its own undo line, so its change of the marks
    // is one undo step, as the generators' changes are.
    connect(Button14, &QPushButton::clicked, this, marksCommand(kLineUndoForecast, &TForm1::Button14Click));
    connect(All1, &QAction::triggered, this, [this] { All1Click(); });
    connect(SpeedButton13, &QToolButton::clicked, this, [this] { All1Click(); });
    connect(General1, &QAction::triggered, this, [this] { General1Click(); });
    connect(Statistics2, &QAction::triggered, this, [this] { Statistics2Click(); });
    connect(Import1, &QAction::triggered, this, [this] { Import1Click(); });
}

void TForm1::Button14Click()
{
    createDialogs();
    TOptions_OKBottomDlg3 &options = *Options_OKBottomDlg3;
    // With CheckBox1 ticked, each forecast first opens the Options dialog on its Statistics page,
    // so the algorithm used below is the one just shown.
    if (options.CheckBox1->isChecked()) {
        // The dialog asks for the algorithm of this run: it can only be confirmed.
        options.CancelBtn->setEnabled(false);
        Statistics2Click();
        // Cancel comes back, so opening Options from the menu can still be cancelled.
        options.CancelBtn->setEnabled(true);
    }
    const ForecastResult r = forecast(results, K(), N(), options.algorithm());
    applyForecast(boardState, r, N());
    // The result can ask for the first clear mode, which accidentallyClearMode does not test, so
    // the generators then clear nothing.
    if (r.switchToNoClearAll)
        RadioButton1->setChecked(true);
    if (r.message == ForecastResult::TieWithEliminated)
        interaction_->showMessage(lng(kLineForecastTie1) + QStringLiteral("\r\n") + lng(kLineForecastTie2));
    else if (r.message == ForecastResult::TieNothingMarked)
        interaction_->showMessage(lng(kLineForecastIncomplete));
    FormPaint();
}

// The dialog opens on whichever page it last showed.
void TForm1::All1Click()
{
    createDialogs();
    Options_OKBottomDlg3->showModal();
    FormPaint();
}

void TForm1::General1Click()
{
    createDialogs();
    Options_OKBottomDlg3->PageControl1->setCurrentIndex(0);
    Options_OKBottomDlg3->showModal();
    FormPaint();
}

void TForm1::Statistics2Click()
{
    createDialogs();
    Options_OKBottomDlg3->PageControl1->setCurrentIndex(1);
    Options_OKBottomDlg3->showModal();
    FormPaint();
}

void TForm1::Import1Click()
{
    createDialogs();
    // A declined save question stops here, before the import dialog is shown.
    if (!confirmDiscardResults())
        return;
    ImportOKBottomDlg3->FormShow();
    interaction_->execDialog(*ImportOKBottomDlg3);
    // The import may have cleared the marks or changed K: the counts follow.
    FormPaint();
}

bool TForm1::saveSettingsOnExit() const
{
    // "Save settings on exit" off: the close leaves main.ini as it is.
    return Options_OKBottomDlg3 == nullptr || Options_OKBottomDlg3->CheckBox2->isChecked();
}
