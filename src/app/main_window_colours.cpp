// The main window's own colours, chosen for the palette in use: at start and whenever the desktop's theme
// changes.
#include "app/main_window.h"

#include "app/colour_contrast_qt.h"
#include "app/toolbar_icons_qt.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

void TForm1::applyProgramColours()
{
    // The status counts in green, navy and maroon, the selected numbers in green, the links in the link
    // colour: each as readable on the window's background as the desktop's own texts.
    const QColor window = palette().color(QPalette::Window);
    setPanelText(Panel6, Panel6->text(), selectedColourOn(window));
    setPanelText(Panel7, Panel7->text(), readableOn(QColor(0, 0, 128), window));
    setPanelText(Panel8, Panel8->text(), readableOn(QColor(128, 0, 0), window));
    QPalette selected = Memo2->palette();
    selected.setColor(QPalette::Text, selectedColourOn(palette().color(QPalette::Base)));
    Memo2->setPalette(selected);
    for (QLabel *label : findChildren<QLabel *>()) {
        if (!label->property(kLinkProperty).toBool())
            continue;
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, linkColour(palette()));
        label->setPalette(pal);
    }
    for (QToolButton *button : findChildren<QToolButton *>()) {
        const QVariant picture = button->property(kPictureProperty);
        if (picture.isValid())
            button->setIcon(pictureIcon(static_cast<Picture>(picture.toInt()), window));
    }
}
