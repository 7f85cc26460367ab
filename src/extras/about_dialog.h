// The about box: product name, e-mail and home-page links.
#pragma once
#include <QDialog>

class TForm1;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(TForm1 &form);

private:
    TForm1 &form_;
};
