// The wheel dialog's own small board: the numbers of the pool and the key numbers, toggled by mouse.
#pragma once
#include <QList>
#include <QWidget>

#include <array>
#include <cstdint>

class WheelBoardWidget : public QWidget {
    Q_OBJECT
public:
    enum Role : std::int8_t { Out = 0, Pool = 1, Key = 2 };

    explicit WheelBoardWidget(QWidget *parent = nullptr);

    // N, and the pool that the board starts with (no keys).
    void setBoard(int n, const QList<int> &pool);
    Role role(int number) const;
    QList<int> pool() const; // ascending, keys included
    QList<int> keys() const; // ascending
    int highestNumber() const { return n_; }
    // Where the number's cell is, for a click.
    QPoint cellCentre(int number) const;

    QSize sizeHint() const override { return {240, 240}; }
    QSize minimumSizeHint() const override { return {160, 160}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Left button: the number joins or leaves the pool; right button: it becomes a key (joining the pool)
    // or stops being one.
    void mousePressEvent(QMouseEvent *event) override;

private:
    int numberAt(const QPoint &pos) const;
    double cell() const;
    int n_ = 0;
    std::array<Role, 100> roles_{};
};
