// A small copy of the board that shows one past draw over the user's marks, without touching the real board.
#pragma once
#include <QList>
#include <QWidget>

#include <array>
#include <cstdint>

class MiniBoardWidget : public QWidget {
    Q_OBJECT
public:
    explicit MiniBoardWidget(QWidget *parent = nullptr);

    // N and the board's marks by number (index 1..99: Selected, Eliminated, anything else neutral).
    void setBoard(int n, const std::array<std::int8_t, 100> &marks);
    // The numbers of the draw shown; empty shows the marks alone.
    void setDraw(const QList<int> &numbers);
    const QList<int> &draw() const { return draw_; }
    int highestNumber() const { return n_; }

    QSize sizeHint() const override { return {200, 200}; }
    QSize minimumSizeHint() const override { return {120, 120}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int n_ = 0;
    std::array<std::int8_t, 100> marks_{};
    QList<int> draw_;
};
