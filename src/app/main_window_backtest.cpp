// The main window's part in the backtest page of the history window: the tickets it plays beside the forecasts.
#include "app/main_window.h"

#include "backtest/backtest_page_widget.h"
#include "history/history_window.h"
#include "tickets/ticket_book.h"

void TForm1::connectBacktestPage()
{
    // The ticket list of the current plan, as it is when a run starts.
    HistoryWindow->Backtest->setTicketProvider([this] {
        std::vector<std::vector<int>> tickets;
        tickets.reserve(Tickets->tickets.size());
        for (const Ticket &t : Tickets->tickets)
            tickets.emplace_back(t.begin(), t.end());
        return tickets;
    });
}
