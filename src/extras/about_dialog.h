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

    QLabel *ProgramIcon = nullptr;   // the program's icon
    QLabel *ProductName = nullptr;   // the product name and version
    QLabel *Comments = nullptr;      // one line on what the program is
    QLabel *Label2 = nullptr; // the maker's e-mail address; a click writes a mail
    QLabel *Label3 = nullptr; // the maker's home page; a click opens it
    QPushButton *OKButton = nullptr; // closes the box

    void Label2Click();
    void Label3Click();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyLinkColours();
    TForm1 &form_;
};
