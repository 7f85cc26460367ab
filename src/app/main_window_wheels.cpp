// The main window's way into the wheel dialog (a View menu item and the tickets window's button): its tickets go into the ticket list.
#include "app/main_window.h"

#include "lang/language_lines.h"
#include "tickets/ticket_book.h"
#include "wheels/wheel_dialog.h"

#include <QAction>
#include <QMenu>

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
    // The wheel's tickets go into the ticket list, in place of its tickets or after them, as chosen.
    std::vector<Ticket> made;
    made.reserve(dialog.tickets().size());
    for (const std::vector<int> &t : dialog.tickets())
        made.emplace_back(t.begin(), t.end());
    if (dialog.replaceList() && !Tickets->tickets.empty()) {
        Tickets->tickets.clear();
        Tickets->changed = true;
    }
    Tickets->add(made);
    emit ticketsChanged();
    Tickets1Click();
}
