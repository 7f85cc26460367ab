// The dialog of the balance filters: three optional ranges (odd numbers, lower half, sum) for "Generate all".
#pragma once
#include "generate/balance_filters.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;
class TForm1;

class TBalanceFiltersDialog : public QDialog {
    Q_OBJECT
public:
    explicit TBalanceFiltersDialog(TForm1 &form);

    // Shows the filters for K from N: a filter that is on keeps its range (within what K from N allows),
    // one that is off offers the range about the middle.
    void setFilters(const BalanceFilters &filters, int k, int n);
    BalanceFilters filters() const;

    // One row per filter: its check box and the lowest and highest value allowed.
    struct Row {
        QCheckBox *on = nullptr;
        QSpinBox *min = nullptr;
        QSpinBox *max = nullptr;
    };
    Row Odd;  // how many odd numbers
    Row Low;  // how many numbers from the lower half of 1..N
    Row Sum;  // the sum of the numbers
    QDialogButtonBox *Buttons = nullptr; // OK takes the filters over, Cancel leaves them as they were

private:
    TForm1 &form_;
};
