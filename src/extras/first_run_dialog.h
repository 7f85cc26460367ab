// The first-run dialog: the agreement text and the desktop shortcut box.
#pragma once
#include <QDialog>

class QCheckBox;
class QFrame;
class QPlainTextEdit;
class QPushButton;
class TForm1;


class TOKBottomDlg1 : public QDialog {
    Q_OBJECT
public:
    // Takes the captions from the language lines and loads the agreement text.
    explicit TOKBottomDlg1(TForm1 &form);

    QFrame *Bevel1 = nullptr;        // the frame around the agreement
    QPlainTextEdit *Memo1 = nullptr; // the agreement, read-only
    QCheckBox *CheckBox1 = nullptr;  // "Create a shortcut on the desktop" (first start only)
    QPushButton *OKBtn = nullptr;    // accepts the agreement
    QPushButton *CancelBtn = nullptr; // declines it, which ends the program

    void OKBtnClick();
    void CancelBtnClick(); // the user declines: the program ends
    // Hides and unticks the shortcut box and lets the text take its place.
    void showAgreementOnly();
    // Says what kept the agreement from loading, once: the dialog's creation leaves it for later.
    void showAgreementProblem();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void loadAgreement();
    void applyLanguage();

    TForm1 &form_;
    QString AgreementProblem; // what kept the agreement text from loading, until it is shown
};
