// The main window's way into the draw history window and the balance filters dialog.
#include "app/main_window.h"

#include "generate/balance_filters_dialog.h"
#include "history/history_window.h"
#include "lang/language_lines.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

void TForm1::connectHistoryHandlers()
{
    View1->addSeparator();
    History1 = View1->addAction(QStringLiteral("Draw history"));
    connect(History1, &QAction::triggered, this, [this] { History1Click(); });

    // The Statistics tab's bottom row shares its width between the forecast and the history.
    Button14->setGeometry(100, 330, 84, 26);
    Button15 = new QPushButton(QStringLiteral("History"), TabSheet3);
    Button15->setGeometry(187, 330, 84, 26);
    connect(Button15, &QPushButton::clicked, this, [this] { History1Click(); });

    // The Accidentally tab is full: the filters button takes the free right side of the clear-mode frame,
    // beside the three shorter captions (the fourth runs under it).
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3})
        r->resize(160, r->height());
    Button16 = new QPushButton(QStringLiteral("Filters…"), GroupBox2);
    Button16->setGeometry(168, 42, 88, 28);
    connect(Button16, &QPushButton::clicked, this, [this] { Button16Click(); });
}

void TForm1::applyHistoryTexts()
{
    History1->setText(lngOr(kLineHistoryTitle, QStringLiteral("Draw history")));
    Button15->setText(lngOr(kLineHistoryOpen, QStringLiteral("History")));
    Button16->setText(lngOr(kLineBalanceFiltersButton, QStringLiteral("Filters…")));
    Button16->setToolTip(lngOr(kLineBalanceFiltersTitle, QStringLiteral("Filters for \"Generate all\"")));
}

void TForm1::History1Click()
{
    if (!HistoryWindow) {
        HistoryWindow = new THistoryWindow(*this);
        connectBacktestPage();
    }
    HistoryWindow->show();
    HistoryWindow->raise();
    HistoryWindow->activateWindow();
}

void TForm1::Button16Click()
{
    TBalanceFiltersDialog dialog(*this);
    dialog.setFilters(balanceFilters, K(), N());
    if (interaction_->execDialog(dialog) != QDialog::Accepted)
        return;
    balanceFilters = dialog.filters();
    // A bold caption tells that "Generate all" is filtered.
    QFont f = Button16->font();
    f.setBold(balanceFilters.anyOn());
    Button16->setFont(f);
}
