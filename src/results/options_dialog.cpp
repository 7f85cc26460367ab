// The Options dialog: forecast algorithm, show-on-forecast box and the two exit settings.
#include "results/options_dialog.h"

#include "app/main_window.h"
#include "app/translations_qt.h"
#include "lang/language_lines.h"
#include "lang/menu_accelerators.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>

TOptions_OKBottomDlg3::TOptions_OKBottomDlg3(TForm1 &form) : QDialog(&form), form_(form)
{
    // The dialog has a fixed size and every child gets absolute geometry, so a new widget needs
    // coordinates that fit inside 391 by 268 and the tab area below.
    setFixedSize(391, 268);

    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(8, 8, 375, 218);

    TabSheet1 = new QWidget;
    // "General" is added first and so sits at tab index 0; FormCreate and the currentChanged
    // handler rely on "Statistics" being index 1.
    PageControl1->addTab(TabSheet1, QStringLiteral("General"));
    CheckBox2 = new QCheckBox(QStringLiteral("Save settings on exit"), TabSheet1);
    CheckBox2->setGeometry(16, 16, 340, 22);
    CheckBox2->setChecked(true);
    CheckBox3 = new QCheckBox(QStringLiteral("Save select/unselect on exit"), TabSheet1);
    CheckBox3->setGeometry(16, 44, 340, 22);
    CheckBox3->setChecked(true);

    TabSheet4 = new QWidget;
    PageControl1->addTab(TabSheet4, QStringLiteral("Statistics"));
    ScrollBox1 = new QScrollArea(TabSheet4);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setGeometry(0, 0, 367, 150);
    // The group box and the four radio buttons are all children of this inner widget, so the
    // buttons are not children of the frame.
    auto *box = new QWidget;
    box->setFixedSize(360, 146);
    ScrollBox1->setWidget(box);
    // The frame lies behind the buttons; the buttons share one parent, so exactly one is checked.
    RadioGroup1 = new QGroupBox(QStringLiteral("Algorithms of the prognosis"), box);
    RadioGroup1->setGeometry(8, 4, 344, 136);
    RadioButton4 = new QRadioButton(QStringLiteral("Autor"), box);
    RadioButton1 = new QRadioButton(QStringLiteral("More"), box);
    RadioButton2 = new QRadioButton(QStringLiteral("Less"), box);
    RadioButton3 = new QRadioButton(QStringLiteral("Middle"), box);
    // Rows are 26 pixels apart: Autor at 28, More at 54, Less at 80, Middle at 106. The last one
    // ends at 130, inside the frame, which runs from 4 to 140.
    int y = 28;
    for (QRadioButton *b : {RadioButton4, RadioButton1, RadioButton2, RadioButton3}) {
        b->setGeometry(24, y, 320, 24);
        y += 26;
    }
    // With Autor checked at start, algorithm() returns Autor until the user picks another button.
    RadioButton4->setChecked(true);
    // This box is a child of the page, not of the scroll area, and sits at 158, just below the
    // area's 150-pixel height.
    CheckBox1 = new QCheckBox(QStringLiteral("Show on press button \"Prognoz\""), TabSheet4);
    CheckBox1->setGeometry(16, 158, 345, 22);

    OKBtn = new QPushButton(this);
    OKBtn->setGeometry(112, 236, 75, 25);
    // As the default button, OK is pressed by Enter.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(this);
    CancelBtn->setGeometry(204, 236, 75, 25);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // toggled also fires when FormShow calls setChecked with a new value; the handler then writes
    // back the value N16 already holds.
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
    // Index 1 is the Statistics page.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // A page shown while the dialog is open; opening on the page is FormShow's part.
        if (index == 1 && showing_)
            TabSheet4Show();
    });

    // FormCreate needs every widget built first. It runs once here, while the widgets still hold
    // the English texts set above, and again on every languageChanged from the main window.
    FormCreate();
    connect(&form_, &TForm1::languageChanged, this, [this] { FormCreate(); });
}

