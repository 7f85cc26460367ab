// A busy cursor for the steps that can take a moment (large plans and imports), restored when it ends.
#pragma once
#include <QGuiApplication>
#include <QWidget>

class BusyCursor {
public:
    // Only when `on`; the window, when given, is painted first, so that what a file dialog covered does
    // not stay unpainted while the program works.
    explicit BusyCursor(bool on, QWidget *window = nullptr) : on_(on)
    {
        if (!on_)
            return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        if (window && window->isVisible())
            window->repaint();
    }
    ~BusyCursor()
    {
        if (on_)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool on_;
};
