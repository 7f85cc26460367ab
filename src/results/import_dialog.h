// The import dialog: past draws from a text file of one draw per line.
#pragma once
#include <QDialog>

class TForm1;

class TImportOKBottomDlg3 : public QDialog {
    Q_OBJECT
public:
    explicit TImportOKBottomDlg3(TForm1 &form);

private:
    TForm1 &form_;
};
