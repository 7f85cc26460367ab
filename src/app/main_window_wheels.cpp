// The main window's way into the wheel dialog: a View menu item and the function the ticket list calls.
#include "app/main_window.h"

#include "lang/language_lines.h"
#include "wheels/wheel_dialog.h"

#include <QAction>
#include <QMenu>
#include <QMetaMethod>

void TForm1::connectWheelHandlers()
{
    Wheel1 = View1->addAction(QStringLiteral("Wheel…"));
    connect(Wheel1, &QAction::triggered, this, [this] { openWheelDialog(this); });
}

void TForm1::applyWheelTexts()
{
    Wheel1->setText(lngOr(kLineWheelMenu, QStringLiteral("Wheel…")));
}

void TForm1::openWheelDialog(QWidget *parent)
{
    createDialogs();
    QList<int> pool;
    const BoardLayout l = boardLayout();
    for (int v = 1; v <= l.n && v <= 99; ++v)
        if (boardState((v - 1) % l.size, (v - 1) / l.size) == Selected)
            pool.append(v);
    TWheelDialog dialog(*this, K(), N(), pool);
    if (parent && parent != this)
        dialog.setParent(parent, dialog.windowFlags());
    if (interaction_->execDialog(dialog) != QDialog::Accepted || dialog.tickets().empty())
        return;
    if (isSignalConnected(QMetaMethod::fromSignal(&TForm1::wheelTicketsMade)))
        emit wheelTicketsMade(dialog.tickets(), dialog.replaceList());
    else // no ticket list listens yet: say what was made
        showMessageLater(lngOr(kLineWheelMade, QStringLiteral("Tickets made: %1")).arg(dialog.tickets().size()));
}
