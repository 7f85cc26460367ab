// The first-run dialog: the agreement text and the desktop shortcut box.
#pragma once
#include <QDialog>

class TForm1;

class TOKBottomDlg1 : public QDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg1(TForm1 &form);

private:
    TForm1 &form_;
};
