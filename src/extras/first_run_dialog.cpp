// The first-run dialog: the agreement text and the desktop shortcut box.
#include "extras/first_run_dialog.h"

#include "app/cp1251.h"
#include "app/line_buffer.h"
#include "app/main_window.h"
#include "lang/language_lines.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
// The agreement is a page or two; anything far larger is not the file we ship.
constexpr qint64 kAgreementSizeLimit = 1024 * 1024;
// Caption bar and borders of a usual window frame, for when the desktop has not framed the dialog yet.
constexpr int kFrameAllowance = 30;

QString textOr(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}
} // namespace

TOKBottomDlg1::TOKBottomDlg1(TForm1 &form) : QDialog(&form), form_(form)
{
    // No title-bar buttons: the dialog closes only through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(512, 411);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 497, 337);
    Memo1 = new QPlainTextEdit(Bevel1);
    Memo1->setGeometry(8, 8, 481, 321);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = Memo1->palette();
    // The agreement on grey, in black whatever the desktop's theme, so that the two always contrast.
    pal.setColor(QPalette::Base, QColor(192, 192, 192));
    pal.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(pal);

    CheckBox1 = new QCheckBox(QStringLiteral("Create shorcut an desctop"), this);
    CheckBox1->setGeometry(8, 352, 497, 20);
    CheckBox1->setChecked(true);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(338, 378, 80, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setGeometry(425, 378, 80, 25);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });

    applyLanguage();
    connect(&form_, &TForm1::languageChanged, this, [this] { applyLanguage(); });
}

void TOKBottomDlg1::applyLanguage()
{
    setWindowTitle(textOr(form_.lng(kLineWelcomeTitle), QStringLiteral("Quarnel")));
    OKBtn->setText(textOr(form_.lng(kLineWelcomeOk), OKBtn->text()));
    CancelBtn->setText(textOr(form_.lng(kLineWelcomeCancel), CancelBtn->text()));
    CheckBox1->setText(textOr(form_.lng(kLineCreateShortcut), CheckBox1->text()));
    loadAgreement();
}

void TOKBottomDlg1::loadAgreement()
{
    Memo1->clear();
    AgreementProblem.clear();
    // The agreement in the interface's language.
    const QString agreementFile = shippedLanguage(form_.LanguageFileName).agreementFile;
    const LineFileRead r = readLineFile(agreementFile, kAgreementSizeLimit);
    if (!r.ok) {
        AgreementProblem = r.failure.why == FileFailure::TooLarge
                               ? form_
                                     .lngOr(kLineFileTooLargeToShow,
                                            QStringLiteral("The file \"%1\" is too large to show (%2 bytes)."))
                                     .arg(agreementFile)
                                     .arg(QFileInfo(agreementFile).size())
                               : form_.fileFailureText(r.failure);
        // Not from inside the constructor or the language switch: once they are over, or before the
        // dialog shows, whichever comes first.
        QTimer::singleShot(0, this, [this] { showAgreementProblem(); });
        return;
    }
    QStringList lines;
    lines.reserve(r.lines.size());
    for (const QByteArray &l : r.lines)
        lines.append(fromCp1251(l));
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TOKBottomDlg1::showAgreementProblem()
{
    const QString text = std::exchange(AgreementProblem, QString());
    if (!text.isEmpty())
        form_.interaction()->showMessage(text);
}

void TOKBottomDlg1::OKBtnClick()
{
    accept();
}

void TOKBottomDlg1::CancelBtnClick()
{
    // What declining means is the caller's: the first start ends at once, Help's viewer closes normally.
    reject();
}

void TOKBottomDlg1::showAgreementOnly()
{
    CheckBox1->hide();
    // The text grows into the room the box leaves: the dialog's outer height less 100 pixels, which stay
    // for the caption bar, the margins and the buttons.
    const int outer = std::max(frameGeometry().height(), height() + kFrameAllowance);
    // A tall foreign caption bar must not push the text over the buttons.
    const int memoHeight = std::min(outer - 100, OKBtn->y() - 8 - Bevel1->y() - 15);
    Memo1->resize(Memo1->width(), memoHeight);
    Bevel1->resize(Bevel1->width(), memoHeight + 15);
    CheckBox1->setChecked(false);
}

void TOKBottomDlg1::keyPressEvent(QKeyEvent *event)
{
    // Esc is the Cancel button, with all it means.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelBtn->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TOKBottomDlg1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}
