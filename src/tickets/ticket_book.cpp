// The ticket list of the current plan: adding and removing tickets.
#include "tickets/ticket_book.h"

#include <algorithm>

// Linear search using QList equality, so two tickets match only when they hold the same numbers in
// the same order.
bool TicketBook::contains(const Ticket &ticket) const
{
    return std::find(tickets.begin(), tickets.end(), ticket) != tickets.end();
}

int TicketBook::add(const std::vector<Ticket> &more)
{
    // The set starts with the tickets already listed and grows as tickets are appended, so a
    // ticket repeated inside `more` is added only once.
    QSet<Ticket> present(tickets.begin(), tickets.end());
    int added = 0;
    for (const Ticket &t : more) {
        if (present.contains(t))
            continue;
        present.insert(t);
        tickets.push_back(t);
        ++added;
    }
    // The list counts as changed only when at least one ticket was actually appended.
    if (added > 0)
        changed = true;
    return added;
}

void TicketBook::remove(QList<int> positions)
{
    // One flag per ticket: positions out of range are ignored and repeated positions set the same
    // flag. For tickets A B C D and positions {2, 0, 2}, A and C are flagged and B D remain, in
    // their order.
    std::vector<char> gone(tickets.size(), 0);
    for (int p : positions)
        if (p >= 0 && p < static_cast<int>(tickets.size()))
            gone[static_cast<std::size_t>(p)] = 1;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tickets.size(); ++i)
        if (!gone[i])
            tickets[kept++] = std::move(tickets[i]);
    if (kept != tickets.size()) {
        tickets.resize(kept);
        changed = true;
    }
}

// The set of blocked files is left as it is.
void TicketBook::startNew(int newK, int newN)
{
    tickets.clear();
    k = newK;
    n = newN;
    file.clear();
    changed = false;
}