void TOptions_OKBottomDlg3::FormCreate()
{
    // withoutAccelerator drops the accelerator mark that the menu text carries for the main menu.
    setWindowTitle(withoutAccelerator(form_.lngOr(kLineMenuOptions, QStringLiteral("Options"))));
    OKBtn->setText(standardButtonText(QDialogButtonBox::Ok));
    CancelBtn->setText(standardButtonText(QDialogButtonBox::Cancel));
    // The Statistics tab title is copied from the main window's tab 2, not looked up, so the two
    // always read the same.
    PageControl1->setTabText(1, form_.PageControl1->tabText(2));
    // Each lngOr call gets the widget's current text as its second argument; on the first call
    // that is the English text from the constructor.
    PageControl1->setTabText(0, form_.lngOr(kLineGeneral, PageControl1->tabText(0)));
    CheckBox2->setText(form_.lngOr(kLineSaveSettingsOnExit, CheckBox2->text()));
    CheckBox3->setText(form_.lngOr(kLineSaveMarksOnExit, CheckBox3->text()));
    RadioGroup1->setTitle(form_.lngOr(kLineForecastAlgorithms, RadioGroup1->title()));
    RadioButton1->setText(form_.lngOr(kLineAlgorithmMore, RadioButton1->text()));
    RadioButton2->setText(form_.lngOr(kLineAlgorithmLess, RadioButton2->text()));
    RadioButton3->setText(form_.lngOr(kLineAlgorithmMiddle, RadioButton3->text()));
    RadioButton4->setText(form_.lngOr(kLineAlgorithmAutor, RadioButton4->text()));
    // The label is the looked-up prefix plus the main window's forecast button text in double
    // quotes, so it follows whatever that button reads.
    CheckBox1->setText(form_.lngOr(kLineShowOnPress, QStringLiteral("Show on press button ")) + QLatin1Char('"') +
                       form_.Button14->text() + QLatin1Char('"'));
}

// The buttons share a parent, so at most one is checked. Less is also the result when none of the
// four is checked.
ForecastAlgorithm TOptions_OKBottomDlg3::algorithm() const
{
    if (RadioButton3->isChecked())
        return ForecastAlgorithm::Middle;
    if (RadioButton4->isChecked())
        return ForecastAlgorithm::Autor;
    if (RadioButton1->isChecked())
        return ForecastAlgorithm::More;
    return ForecastAlgorithm::Less;
}

void TOptions_OKBottomDlg3::FormShow()
{
    // The box shows the setting as it stands now; toggling it writes straight back.
    CheckBox3->setChecked(form_.N16->isChecked());
    // When the dialog opens on a page that is already current, no currentChanged is emitted, so
    // the page's handler is called here.
    if (PageControl1->currentIndex() == 1)
        TabSheet4Show();
}

int TOptions_OKBottomDlg3::showModal()
{
    FormShow();
    // The flag is set only after FormShow, so the tab handler stays idle during FormShow and
    // outside the modal showing.
    showing_ = true;
    const int result = form_.interaction()->execDialog(*this);
    showing_ = false;
    return result;
}

// Refreshes the statistics through the main window's Statistics1Click.
void TOptions_OKBottomDlg3::TabSheet4Show()
{
    form_.Statistics1Click();
}

void TOptions_OKBottomDlg3::keyPressEvent(QKeyEvent *event)
{
    // While the forecast asks for a choice (Cancel disabled), Esc does not close the dialog either.
    if (event->key() == Qt::Key_Escape && !CancelBtn->isEnabled()) {
        // The key is accepted so that it goes no further, to the parent or to the default
        // handling.
        event->accept();
        return;
    }
    // Other keys, and Esc while Cancel is enabled, get QDialog's own handling, where Esc rejects.
    QDialog::keyPressEvent(event);
}

void TOptions_OKBottomDlg3::CheckBox3Click()
{
    // Writes straight to the main window's setting; Cancel does not undo it.
    form_.N16->setChecked(CheckBox3->isChecked());
}
