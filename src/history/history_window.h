// The draw history window: frequency and overdue charts of the results table and the check of the board's combination.
#pragma once
#include "history/draw_history.h"

#include <QList>
#include <QLocale>
#include <QWidget>

#include <array>
#include <cstdint>

class BacktestPageWidget;
class HistoryChartWidget;
class MiniBoardWidget;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TForm1;

// A tool window beside the main window (not modal). It follows the results table through the model's
// signals and the board through the main window's drawing pass; while hidden it only notes that its
// figures are stale and counts again when shown.
class THistoryWindow : public QWidget {
    Q_OBJECT
public:
    explicit THistoryWindow(TForm1 &form);

    // The results table changed (any cell, its labels, or the whole table).
    void tableChanged();
    // The main window ran its drawing pass: the marks, K or N may have changed.
    void boardChanged();
    // Captions from the language lines (English built-in texts where a line is missing).
    void applyTexts();

    // Pages: 0 times drawn, 1 draws since last drawn, 2 check of the combination, 3 backtest of the forecasts.
    QTabWidget *PageControl = nullptr;
    HistoryChartWidget *FrequencyChart = nullptr; // page 0: times each number was drawn
    HistoryChartWidget *OverdueChart = nullptr;   // page 1: numbers by the draws since they last came up
    QPushButton *SavePngButton = nullptr; // saves the chart shown as a PNG picture (chart pages only)
    QPushButton *CloseButton = nullptr;   // closes the window, as Esc does
    QLabel *CheckHeader = nullptr;        // page 2: which numbers are checked against how many draws
    QTableWidget *HitSummary = nullptr; // rows 0..count of selected numbers: hits, draws
    QLabel *BestCaption = nullptr;      // caption of the best draws' list
    QTreeWidget *BestDraws = nullptr;   // draw, hits, numbers; the table row in Qt::UserRole
    MiniBoardWidget *MiniBoard = nullptr; // the board's marks with the draw double-clicked in the list
    QLabel *ShownDraw = nullptr;          // that draw's number and hits
    BacktestPageWidget *Backtest = nullptr; // page 3: the forecasts replayed on the past draws

    void SavePngButtonClick();
    // Save as PNG saves a chart page's chart, the backtest's once it has run.
    void enableSavePng();
    // The title of a saved chart: its page, the lottery (K and N), the table's file and the date.
    QString pictureTitle() const;
    // Shows the draw of a best-list item on the small board, over a copy of the user's marks.
    void BestDrawsDoubleClick(QTreeWidgetItem *item);

    const NumberHistory &history() const { return history_; }
    const CombinationCheck &check() const { return check_; }
    const QList<int> &checkedNumbers() const { return selected_; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLocale numberLocale() const;
    void refresh();
    void fillCheck();
    void showDraw(int row);
    void readMarks(std::array<std::int8_t, 100> &marks, QList<int> &selected) const;

    TForm1 &form_;
    bool tableStale_ = true;
    bool checkStale_ = true;
    int n_ = 0;
    std::array<std::int8_t, 100> marks_{};
    QList<int> selected_;
    NumberHistory history_;
    CombinationCheck check_;
    int shownRow_ = -1;
    bool placed_ = false;
};

// A read-only table of counts by hits, as the check of a combination shows them (rows filled by the caller).
QTableWidget *newHitTable(int columns, int maximumHeight, QWidget *parent);
// Places a tool window in the middle of the owner's screen, shrunk to fit it: for its first showing.
void placeOnOwnersScreen(QWidget &window, const QWidget &owner);
