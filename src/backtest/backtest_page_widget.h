// The backtest page of the draw history window: runs the replay off the window's thread and shows its figures.
#pragma once
#include "backtest/backtest.h"

#include <QLocale>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class BacktestChartWidget;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QThread;
class QTimer;
class TForm1;

class BacktestPageWidget : public QWidget {
    Q_OBJECT
public:
    // The tickets of the ticket list, each ascending numbers of 1..N; none when the list is empty.
    using TicketProvider = std::function<std::vector<std::vector<int>>()>;

    explicit BacktestPageWidget(TForm1 &form, QWidget *parent = nullptr);
    ~BacktestPageWidget() override;

    void setTicketProvider(TicketProvider provider) { tickets_ = std::move(provider); }
    // Captions from the language lines (English built-in texts where a line is missing).
    void applyTexts();
    // The results table changed: the figures shown are of the table as it was.
    void tableChanged();

    QSpinBox *WindowBox = nullptr; // draws each forecast counts before the draw it predicts; 0: all
    QPushButton *RunButton = nullptr;
    QPushButton *CancelButton = nullptr;  // stops a run
    QProgressBar *Progress = nullptr;     // shown while a run goes on
    QLabel *Summary = nullptr;            // what was run on what
    QTableWidget *Figures = nullptr;      // one row per strategy
    QTableWidget *Distribution = nullptr; // rows: hits 0..K; columns: chance, then each strategy
    BacktestChartWidget *Chart = nullptr;
    QLabel *Verdicts = nullptr;        // one sentence per strategy
    QPushButton *CopyButton = nullptr; // the figures and verdicts as text, to the clipboard

    void RunButtonClick();
    void CancelButtonClick();
    void CopyButtonClick();
    bool isRunning() const { return thread_ != nullptr; }
    const BacktestResult &result() const { return result_; }
    const BacktestFamily &family() const { return family_; }
    // The strategy's verdict sentence, as shown.
    QString verdict(BacktestStrategy s) const;
    // All the page shows, as plain text: heading, figures, distribution, verdicts.
    QString resultText() const;
    // The seed of the random ticket and its replays (the same every run, so that a rerun shows the same).
    static constexpr std::uint64_t kSeed = 20240525;

signals:
    // A run ended (finished or stopped) and the page shows what it left.
    void runEnded();

private:
    struct Job;
    QLocale numberLocale() const;
    QString strategyName(BacktestStrategy s) const;
    QString number(double v, int decimals) const;
    QString windowText(int window) const;
    void finish();
    void showResult();

    TForm1 &form_;
    TicketProvider tickets_;
    std::shared_ptr<Job> job_;
    QThread *thread_ = nullptr;
    QTimer *progressTimer_ = nullptr;
    BacktestResult result_;
    BacktestFamily family_;
    QString planName_; // the table's file at the run
    bool stale_ = false;
    bool cancelled_ = false;
};
