// The "New Lottery" dialog: K and N for a new lottery with an empty results table.
#pragma once
#include <QDialog>

class QAbstractSpinBox;
class QLabel;
class QSpinBox;
class QPushButton;
class TForm1;

// The K and N spin edits of a dialog keep K below N: a K at or above N raises N to K + 1 (kChanged), an N
// at or below K lowers K to N - 1. The value set runs the other spin edit's handler, which finds nothing to do.
void keepKBelowN(QSpinBox &k, QSpinBox &n, bool kChanged);
// A number box that selects its text whenever it takes the focus (Tab, a click, its window coming back),
// so that a typed number replaces the one shown instead of joining it.
void selectTextOnFocus(QAbstractSpinBox &box);

class TOKBottomDlg2 : public QDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg2(TForm1 &form);

    QSpinBox *SpinEdit1 = nullptr; // K: the numbers drawn; a K at N raises N
    QSpinBox *SpinEdit2 = nullptr; // N: the highest number; an N at K lowers K
    QLabel *Label1 = nullptr;      // the word between them ("from")
    QPushButton *OKBtn = nullptr;  // takes K and N over: the board is laid out and the table starts empty
    QPushButton *CancelBtn = nullptr; // closes the dialog; nothing changes

    void FormShow(); // run before every showing: K and N of the main window, the focus in K's box
    void SpinEdit1Change();
    void SpinEdit2Change();
    void OKBtnClick();

private:
    void applyStandardTexts();
    TForm1 &form_;
};
