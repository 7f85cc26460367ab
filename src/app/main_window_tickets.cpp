// The main window's way into the ticket list: its window, and its file beside the plan as plans come and go.
#include "app/main_window.h"

#include "app/cp1251.h"
#include "lang/language_lines.h"
#include "tickets/ticket_book.h"
#include "tickets/tickets_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

// Keeps a ticket list beside each plan and lets the user open it from a View menu item, a Ctrl+T
// shortcut and a button on the Statistics tab, all of which lead to one shared tickets window.
// Reading a plan's tickets file either fills the list from it or, if the file cannot be read or
// parsed, blocks that path so nothing in this session overwrites it. Every write goes through
// writeTickets, which refuses blocked paths and asks before replacing tickets the list was not
// read from. The plan-change, lottery-change, save and close paths each decide whether there is
// anything to write and what happens when writing fails, and ticketsChanged is emitted after each
// load, successful write or reset.
void TForm1::connectTicketsHandlers()
{
    Tickets = std::make_unique<TicketBook>();
    Tickets->k = K();
    Tickets->n = N();
    Tickets1 = View1->addAction(QStringLiteral("Tickets"));
    Tickets1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(Tickets1, &QAction::triggered, this, [this] { Tickets1Click(); });
    // The Statistics tab: beside "Manual edit", which keeps the width its caption needs.
    CheckBox1->resize(150, CheckBox1->height());
    Button17 = new QPushButton(QStringLiteral("Tickets"), TabSheet3);
    Button17->setGeometry(158, 272, 113, 25);
    connect(Button17, &QPushButton::clicked, this, [this] { Tickets1Click(); });
}

void TForm1::applyTicketsTexts()
{
    const QString title = lngOr(kLineTicketsTitle, QStringLiteral("Tickets"));
    Tickets1->setText(title);
    Button17->setText(title);
}

void TForm1::Tickets1Click()
{
    // The window is made on the first click only; later clicks show, raise and focus the same one.
    if (!TicketsWindow)
        TicketsWindow = new TTicketsWindow(*this);
    TicketsWindow->show();
    TicketsWindow->raise();
    TicketsWindow->activateWindow();
}

QString TForm1::currentTicketsPath() const
{
    // The path is made absolute so that the string stored in book.file and used as a key in the
    // blocked set is the same whichever way the plan path was written.
    return QFileInfo(ticketsPathForPlan(currentPlanPath())).absoluteFilePath();
}

namespace {
QString parseErrorText(const TForm1 &form, const TicketsParse &p, int k, int n)
{
    // None falls out of the switch to the empty string; e.g. OutOfRange with value 50 and n 49
    // gives "the number 50 is not one of 1 to 49."
    switch (p.error) {
    case TicketsParse::None:
        break;
    case TicketsParse::EmptyLine:
        return form.lngOr(kLineTicketsEmptyLine, QStringLiteral("the line is empty."));
    case TicketsParse::NotANumber:
        return form.lngOr(kLineTicketsNotANumber, QStringLiteral("\"%1\" is no number written as the program writes it."))
            .arg(fromCp1251(p.badText));
    case TicketsParse::OutOfRange:
        return form.lngOr(kLineTicketsOutOfRange, QStringLiteral("the number %1 is not one of 1 to %2.")).arg(p.value).arg(n);
    case TicketsParse::WrongCount:
        return form.lngOr(kLineTicketsWrongCount, QStringLiteral("the line holds %1 numbers, but a ticket holds %2."))
            .arg(p.value)
            .arg(k);
    case TicketsParse::NotAscending:
        return form.lngOr(kLineTicketsNotAscending,
                          QStringLiteral("the numbers do not rise: %1 follows a number that is not smaller."))
            .arg(p.value);
    }
    return {};
}
} // namespace

