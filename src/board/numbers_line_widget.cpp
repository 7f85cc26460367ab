// The line of selected numbers: the font shrinks until the whole text fits the line's width.
#include "board/numbers_line_widget.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

NumbersLineWidget::NumbersLineWidget(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { fit(); });
}

int NumbersLineWidget::textRoom() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // The line edit keeps a margin of two pixels at each side and a pixel for the caret.
    const QMargins margins = textMargins();
    return contents.width() - margins.left() - margins.right() - 5;
}

void NumbersLineWidget::fit()
{
    if (fitting_)
        return;
    fitting_ = true;
    QFont f = font();
    int size = fullPixelSize_;
    int stretch = QFont::Unstretched;
    const int room = textRoom();
    const auto width = [&] {
        f.setPixelSize(size);
        f.setStretch(stretch);
        return QFontMetrics(f).horizontalAdvance(text());
    };
    // Smaller down to a size still read at a glance, then narrower letters, then smaller again.
    while (size > kNarrowingPixelSize && width() > room)
        --size;
    if (width() > room)
        stretch = std::max(kNarrowestStretch, QFont::Unstretched * room / std::max(width(), 1));
    while (stretch > kNarrowestStretch && width() > room)
        --stretch;
    while (size > kSmallestPixelSize && width() > room)
        --size;
    const bool fits = width() <= room;
    if (f != font())
        setFont(f);
    fitting_ = false;
    // Too long even so: the start shows, as one reads it.
    if (!fits && !hasFocus())
        setCursorPosition(0);
}

void NumbersLineWidget::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    fit();
}

void NumbersLineWidget::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // A font set from outside is the size to use while the text fits.
    if (event->type() == QEvent::FontChange && !fitting_) {
        if (font().pixelSize() > 0)
            fullPixelSize_ = font().pixelSize();
        fit();
    }
}
