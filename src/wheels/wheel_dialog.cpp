// The wheel dialog: gathers the pool and the guarantee, runs the search off the window's thread, shows the
// proven result and hands its tickets out.
#include "wheels/wheel_dialog.h"

#include "app/interaction_qt.h"
#include "app/main_window.h"
#include "lang/language_choice.h"
#include "lang/language_lines.h"
#include "wheels/wheel_board_widget.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// k is held to 1..98 and N to 2..99, within the board's numbers; the seed comes from the clock
// unless setSeed replaces it before Make.
TWheelDialog::TWheelDialog(TForm1 &form, int k, int n, const QList<int> &pool)
    : QDialog(&form), form_(form), k_(std::clamp(k, 1, 98)), n_(std::clamp(n, 2, 99))
{
    setWindowTitle(form_.lngOr(kLineWheelTitle, QStringLiteral("Wheel")));
    seed_ = std::uint64_t(QDateTime::currentMSecsSinceEpoch());

    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    Board = new WheelBoardWidget(this);
    Board->setToolTip(form_.lngOr(kLineWheelPoolHint,
                                  QStringLiteral("Left click: a number joins or leaves the pool. Right click: a key "
                                                 "number, in every ticket.")));
    Board->setFixedSize(280, 280);
    left->addWidget(Board);
    PoolLabel = new QLabel(this);
    left->addWidget(PoolLabel);
    auto *hint = new QLabel(Board->toolTip(), this);
    hint->setWordWrap(true);
    hint->setMaximumWidth(280);
    left->addWidget(hint);
    left->addStretch(1);
    top->addLayout(left, 0);

    auto *right = new QVBoxLayout;
    auto *grid = new QGridLayout;
    HitsSpin = new QSpinBox(this);
    DrawnSpin = new QSpinBox(this);
    // t and p range from 2 up to k; with k of 1 the range is still 2..2. Both start at 3, or at k
    // when smaller.
    const int hi = std::max(2, k_);
    HitsSpin->setRange(2, hi);
    DrawnSpin->setRange(2, hi);
    HitsSpin->setValue(std::min(3, hi));
    DrawnSpin->setValue(std::min(3, hi));
    // t never passes p: moving one past the other moves the other along.
    connect(HitsSpin, &QSpinBox::valueChanged, this, [this](int t) {
        // Setting the other spin fires its own handler, whose test then fails, so the pair never
        // loops.
        if (DrawnSpin->value() < t)
            DrawnSpin->setValue(t);
    });
    connect(DrawnSpin, &QSpinBox::valueChanged, this, [this](int p) {
        if (HitsSpin->value() > p)
            HitsSpin->setValue(p);
    });
    grid->addWidget(new QLabel(form_.lngOr(kLineWheelHits, QStringLiteral("Hits guaranteed (t):")), this), 0, 0);
    grid->addWidget(HitsSpin, 0, 1);
    grid->addWidget(new QLabel(form_.lngOr(kLineWheelDrawn,
                                           QStringLiteral("when this many drawn numbers are in the pool (p):")),
                               this),
                    1, 0);
    grid->addWidget(DrawnSpin, 1, 1);
    right->addLayout(grid);

    auto *modes = new QGroupBox(this);
    auto *modesLayout = new QGridLayout(modes);
    ModeGuaranteed = new QRadioButton(
        form_.lngOr(kLineWheelModeGuaranteed, QStringLiteral("Fewest tickets with this guarantee")), modes);
    ModeFull = new QRadioButton(modes);
    ModeBudget = new QRadioButton(
        form_.lngOr(kLineWheelModeBudget, QStringLiteral("At most this many tickets, best coverage:")), modes);
    BudgetSpin = new QSpinBox(modes);
    BudgetSpin->setRange(1, 100000);
    BudgetSpin->setValue(10);
    ModeGuaranteed->setChecked(true);
    modesLayout->addWidget(ModeGuaranteed, 0, 0, 1, 2);
    modesLayout->addWidget(ModeFull, 1, 0, 1, 2);
    modesLayout->addWidget(ModeBudget, 2, 0);
    modesLayout->addWidget(BudgetSpin, 2, 1);
    right->addWidget(modes);

    auto *actions = new QHBoxLayout;
    MakeButton = new QPushButton(form_.lngOr(kLineWheelMake, QStringLiteral("Make")), this);
    LongerButton = new QPushButton(form_.lngOr(kLineWheelLonger, QStringLiteral("Search longer")), this);
    StopButton = new QPushButton(form_.lngOr(kLineWheelStop, QStringLiteral("Stop")), this);
    // Not auto-default, so a focused one of these never becomes the default button that Enter
    // presses.
    for (QPushButton *b : {MakeButton, LongerButton, StopButton}) {
        b->setAutoDefault(false);
        actions->addWidget(b);
    }
    right->addLayout(actions);
    Progress = new QProgressBar(this);
    // Thousandths, as poll scales the search's fraction done by 1000.
    Progress->setRange(0, 1000);
    Progress->setValue(0);
    right->addWidget(Progress);
    ResultLabel = new QLabel(this);
    ResultLabel->setWordWrap(true);
    ResultLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ResultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    right->addWidget(ResultLabel);
    TicketsView = new QPlainTextEdit(this);
    TicketsView->setReadOnly(true);
    TicketsView->setLineWrapMode(QPlainTextEdit::NoWrap);
    TicketsView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    right->addWidget(TicketsView, 1);

    ReplaceRadio = new QRadioButton(form_.lngOr(kLineWheelReplace, QStringLiteral("Replace the ticket list")), this);
    AppendRadio = new QRadioButton(form_.lngOr(kLineWheelAppend, QStringLiteral("Add to the ticket list")), this);
    auto *listChoice = new QButtonGroup(this);
    listChoice->addButton(ReplaceRadio);
    listChoice->addButton(AppendRadio);
    ReplaceRadio->setChecked(true);
    right->addWidget(ReplaceRadio);
    right->addWidget(AppendRadio);
    top->addLayout(right, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TWheelDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TWheelDialog::reject);

    connect(MakeButton, &QPushButton::clicked, this, [this] { MakeButtonClick(); });
    connect(LongerButton, &QPushButton::clicked, this, [this] { LongerButtonClick(); });
    connect(StopButton, &QPushButton::clicked, this, [this] { StopButtonClick(); });
    // Connected before setBoard below, whose changed signal then fills the pool label and the full
    // wheel's count.
    connect(Board, &WheelBoardWidget::changed, this, [this] { poolChanged(); });
    for (QRadioButton *r : {ModeGuaranteed, ModeFull, ModeBudget})
        connect(r, &QRadioButton::toggled, this, [this] { updateButtons(); });

    poller_ = new QTimer(this);
    poller_->setInterval(50);
    connect(poller_, &QTimer::timeout, this, [this] { poll(); });

    Board->setBoard(n_, pool);
    resize(780, 540);
    // Sets the first enabled states: no search and nothing shown, so OK, Stop and Search longer
    // start disabled.
    updateButtons();
}

