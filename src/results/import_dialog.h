// The import dialog: past draws from a text file of one draw per line.
#pragma once
#include "results/import_file.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TForm1;

class TImportOKBottomDlg3 : public QDialog {
    Q_OBJECT
public:
    explicit TImportOKBottomDlg3(TForm1 &form);

    QFrame *Bevel1 = nullptr;
    QLabel *Label4 = nullptr;
    QSpinBox *SpinEdit1 = nullptr; // K
    QLabel *Label1 = nullptr;      // "from"
    QSpinBox *SpinEdit2 = nullptr; // N
    QLabel *Label3 = nullptr;
    QLineEdit *Edit1 = nullptr; // the separator
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;       // the separator in double quotes
    QCheckBox *CheckBox1 = nullptr; // each line starts with a draw number
    QCheckBox *CheckBox2 = nullptr; // numbers written with a fixed number of digits
    QPushButton *Button1 = nullptr; // file open
    QLabel *Label2 = nullptr;       // file status
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    ImportLines Memo1; // the lines of the chosen file, kept between showings

    void FormShow(); // run before every showing
    void SpinEdit1Change();
    void SpinEdit2Change();
    void Edit1Exit();
    void Button1Click();
    void OKBtnClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void takeMainWindowDefinition();

    TForm1 &form_;
    // The status texts of the three failed tests: symbols, lengths, count.
    QString StatusSymbols, StatusLengths, StatusCount;
};
