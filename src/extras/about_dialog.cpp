// The about box: product name, e-mail and home-page links.
#include "extras/about_dialog.h"

#include "app/click_filter_qt.h"
#include "app/colour_contrast_qt.h"
#include "app/main_window.h"
#include "app/translations_qt.h"
#include "app/toolbar_icons_qt.h"
#include "extras/links.h"
#include "lang/language_lines.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {
// Makes a label on parent with the given text, its font's pixel size changed, at a fixed position
// and size; the parent owns the label.
QLabel *textLabel(QWidget *parent, const QString &text, int pixelSize, int x, int y, int w, int h)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    l->setFont(f);
    l->setGeometry(x, y, w, h);
    return l;
}

// Underlines the label's text and gives it the pointing-hand cursor; its colour comes separately,
// from applyLinkColours.
void makeLink(QLabel *label)
{
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    label->setCursor(Qt::PointingHandCursor);
}
} // namespace

TAboutBox::TAboutBox(TForm1 &form) : QDialog(&form), form_(form)
{
    setFixedSize(297, 224);
    setWindowTitle(form_.lngOr(kLineAbout, QStringLiteral("About")));
    // The title and the OK text follow each language switch; the other texts are set once, in
    // English.
    connect(&form_, &TForm1::languageChanged, this,
            [this] {
                setWindowTitle(form_.lngOr(kLineAbout, QStringLiteral("About")));
                OKButton->setText(standardButtonText(QDialogButtonBox::Ok));
            });

    // Lowered outer and raised inner bevel.
    auto *panel = new QFrame(this);
    // The sunken outer frame holds the raised inner one a pixel in, and the icon, name and texts
    // sit on the inner frame.
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(8, 8, 281, 185);
    auto *inner = new QFrame(panel);
    inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    inner->setGeometry(1, 1, 279, 183);

    ProgramIcon = new QLabel(inner);
    ProgramIcon->setGeometry(8, 8, 70, 70);
    ProgramIcon->setScaledContents(true);

    ProductName = new QLabel(QStringLiteral("Quarnel v 1.4"), inner);
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setPixelSize(21);
    nameFont.setBold(true);
    ProductName->setFont(nameFont);
    ProductName->setGeometry(88, 24, 185, 30);

    Comments = textLabel(inner, QStringLiteral("The assistant for all Lottery"), 16, 8, 88, 263, 24);

    textLabel(inner, QStringLiteral("E-mail:"), 11, 8, 124, 70, 16);
    Label2 = textLabel(inner, Links::makerEmail, 11, 80, 124, 191, 16);
    textLabel(inner, QStringLiteral("Home page:"), 11, 8, 150, 70, 16);
    Label3 = textLabel(inner, Links::homePage, 11, 80, 150, 191, 16);
    makeLink(Label2);
    makeLink(Label3);
    // A left click on either link opens it through the main window's interaction.
    onLeftClick(Label2, [this] { Label2Click(); });
    onLeftClick(Label3, [this] { Label3Click(); });

    OKButton = new QPushButton(standardButtonText(QDialogButtonBox::Ok), this);
    OKButton->setGeometry(111, 196, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // Colours the links once here; changeEvent repeats it on each palette change.
    applyLinkColours();
}

void TAboutBox::applyLinkColours()
{
    for (QLabel *link : {Label2, Label3}) {
        QPalette pal = link->palette();
        // The colour comes from the dialog's palette; only the label's window-text colour changes.
        pal.setColor(QPalette::WindowText, linkColour(palette()));
        link->setPalette(pal);
    }
}

void TAboutBox::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // A new desktop theme: the links take its link colour, readable on its background.
    if (event->type() == QEvent::PaletteChange)
        applyLinkColours();
}

void TAboutBox::Label2Click()
{
    // Opens the mail link with a subject, not the plain address the label shows.
    form_.interaction()->openLink(QUrl(Links::makerMailtoWithSubject));
}

void TAboutBox::Label3Click()
{
    form_.interaction()->openLink(QUrl(Links::homePage));
}

void TAboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The icon is fetched on the first show only; later shows keep the pixmap already set.
    if (ProgramIcon->pixmap().isNull())
        ProgramIcon->setPixmap(programIcon().pixmap(70, 70));
    // Centred on the available area of the dialog's screen at each show, by the frame's size, so
    // the caption bar counts.
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}
