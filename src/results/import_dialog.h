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

    QFrame *Bevel1 = nullptr;      // the frame around the settings
    QLabel *Label4 = nullptr;      // heading "Import lottery results"
    QSpinBox *SpinEdit1 = nullptr; // K of the imported draws; a K at N raises N
    QLabel *Label1 = nullptr;      // "from"
    QSpinBox *SpinEdit2 = nullptr; // N of the imported draws; an N at K lowers K
    QLabel *Label3 = nullptr;      // caption "Enter the separator between numbers"
    QLineEdit *Edit1 = nullptr;    // the separator; leaving it empty is refused
    QLabel *Label5 = nullptr;      // caption "Separator="
    QLabel *Label6 = nullptr;       // the separator in double quotes
    QCheckBox *CheckBox1 = nullptr; // each line starts with a draw number
    QCheckBox *CheckBox2 = nullptr; // numbers written with a fixed number of digits: lines of one length
    QPushButton *Button1 = nullptr; // "Open file": chooses the file and tests its lines
    QPushButton *Button2 = nullptr; // leads to the import of a lottery's history file as downloaded
    QLabel *Label2 = nullptr;       // file status: no file, the file that passed, or its first fault
    QPushButton *OKBtn = nullptr;   // imports (enabled once the file passed): the table and K and N replaced
    QPushButton *CancelBtn = nullptr; // closes the dialog; nothing imported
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
    // The texts of the interface's language, taken at creation and at every switch of the language.
    void applyLanguage();
    // The file's status in the interface's language: no file, the file that passed, or its first fault.
    void showStatus();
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
    QString StatusNoFile;
    // The status texts of the three failed tests: symbols, lengths, count.
    QString StatusSymbols, StatusLengths, StatusCount;
    // Where a failed test was found: the texts of the status.
    QString StatusAtLine, StatusBadCharacter, StatusBadCharacterCode, StatusEmptyLine, StatusEmptyField,
        StatusNotANumber, StatusRepeated;
    QString loadedPath_;       // the file the lines came from; empty while none is loaded
    QString lastFolder_;       // the folder of the file chosen last, where the chooser starts next
    Settings testedWith_;      // the settings of the last test run on the loaded lines
    ImportCheck lastCheck_;    // what that test found
};
