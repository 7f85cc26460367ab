// The line of selected numbers under the board: it always shows its whole text, in a smaller font when the
// text is long (20 numbers of 99, say).
#pragma once
#include <QLineEdit>

class NumbersLineWidget : public QLineEdit {
    Q_OBJECT
public:
    explicit NumbersLineWidget(QWidget *parent = nullptr);

    // The font shrinks to kNarrowingPixelSize, then its letters narrow to kNarrowestStretch per cent, then it
    // shrinks on to kSmallestPixelSize; a text still too long then shows from its start and scrolls.
    static constexpr int kNarrowingPixelSize = 12;
    static constexpr int kNarrowestStretch = 70;
    static constexpr int kSmallestPixelSize = 9;
    // The width, in pixels, the line has for its text.
    int textRoom() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();
    int fullPixelSize_ = 16; // the font's size as set on the line, used while the text fits
    bool fitting_ = false;
};
