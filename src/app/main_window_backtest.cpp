// The main window's part in the backtest page of the history window: the tickets it plays beside the forecasts.
#include "app/main_window.h"

#include "backtest/backtest_page_widget.h"
#include "history/history_window.h"

void TForm1::connectBacktestPage()
{
    // No ticket list yet: the page shows the tickets strategy as having nothing to test.
    HistoryWindow->Backtest->setTicketProvider([] { return std::vector<std::vector<int>>(); });
}
