// The Options dialog: forecast algorithm, show-on-forecast box and the two exit settings.
#pragma once
#include <QDialog>

class TForm1;

class TOptions_OKBottomDlg3 : public QDialog {
    Q_OBJECT
public:
    explicit TOptions_OKBottomDlg3(TForm1 &form);

private:
    TForm1 &form_;
};
