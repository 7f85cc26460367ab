// The "New Lottery" dialog.
#include "app/new_lottery_dialog.h"

#include "app/main_window.h"
#include "app/translations_qt.h"
#include "lang/language_lines.h"
#include "lang/menu_accelerators.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

TOKBottomDlg2::TOKBottomDlg2(TForm1 &form) : QDialog(&form), form_(form)
{
    setFixedSize(244, 103);
    auto *bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(8, 8, 228, 54);

    SpinEdit1 = new QSpinBox(bevel);
    SpinEdit1->setRange(1, 98);
    SpinEdit1->setValue(1);
    SpinEdit1->setGeometry(12, 14, 60, 26);
    Label1 = new QLabel(bevel);
    QFont f = Label1->font();
    f.setPixelSize(16);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(76, 14, 76, 26);
    SpinEdit2 = new QSpinBox(bevel);
    SpinEdit2->setRange(2, 99);
    SpinEdit2->setValue(10);
    SpinEdit2->setGeometry(156, 14, 60, 26);
    // A typed value counts once it is committed (Enter, leaving the box), so the rule keeping K below N
    // does not act on the first digit of a two-digit number.
    for (QSpinBox *s : {SpinEdit1, SpinEdit2}) {
        s->setKeyboardTracking(false);
        selectTextOnFocus(*s);
    }

    OKBtn = new QPushButton(this);
    OKBtn->setGeometry(43, 70, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(this);
    CancelBtn->setGeometry(126, 70, 75, 25);

    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { SpinEdit2Change(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    Label1->setText(form_.Label1);
    applyStandardTexts();
    SpinEdit1->setValue(form_.K());
    SpinEdit2->setValue(form_.N());
    connect(&form_, &TForm1::languageChanged, this, [this] {
        Label1->setText(form_.Label1);
        applyStandardTexts();
    });
}

void TOKBottomDlg2::applyStandardTexts()
{
    // Titled by the command that opens it; the buttons in the words of the desktop's own dialogs.
    setWindowTitle(withoutAccelerator(form_.lngOr(kLineNewLottery, QStringLiteral("New Lottery"))));
    OKBtn->setText(standardButtonText(QDialogButtonBox::Ok));
    CancelBtn->setText(standardButtonText(QDialogButtonBox::Cancel));
}

void TOKBottomDlg2::FormShow()
{
    SpinEdit1->setValue(form_.K());
    SpinEdit2->setValue(form_.N());
    // Every showing starts in K's box with its number selected, so that what is typed replaces it.
    SpinEdit1->setFocus();
    SpinEdit1->selectAll();
}

namespace {
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // After the focus change: a click that gave the focus would otherwise put the caret back.
            auto *box = static_cast<QAbstractSpinBox *>(watched);
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus())
                    box->selectAll();
            });
        }
        return false;
    }
};
} // namespace

void selectTextOnFocus(QAbstractSpinBox &box)
{
    box.installEventFilter(new SelectOnFocus(&box));
}

void keepKBelowN(QSpinBox &k, QSpinBox &n, bool kChanged)
{
    if (k.value() < n.value())
        return;
    if (kChanged)
        n.setValue(k.value() + 1);
    else
        k.setValue(n.value() - 1);
}

void TOKBottomDlg2::SpinEdit1Change()
{
    keepKBelowN(*SpinEdit1, *SpinEdit2, true);
}

void TOKBottomDlg2::SpinEdit2Change()
{
    keepKBelowN(*SpinEdit1, *SpinEdit2, false);
}

void TOKBottomDlg2::OKBtnClick()
{
    form_.takeLotteryDefinition(SpinEdit1->value(), SpinEdit2->value());
    accept();
}
