// The number board on screen: C x C cells with their numbers, the current cell, and the marks
// blended into the lower-right quarter of each marked cell.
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

    // The board as currently shown, marks included.
    QImage picture() const;

    static QImage selectedMarkPicture();   // green check mark, 50 x 50 on white
    static QImage eliminatedMarkPicture(); // red no-entry sign, 50 x 50 on white

signals:
    void pressed(Qt::MouseButton button, int x, int y);
    void pointerMoved(int x, int y);
    void wheelTurned();
    void focusLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int columns_ = 0;
    int cell_ = 0;
    int currentColumn_ = 0;
    int currentRow_ = 0;
    QList<QByteArray> texts_; // column-major, columns_ x columns_
    const BoardState *marks_ = nullptr;
    QImage selectedMark_;
    QImage eliminatedMark_;
};
