// The Options dialog: forecast algorithm, show-on-forecast box and the two exit settings.
#pragma once
#include "results/forecast.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QWidget;
class TForm1;

class TOptions_OKBottomDlg3 : public QDialog {
    Q_OBJECT
public:
    explicit TOptions_OKBottomDlg3(TForm1 &form);

    QTabWidget *PageControl1 = nullptr; // the two pages; the page shown last is shown again
    // "General" page
    QWidget *TabSheet1 = nullptr;
    QCheckBox *CheckBox2 = nullptr; // save settings on exit: off, the close leaves main.ini as it is
    QCheckBox *CheckBox3 = nullptr; // save the marks on exit: the main window's N16
    // "Statistics" page
    QWidget *TabSheet4 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;    // holds the method's frame and buttons
    QGroupBox *RadioGroup1 = nullptr;     // "Forecast method" frame behind the four buttons
    QRadioButton *RadioButton4 = nullptr; // Autor (on at start): K numbers at even steps, one below Middle
    QRadioButton *RadioButton1 = nullptr; // More: the K least frequent numbers
    QRadioButton *RadioButton2 = nullptr; // Less: the K most frequent numbers
    QRadioButton *RadioButton3 = nullptr; // Middle: K numbers at even steps through the ranking
    QCheckBox *CheckBox1 = nullptr;       // the dialog opens on every press of the forecast button
    QPushButton *OKBtn = nullptr;         // closes the dialog; the choices stand as set
    QPushButton *CancelBtn = nullptr;     // closes the dialog (disabled while the forecast asks)

    // The algorithm of the checked radio button, tested in the order Middle, Autor, More, Less.
    ForecastAlgorithm algorithm() const;

    // Runs before every showing: takes the save-marks setting from the main window, and runs the
    // Statistics page's show handler when the dialog opens on that page.
    void FormShow();
    // Shows the dialog modally through the window's interaction seam; returns the dialog's result.
    int showModal();
    void TabSheet4Show();
    void CheckBox3Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();

    TForm1 &form_;
    bool showing_ = false; // between FormShow and the end of the modal showing
};
