// The about box: product name, e-mail and home-page links.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class TForm1;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(TForm1 &form);

    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Comments = nullptr;
    QLabel *Label2 = nullptr; // the maker's e-mail address
    QLabel *Label3 = nullptr; // the maker's home page
    QPushButton *OKButton = nullptr;

    void Label2Click();
    void Label3Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TForm1 &form_;
};