TWheelDialog::~TWheelDialog()
{
    // The search thread uses this dialog's members; it sees stop_ at its next progress call, and
    // must be joined before those members are destroyed.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

QLocale TWheelDialog::numberLocale() const
{
    // Numbers are written as the interface's language writes them ("22,73" in Russian), without grouping.
    QLocale numbers(shippedLanguage(form_.LanguageFileName).qtLanguage);
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    return numbers;
}

WheelRequest TWheelDialog::request() const
{
    WheelRequest r;
    r.k = k_;
    for (int x : Board->pool())
        r.pool.push_back(x);
    for (int x : Board->keys())
        r.keys.push_back(x);
    r.t = HitsSpin->value();
    r.p = DrawnSpin->value();
    r.full = ModeFull->isChecked();
    // 0 stands for no ticket limit; checkWheelRequest and the search tell the modes apart by it.
    r.budget = ModeBudget->isChecked() ? BudgetSpin->value() : 0;
    r.seed = seed_;
    // The rounds are bounded by time; the steps only keep a runaway round finite.
    r.effort = std::uint64_t(1) << 40;
    // The first round's time, not roundSeconds_, since each request starts a new search.
    r.seconds = seconds_;
    return r;
}

QString TWheelDialog::refusalText(WheelRefusal refusal, const WheelRequest &r) const
{
    const int keys = int(r.keys.size());
    switch (refusal) {
    case WheelRefusal::None:
        return {};
    // Both refusals share one text; the number is the free places, k less the keys, never below 0:
    // with k 6 and 2 keys it reads 4.
    case WheelRefusal::PoolTooSmall:
    case WheelRefusal::BadNumbers:
        return form_
            .lngOr(kLineWheelRefusePool, QStringLiteral("The pool less the keys must hold more numbers than a ticket "
                                                        "has free places (%1)."))
            .arg(std::max(0, r.k - keys));
    case WheelRefusal::TooManyKeys:
        return form_
            .lngOr(kLineWheelRefuseKeys, QStringLiteral("Too many key numbers: they leave %1 free places in a ticket, "
                                                        "fewer than the %2 hits asked."))
            .arg(std::max(0, r.k - keys))
            .arg(r.t);
    case WheelRefusal::BadGuarantee:
        return form_
            .lngOr(kLineWheelRefuseGuarantee,
                   QStringLiteral("The guarantee needs 2 <= t <= p <= %1, and p no more than the numbers of the pool "
                                  "less the keys (%2)."))
            .arg(r.k)
            .arg(int(r.pool.size()) - keys);
    case WheelRefusal::FullTooLarge:
        return form_
            .lngOr(kLineWheelRefuseFull,
                   QStringLiteral("The full wheel would have %1 tickets; it is made only up to %2."))
            .arg(numberLocale().toString(qulonglong(fullWheelCount(r))))
            .arg(numberLocale().toString(qulonglong(kFullWheelLimit)));
    case WheelRefusal::TooManyCombos:
        // The text follows the mode, since a budgeted request is refused when the search cannot
        // index its subsets directly, a guaranteed one only when neither direct nor partitioned
        // search can make it.
        return r.budget > 0 ? form_.lngOr(kLineWheelRefuseBudgetLarge,
                                          QStringLiteral("The pool is too large for a search with a ticket limit; "
                                                         "make the wheel without the limit."))
                            : form_.lngOr(kLineWheelRefuseTooLarge,
                                          QStringLiteral("The pool is too large for a search with this guarantee."));
    }
    return {};
}

void TWheelDialog::poolChanged()
{
    const QList<int> pool = Board->pool();
    const QList<int> keys = Board->keys();
    PoolLabel->setText(form_.lngOr(kLineWheelPoolCount, QStringLiteral("Pool: %1 numbers, of them keys: %2"))
                           .arg(pool.size())
                           .arg(keys.size()));
    WheelRequest r;
    r.k = k_;
    r.pool.assign(pool.begin(), pool.end());
    r.keys.assign(keys.begin(), keys.end());
    const int places = k_ - int(keys.size());
    // fullWheelCount is C(free, places); the caption shows 0 when no free place is left or the
    // pool less the keys has fewer numbers than the free places. With k 6, a pool of 10 and 1 key,
    // places = 5, free = 9 and the caption says 126.
    const std::uint64_t count = places >= 1 && int(pool.size() - keys.size()) >= places ? fullWheelCount(r) : 0;
    ModeFull->setText(form_.lngOr(kLineWheelModeFull, QStringLiteral("Full wheel: every ticket of the pool (%1 tickets)"))
                          .arg(numberLocale().toString(qulonglong(count))));
}

void TWheelDialog::MakeButtonClick()
{
    // Ignored while a round runs: the thread still uses search_, which this would replace.
    if (running_)
        return;
    const WheelRequest r = request();
    const WheelRefusal refusal = checkWheelRequest(r);
    if (refusal != WheelRefusal::None) {
        // Shown once the click is over, never from inside the button's own event.
        const QString text = refusalText(refusal, r);
        QTimer::singleShot(0, this, [this, text] { form_.interaction()->showMessage(text); });
        return;
    }
    // A new WheelSearch drops the previous one and its best wheel; roundSeconds_ goes back to the
    // first round's time and shown_ is cleared, so OK and Search longer wait for this result.
    searched_ = r;
    search_ = std::make_unique<WheelSearch>(r);
    roundSeconds_ = seconds_;
    shown_ = false;
    ResultLabel->clear();
    TicketsView->clear();
    startRound();
}

void TWheelDialog::LongerButtonClick()
{
    // Needs a finished round of the current search: the same WheelSearch runs again, so the round
    // starts from the best wheel it kept instead of a fresh one.
    if (running_ || !search_)
        return;
    // Each round searches twice as long as the one before.
    roundSeconds_ *= 2;
    // With the default 2 seconds, rounds last 2, 4, 8 seconds and so on; the step bound stays the
    // request's.
    search_->setNextRound(searched_.effort, roundSeconds_);
    startRound();
}

void TWheelDialog::StopButtonClick() { stop_ = true; }

void TWheelDialog::startRound()
{
    // Reset before the thread exists, so the poller never reads a previous round's done flag or
    // progress.
    stop_ = false;
    threadDone_ = false;
    progress_ = {};
    running_ = true;
    Progress->setValue(0);
    WheelSearch *search = search_.get();
    // thread_ is never joinable here: a round starts only while running_ is false, which
    // finishThread sets only after joining. The thread gets the raw search pointer; search_ is
    // replaced only when no round runs.
    thread_ = std::thread([this, search] {
        WheelResult r = search->run([this](const WheelProgress &p) {
            // Runs on the search thread: progress is stored under the mutex, and returning false
            // once stop_ is set ends the round.
            std::lock_guard<std::mutex> lock(mutex_);
            progress_ = p;
            return !stop_.load();
        });
        std::lock_guard<std::mutex> lock(mutex_);
        threadResult_ = std::move(r);
        threadDone_ = true;
    });
    poller_->start();
    updateButtons();
}

void TWheelDialog::poll()
{
    // Copies the shared state under the lock and updates the widgets outside it, so the search
    // thread is held up only for the copy.
    WheelProgress p;
    bool done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        p = progress_;
        done = threadDone_;
    }
    // The fraction done, 0..1, on the bar's 0..1000 scale.
    Progress->setValue(int(p.done * 1000));
    if (!done) {
        if (p.best > 0)
            ResultLabel->setText(form_.lngOr(kLineWheelSearching, QStringLiteral("Searching… best so far: %1 tickets"))
                                     .arg(p.best));
        return;
    }
    // The thread has already stored its result, so the join in finishThread returns at once.
    finishThread();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        result_ = threadResult_;
    }
    // A result without tickets counts as nothing shown, which keeps OK and Search longer disabled.
    shown_ = !result_.tickets.empty();
    Progress->setValue(1000);
    showResult();
    updateButtons();
}

