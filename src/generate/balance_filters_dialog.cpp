// The balance filters dialog: check boxes with linked lowest/highest spin boxes.
#include "generate/balance_filters_dialog.h"

#include "app/main_window.h"
#include "lang/language_lines.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The lowest never passes the highest: moving one past the other moves the other along.
void link(const TBalanceFiltersDialog::Row &row)
{
    // Raising the lowest above the highest raises the highest to match; the connection is tied to
    // `row.max`, so it goes away with that spin box.
    QObject::connect(row.min, &QSpinBox::valueChanged, row.max, [row](int v) {
        if (row.max->value() < v)
            row.max->setValue(v);
    });
    QObject::connect(row.max, &QSpinBox::valueChanged, row.min, [row](int v) {
        if (row.min->value() > v)
            row.min->setValue(v);
    });
    // The check box switches both spin boxes on or off together, so an unticked filter's range
    // cannot be edited.
    QObject::connect(row.on, &QCheckBox::toggled, row.min, [row](bool on) {
        row.min->setEnabled(on);
        row.max->setEnabled(on);
    });
}

// Shows the saved range when its filter is on and the suggested range otherwise, with both values
// clamped into lo..hi.
void showRange(const TBalanceFiltersDialog::Row &row, const BalanceRange &current, const BalanceRange &suggested, int lo,
          int hi)
{
    const BalanceRange &r = current.on ? current : suggested;
    for (QSpinBox *s : {row.min, row.max})
        s->setRange(lo, hi);
    // The highest first, so that linking cannot push the lowest about.
    row.max->setValue(std::clamp(r.max, lo, hi));
    row.min->setValue(std::clamp(r.min, lo, hi));
    // `toggled` fires only on a change, so a box that is already unticked would leave the spin
    // boxes enabled; that is why they are enabled here directly.
    row.on->setChecked(current.on);
    row.min->setEnabled(current.on);
    row.max->setEnabled(current.on);
}

// Keeps the lowest and highest even when the box is unticked, so a range switched off comes back
// unchanged.
BalanceRange read(const TBalanceFiltersDialog::Row &row)
{
    return {row.on->isChecked(), row.min->value(), row.max->value()};
}
} // namespace

TBalanceFiltersDialog::TBalanceFiltersDialog(TForm1 &form) : QDialog(&form), form_(form)
{
    setWindowTitle(form_.lngOr(kLineBalanceFiltersTitle, QStringLiteral("Filters for \"Generate all\"")));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int line = 0;
    // Each row is laid out as check box, lowest, a dash and highest, in columns 0 to 3.
    for (Row *row : {&Odd, &Low, &Sum}) {
        row->on = new QCheckBox(this);
        row->min = new QSpinBox(this);
        row->max = new QSpinBox(this);
        grid->addWidget(row->on, line, 0);
        grid->addWidget(row->min, line, 1);
        grid->addWidget(new QLabel(QStringLiteral("–"), this), line, 2);
        grid->addWidget(row->max, line, 3);
        link(*row);
        ++line;
    }
    Odd.on->setText(form_.lngOr(kLineBalanceOdd, QStringLiteral("Odd numbers")));
    Sum.on->setText(form_.lngOr(kLineBalanceSum, QStringLiteral("Sum of the numbers")));
    layout->addLayout(grid);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The lower-half caption is set here rather than in the constructor because it depends on N. For K
// = 6 and N = 49 the sum runs from 21 to 279.
void TBalanceFiltersDialog::setFilters(const BalanceFilters &filters, int k, int n)
{
    Low.on->setText(form_.lngOr(kLineBalanceLow, QStringLiteral("Numbers from the lower half (1–%1)"))
                        .arg(lowerHalfTop(n)));
    const BalanceFilters suggested = suggestedBalanceRanges(k, n);
    showRange(Odd, filters.odd, suggested.odd, 0, k);
    showRange(Low, filters.low, suggested.low, 0, k);
    showRange(Sum, filters.sum, suggested.sum, smallestSum(k), largestSum(k, n));
}

BalanceFilters TBalanceFiltersDialog::filters() const
{
    return {read(Odd), read(Low), read(Sum)};
}