void TForm1::readTicketsOfPlan()
{
    const QString path = currentTicketsPath();
    // The list is emptied for the current lottery before reading, so a failed read leaves no
    // tickets from the previous plan behind.
    Tickets->startNew(K(), N());
    const TicketsFileRead read = readTicketsFile(path, K(), N());
    const QString kept = QStringLiteral(" ");
    if (read.ok()) {
        Tickets->tickets = read.parse.tickets;
        Tickets->file = path;
        // A good read lifts any block set on this path by an earlier failed read.
        Tickets->blocked.remove(path);
    } else {
        // The list starts empty, and the file is never written over with it in this run.
        Tickets->blocked.insert(path);
        // A file-level failure is reported without a line number; otherwise the content was bad
        // and the report names the line and what was wrong with it.
        if (read.failure.kind != FileFailure::None)
            report(lngOr(kLineTicketsUnreadable,
                         QStringLiteral("%1 The tickets are not loaded, and the file is not written over in this session."))
                       .arg(fileFailureText(read.failure)));
        else
            report(lngOr(kLineTicketsFileDamaged,
                         QStringLiteral("The tickets file \"%1\", line %2: %3 The tickets are not loaded, and the file "
                                        "is not written over in this session."))
                       .arg(QDir::toNativeSeparators(path))
                       .arg(read.parse.line)
                       .arg(parseErrorText(*this, read.parse, K(), N())));
    }
    emit ticketsChanged();
}

TForm1::TicketsWrite TForm1::writeTickets(const QString &path, QString *why, bool mayAsk)
{
    TicketBook &book = *Tickets;
    // The block is checked first, so not even a confirmed question can overwrite a file that
    // failed to load.
    if (book.blocked.contains(path)) {
        *why = lngOr(kLineTicketsBlockedFile, QStringLiteral("The tickets file \"%1\" could not be loaded in this "
                                                             "session, so it is not written over."))
                   .arg(QDir::toNativeSeparators(path));
        return TicketsWrite::Failed;
    }
    // Home means the list was read from, or last written to, this very file; it is then written
    // without a question.
    const bool home = !book.file.isEmpty() && QFileInfo(book.file) == QFileInfo(path);
    if (!home) {
        // Tickets the list was not read from are never replaced without a question.
        const int inFile = ticketsInFile(path);
        if (inFile != 0) {
            if (book.tickets.empty())
                return TicketsWrite::Written; // nothing of the list to keep: the file keeps its tickets
            // Without leave to ask (as on a lottery change), foreign tickets make the write fail
            // with a reason instead of a question.
            if (!mayAsk) {
                *why = lngOr(kLineTicketsForeignKept,
                             QStringLiteral("The file \"%1\" holds %2 tickets that are not in the ticket list; it is "
                                            "left as it is."))
                           .arg(QDir::toNativeSeparators(path), inFile < 0 ? QStringLiteral("?") : QString::number(inFile));
                return TicketsWrite::Failed;
            }
            const QString question =
                lngOr(kLineTicketsForeignFile,
                      QStringLiteral("The file \"%1\" holds %2 tickets that are not in the ticket list. Save the list "
                                     "of %3 tickets over them? (Discard leaves the file as it is.)"))
                    .arg(QDir::toNativeSeparators(path), inFile < 0 ? QStringLiteral("?") : QString::number(inFile))
                    .arg(book.tickets.size());
            // Save falls through to the write; Discard and Cancel both leave the file untouched,
            // but only Cancel stops the caller.
            switch (interaction_->askSaveDiscardCancel(question, QStringLiteral("Quarnel"))) {
            case Interaction::Choice::Save:
                break;
            case Interaction::Choice::Discard:
                return TicketsWrite::Dropped;
            case Interaction::Choice::Cancel:
                return TicketsWrite::Cancelled;
            }
        } else if (book.tickets.empty()) {
            return TicketsWrite::Written; // no file for an empty list
        }
    }
    // On success the list adopts this path as its file, so a later write here counts as home and
    // needs no question.
    const FileWrite w = writeFileAtomic(path, composeTickets(book.tickets));
    if (!w.ok) {
        *why = fileFailureText(w.failure);
        return TicketsWrite::Failed;
    }
    book.file = path;
    book.changed = false;
    emit ticketsChanged();
    return TicketsWrite::Written;
}