void TWheelDialog::finishThread()
{
    poller_->stop();
    if (thread_.joinable())
        thread_.join();
    running_ = false;
}

void TWheelDialog::showResult()
{
    const WheelResult &r = result_;
    QStringList lines;
    const QLocale locale = numberLocale();
    lines << form_.lngOr(kLineWheelResultTickets, QStringLiteral("%1 tickets of %2 numbers"))
                 .arg(r.tickets.size())
                 .arg(k_);
    // With keys, the guarantee is stated for the pool less the keys, which is all the search
    // worked on.
    const bool keys = !searched_.keys.empty();
    if (searched_.full)
        lines << form_.lngOr(kLineWheelFullResult, QStringLiteral("Full wheel: every ticket of the pool"));
    else if (searched_.budget > 0 && !r.verified)
        ; // a budget's tickets promise nothing: the coverage below says what they do
    else if (keys)
        lines << form_.lngOr(kLineWheelResultGuaranteeKeys,
                             QStringLiteral("Guarantee: %1 hits besides the keys whenever %2 drawn numbers are in the "
                                            "pool less the keys"))
                     .arg(r.t)
                     .arg(r.p);
    else
        lines << form_.lngOr(kLineWheelResultGuarantee,
                             QStringLiteral("Guarantee: %1 hits whenever %2 drawn numbers are in the pool"))
                     .arg(r.t)
                     .arg(r.p);
    const QString subsets = locale.toString(qulonglong(r.coverage.subsets));
    // The line follows the count's outcome: complete, a budget's share, or how many p-subsets fall
    // short; 210 subsets with 200 covered read as 10 of 210.
    if (r.verified) {
        lines << form_.lngOr(kLineWheelVerified,
                             QStringLiteral("Verified: each of the %1 combinations of %2 numbers of the pool gets %3 hits"))
                     .arg(subsets)
                     .arg(r.p)
                     .arg(r.t);
    } else if (searched_.budget > 0) {
        lines << form_.lngOr(kLineWheelCoverage, QStringLiteral("Coverage: %1% of the combinations of %2 numbers of the "
                                                                "pool get %3 hits (%4 of %5)"))
                     .arg(locale.toString(r.share() * 100.0, 'f', 2))
                     .arg(r.p)
                     .arg(r.t)
                     .arg(locale.toString(qulonglong(r.coverage.covered)))
                     .arg(subsets);
    } else {
        lines << form_.lngOr(kLineWheelNotVerified,
                             QStringLiteral("Not guaranteed: %1 of the %2 combinations get fewer than %3 hits"))
                     .arg(locale.toString(qulonglong(r.coverage.subsets - r.coverage.covered)))
                     .arg(subsets)
                     .arg(r.t);
    }
    // Only the guarantee mode gets a bound; run sets lowerBound only when t equals p, so other
    // guarantees read as having none.
    if (!searched_.full && searched_.budget == 0) {
        if (r.lowerBound > 0)
            lines << form_.lngOr(kLineWheelBound, QStringLiteral("Lower bound (Schoenheim): %1 tickets"))
                         .arg(locale.toString(qulonglong(r.lowerBound)));
        else
            lines << form_.lngOr(kLineWheelNoBound, QStringLiteral("No lower bound is known for this guarantee"));
    }
    if (r.stopped)
        lines << form_.lngOr(kLineWheelStopped, QStringLiteral("Stopped: the best wheel found so far"));
    ResultLabel->setText(lines.join(QLatin1Char('\n')));

    // The tickets themselves, numbered; a very large full wheel shows its beginning.
    constexpr std::size_t kShown = 5000;
    QString text;
    for (std::size_t i = 0; i < r.tickets.size() && i < kShown; ++i) {
        // Each line is the ticket's number in 5 characters and its numbers in 3 each, as in "
        // 1:    1  5 12".
        text += QString::number(i + 1).rightJustified(5) + QStringLiteral(":  ");
        for (int x : r.tickets[i])
            text += QString::number(x).rightJustified(3);
        text += QLatin1Char('\n');
    }
    // Past 5000 tickets the view ends with an ellipsis line; OK still hands out every ticket.
    if (r.tickets.size() > kShown)
        text += QStringLiteral("…\n");
    TicketsView->setPlainText(text);
}

