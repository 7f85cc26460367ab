// An event filter that turns a left click on a widget into a call.
#include "app/click_filter_qt.h"

#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace {
class ClickFilter : public QObject {
public:
    ClickFilter(QWidget *widget, std::function<void()> handler) : QObject(widget), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *me = static_cast<QMouseEvent *>(event);
            const auto *w = static_cast<QWidget *>(watched);
            if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint())) {
                // The handler may open a dialog; it runs once the click itself is over.
                QTimer::singleShot(0, this, handler_);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};
} // namespace

void onLeftClick(QWidget *widget, std::function<void()> handler)
{
    widget->installEventFilter(new ClickFilter(widget, std::move(handler)));
}
