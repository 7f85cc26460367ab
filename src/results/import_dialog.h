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
    QPushButton *Button2 = nullptr; // leads to the import of a lottery's history file as downloaded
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
    // The status text of a failed test: the test, the line (from 1) and what is wrong there.
    QString failureText(const ImportCheck &check, int n) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void takeMainWindowDefinition();
    // Runs the tests on the loaded lines when a file is loaded and the settings differ from those it
    // was last tested with (or always, when forced); sets OK and the status.
    void testLoadedLines(bool force);

    struct Settings {
        int k = 0, n = 0;
        QByteArray separator;
        bool withDrawNumbers = false, fixedWidth = false;
        friend bool operator==(const Settings &, const Settings &) = default;
    };
    Settings currentSettings() const;

    TForm1 &form_;
    // The status texts of the three failed tests: symbols, lengths, count.
    QString StatusSymbols, StatusLengths, StatusCount;
    // Where a failed test was found: the texts of the status.
    QString StatusAtLine, StatusBadCharacter, StatusBadCharacterCode, StatusEmptyLine, StatusEmptyField,
        StatusNotANumber, StatusRepeated;
    QString loadedPath_;       // the file the lines came from; empty while none is loaded
    Settings testedWith_;      // the settings of the last test run on the loaded lines
};