void TWheelDialog::updateButtons()
{
    BudgetSpin->setEnabled(ModeBudget->isChecked());
    // t and p are locked for a full wheel, yet request still sends their values: run checks the
    // full wheel against them, clamped to what the free places allow.
    HitsSpin->setEnabled(!ModeFull->isChecked());
    DrawnSpin->setEnabled(!ModeFull->isChecked());
    MakeButton->setEnabled(!running_);
    // A full wheel is fixed, so searching longer could not shrink it.
    LongerButton->setEnabled(!running_ && search_ && shown_ && !searched_.full);
    StopButton->setEnabled(running_);
    // The pool cannot change under a running search, whose request was taken at Make.
    Board->setEnabled(!running_);
    // A wheel the check refused is offered only as what it is: a budget's coverage.
    const bool offer = !running_ && shown_ && (result_.verified || searched_.budget > 0);
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(offer);
}

void TWheelDialog::accept()
{
    // The same test as OK's enabled state, so accepting by any other path hands out nothing OK
    // would not.
    if (running_ || !shown_ || !(result_.verified || searched_.budget > 0))
        return;
    // tickets_ is filled only here, so it stays empty unless the dialog is accepted.
    tickets_ = result_.tickets;
    replace_ = ReplaceRadio->isChecked();
    QDialog::accept();
}

void TWheelDialog::reject()
{
    // Cancel during a search ends it; nothing is handed out.
    stop_ = true;
    finishThread();
    // Cleared so a caller reading tickets() after Cancel gets nothing.
    tickets_.clear();
    QDialog::reject();
}