namespace {
// After a failed write: true when the user lets the list go.
bool askDropTickets(TForm1 &form, const QString &why)
{
    return form.interaction()->askYesNo(
        form.lngOr(kLineTicketsNotWritten, QStringLiteral("The ticket list was not saved. %1")).arg(why) +
            QStringLiteral("\r\n\r\n") +
            form.lngOr(kLineTicketsDropQuestion, QStringLiteral("Drop its %1 tickets and go on?"))
                .arg(form.Tickets->tickets.size()),
        QStringLiteral("Quarnel"));
}

// Writes the list; where that fails, asks whether to go on without it. False: the user stays.
bool writeTicketsOrAskToDrop(TForm1 &form, const QString &target)
{
    QString why;
    // Written and Dropped let the caller go on; only Failed leads to the question of dropping the
    // list.
    switch (form.writeTickets(target, &why)) {
    case TForm1::TicketsWrite::Written:
    case TForm1::TicketsWrite::Dropped:
        return true;
    case TForm1::TicketsWrite::Cancelled:
        return false;
    case TForm1::TicketsWrite::Failed:
        break;
    }
    return askDropTickets(form, why);
}

// Whether the list has anything its file lacks: a change, or a new file to go to.
bool ticketsToWrite(const TicketBook &book, const QString &target)
{
    // An unchanged list still needs writing when it has a new home. For example, 5 tickets read
    // from a.tickets with the plan saved as b gives a different target, so this returns true and
    // the tickets follow the plan.
    if (book.changed)
        return true;
    return !book.tickets.empty() && (book.file.isEmpty() || QFileInfo(book.file) != QFileInfo(target));
}
} // namespace

bool TForm1::keepTicketsBeforePlanChange()
{
    const TicketBook &book = *Tickets;
    // An unchanged list needs no saving, since the next plan's read replaces it.
    if (!book.changed)
        return true;
    // The list goes back to its own file, or to the current plan's tickets path if it has never
    // had one.
    return writeTicketsOrAskToDrop(*this, book.file.isEmpty() ? currentTicketsPath() : book.file);
}

void TForm1::ticketsForLottery(int k, int n)
{
    TicketBook &book = *Tickets;
    // The same lottery keeps the list as it is.
    if (book.k == k && book.n == n)
        return;
    if (book.changed && !book.tickets.empty()) {
        // Set aside into its file, without a question (the lottery is changing); where that cannot be, the list
        // stays as it is, of its own lottery, rather than being lost.
        QString why;
        const QString target = book.file.isEmpty() ? currentTicketsPath() : book.file;
        // With mayAsk false only Written or Failed can come back; on Failed the early return skips
        // startNew, so the list keeps its old k and n.
        if (writeTickets(target, &why, false) == TicketsWrite::Failed) {
            showMessageLater(lngOr(kLineTicketsNotWritten, QStringLiteral("The ticket list was not saved. %1"))
                                 .arg(why));
            return;
        }
    }
    // The list starts empty for the new lottery.
    book.startNew(k, n);
    emit ticketsChanged();
}

void TForm1::ticketsFollowSave(const QString &planPath)
{
    // The target follows the plan's new path, so saving a plan under a new name carries its
    // tickets along.
    const QString target = QFileInfo(ticketsPathForPlan(planPath)).absoluteFilePath();
    if (!ticketsToWrite(*Tickets, target))
        return;
    QString why;
    // A failure is only shown to the user; nothing here undoes the plan's own save.
    if (writeTickets(target, &why) == TicketsWrite::Failed)
        interaction_->showMessage(
            lngOr(kLineTicketsNotWritten, QStringLiteral("The ticket list was not saved. %1")).arg(why));
}

bool TForm1::writeTicketsAtClose()
{
    const QString target = currentTicketsPath();
    // Closing goes on when there is nothing to write, when the write succeeds or is discarded, or
    // when the user agrees to drop the list.
    return !ticketsToWrite(*Tickets, target) || writeTicketsOrAskToDrop(*this, target);
}
