// The preview of a lottery's history file before its draws are imported: what was recognised, the
// columns of the drawn numbers (the user may pick others), K and N, and the lottery the draws go into.
#pragma once
#include "results/history_choices.h"
#include "results/history_recognition.h"
#include "results/import_file.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TForm1;

class THistoryImportDialog : public QDialog {
    Q_OBJECT
public:
    // Keeps the file's lines, so that another choice of columns reads them again. `savedChoice` tells that
    // the recognition took the columns saved for the file's header.
    THistoryImportDialog(TForm1 &form, const QString &path, ImportLines lines, HistoryRecognition recognition,
                         HistoryChoices choices, bool savedChoice, bool discardAsked);

    const HistoryRecognition &recognition() const { return recognition_; }
    // The lottery the draws go into.
    int k() const { return recognition_.k; }
    int n() const;
    bool rememberChoice() const;
    const HistoryChoices &choices() const { return choices_; }

    QLabel *FileLabel = nullptr;
    QLabel *PreviewCaption = nullptr;
    QTableWidget *Preview = nullptr; // the first and last lines, the drawn numbers' columns highlighted
    QLabel *DrawnLabel = nullptr;
    QLabel *LeftOutLabel = nullptr;
    QLabel *DrawsLabel = nullptr;
    QLabel *FaultLabel = nullptr; // lines that give no draw
    QLabel *KAndNLabel = nullptr;
    QLabel *OrderLabel = nullptr;
    QLabel *UncertainLabel = nullptr; // why the guess may be wrong; hidden when it is not
    QLabel *SavedChoiceLabel = nullptr;
    QLabel *ColumnsCaption = nullptr;
    QListWidget *Columns = nullptr; // one checkable item per column: the drawn numbers
    QCheckBox *Remember = nullptr;  // save the choice for the next file of this header
    QLabel *LotteryCaption = nullptr;
    QLabel *KLabel = nullptr;
    QLabel *FromLabel = nullptr;
    QSpinBox *NSpin = nullptr;
    QLabel *LotteryNote = nullptr; // the current lottery or the new one; the line above N
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    void ColumnsChanged(); // the ticked columns read the file again
    void NSpinChange();
    void OKBtnClick();

    // A column's name as the user reads it: its header, or "column 3"; a number of a field "…, number 2".
    QString columnTitle(const HistoryColumn &column) const;

private:
    void showRecognition();
    void fillPreview();
    void fillColumns();
    void writeLotteryNote();
    QString lotteryText(int k, int n) const;

    TForm1 &form_;
    ImportLines lines_;
    HistoryRecognition recognition_;
    HistoryChoices choices_;
    bool savedChoice_;
    bool discardAsked_;
    bool filling_ = false; // the column list is being filled: its changes are no choice of the user
};

// Why a file is no draw history, in the user's words: the reason alone, and the whole message.
QString historyRefusalReason(const TForm1 &form, HistoryRecognition::Refusal refusal);
QString historyRefusalText(const TForm1 &form, const QString &path, HistoryRecognition::Refusal refusal);
