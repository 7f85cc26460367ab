// The wheel dialog: a pool on its own board, the guarantee "t if p", a full wheel or a budget; the search
// runs on a thread of its own, and the tickets of an accepted wheel are handed out.
#pragma once
#include "wheels/wheel_search.h"

#include <QDialog>
#include <QList>
#include <QLocale>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class TForm1;
class WheelBoardWidget;

class TWheelDialog : public QDialog {
    Q_OBJECT
public:
    TWheelDialog(TForm1 &form, int k, int n, const QList<int> &pool);
    ~TWheelDialog() override;

    // After acceptance: the tickets (ascending numbers 1..N each) and whether they replace the ticket list
    // (else they are added to it). Empty unless accepted.
    const std::vector<std::vector<int>> &tickets() const { return tickets_; }
    bool replaceList() const { return replace_; }

    // The time of the first search round (each "search longer" doubles the last) and the search's seed.
    void setSearchTime(double seconds) { seconds_ = roundSeconds_ = seconds; }
    void setSeed(std::uint64_t seed) { seed_ = seed; }
    bool searching() const { return running_; }
    // How the dialog writes numbers: as the interface's language does.
    QLocale numberLocale() const;
    // The wheel shown, if any.
    const WheelResult *shownResult() const { return shown_ ? &result_ : nullptr; }

    WheelBoardWidget *Board = nullptr;
    QLabel *PoolLabel = nullptr;
    QSpinBox *HitsSpin = nullptr;   // t
    QSpinBox *DrawnSpin = nullptr;  // p
    QRadioButton *ModeGuaranteed = nullptr;
    QRadioButton *ModeFull = nullptr;   // caption holds the full wheel's ticket count
    QRadioButton *ModeBudget = nullptr; // at most BudgetSpin tickets
    QSpinBox *BudgetSpin = nullptr;
    QPushButton *MakeButton = nullptr;
    QPushButton *LongerButton = nullptr;
    QPushButton *StopButton = nullptr;
    QProgressBar *Progress = nullptr;
    QLabel *ResultLabel = nullptr;
    QPlainTextEdit *TicketsView = nullptr; // the tickets of the wheel shown
    QRadioButton *ReplaceRadio = nullptr;
    QRadioButton *AppendRadio = nullptr;
    QDialogButtonBox *Buttons = nullptr;

    void MakeButtonClick();
    void LongerButtonClick();
    void StopButtonClick();

public slots:
    void accept() override;
    void reject() override;

private:
    WheelRequest request() const;
    QString refusalText(WheelRefusal refusal, const WheelRequest &r) const;
    void poolChanged();
    void startRound();
    void poll();
    void finishThread();
    void showResult();
    void updateButtons();

    TForm1 &form_;
    int k_, n_;
    double seconds_ = 2.0;
    double roundSeconds_ = 0;
    std::uint64_t seed_ = 0;
    std::unique_ptr<WheelSearch> search_;
    WheelRequest searched_; // what search_ was made for
    // Shared with the search thread.
    std::thread thread_;
    std::mutex mutex_;
    WheelProgress progress_;
    WheelResult threadResult_;
    bool threadDone_ = false;
    std::atomic<bool> stop_{false};
    bool running_ = false;
    QTimer *poller_ = nullptr;
    WheelResult result_;
    bool shown_ = false;
    std::vector<std::vector<int>> tickets_;
    bool replace_ = true;
};
