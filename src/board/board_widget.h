// The number board on screen: C x C cells with their numbers, the current cell (framed while the board
// has the keyboard focus), and the marks blended into the lower-right quarter of each marked cell.
#pragma once
#include "board/board_state.h"

#include <QImage>
#include <QList>
#include <QWidget>

class BoardWidget : public QWidget {
    Q_OBJECT
public:
    explicit BoardWidget(QWidget *parent = nullptr);

    // Grid shape: C columns and rows of w pixels, each followed by a 1-pixel line.
    void setGrid(int columns, int cellSize);
    int columnCount() const { return columns_; }
    int cellSize() const { return cell_; }
    void setCellText(int column, int row, const QByteArray &text);
    QByteArray cellText(int column, int row) const;

    int currentColumn() const { return currentColumn_; }
    int currentRow() const { return currentRow_; }
    void setCurrentCell(int column, int row);

    // The marks drawn over the cells; the table stays owned by the caller.
    void setMarks(const BoardState *state) { marks_ = state; }

    // The board as currently shown, marks included, drawn at `ratio` device pixels per pixel (the
    // image carries that ratio); without the current cell's frame when `withCurrentCell` is false. The
    // current cell is framed only while the board has the keyboard focus.
    QImage picture(qreal ratio = 1.0, bool withCurrentCell = true) const;
    // The colour of that frame: the palette's highlight, readable on the white cells.
    QColor focusFrameColour() const;

    // The board for paper, drawn into `square` as lines and text at the device's own resolution: every
    // cell with its four lines (so the board has its whole border), the numbers, the marks as strokes,
    // no current cell.
    void paintForPrint(QPainter &painter, const QRectF &square) const;

    // The two marks on white, `side` pixels square (the pictures are made for 50).
    static QImage selectedMarkPicture(int side = 50);   // green check mark
    static QImage eliminatedMarkPicture(int side = 50); // red no-entry sign
    // The same marks drawn into a box of any device.
    static void paintSelectedMark(QPainter &painter, const QRectF &box);
    static void paintEliminatedMark(QPainter &painter, const QRectF &box);

signals:
    void pressed(Qt::MouseButton button, int x, int y);
    void pointerMoved(int x, int y);
    void wheelTurned();
    void focusLeft(); // the focus went to another control of the window

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    // Arrow keys move the current cell; Space presses it as the left button does, Delete or X as the
    // right button does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPoint cellCentre(int column, int row) const;

    int columns_ = 0;
    int cell_ = 0;
    int currentColumn_ = 0;
    int currentRow_ = 0;
    QList<QByteArray> texts_; // column-major, columns_ x columns_
    const BoardState *marks_ = nullptr;
    // The mark pictures at the size last drawn; a larger pixel ratio asks for larger ones.
    mutable QImage selectedMark_;
    mutable QImage eliminatedMark_;
};
