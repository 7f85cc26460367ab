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

    QTabWidget *PageControl1 = nullptr;
    // "General" page
    QWidget *TabSheet1 = nullptr;
    QCheckBox *CheckBox2 = nullptr; // save settings on exit
    QCheckBox *CheckBox3 = nullptr; // save select/unselect on exit: the main window's N16
    // "Statistics" page
    QWidget *TabSheet4 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QRadioButton *RadioButton4 = nullptr; // Autor
    QRadioButton *RadioButton1 = nullptr; // More
    QRadioButton *RadioButton2 = nullptr; // Less
    QRadioButton *RadioButton3 = nullptr; // Middle
    QCheckBox *CheckBox1 = nullptr;       // show on pressing the forecast button
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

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
