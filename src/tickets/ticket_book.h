// The ticket list of the current plan, with the file it belongs to.
#pragma once
#include "tickets/ticket_list.h"

#include <QSet>
#include <QString>

#include <vector>

struct TicketBook {
    std::vector<Ticket> tickets; // in the order added
    int k = 0, n = 0;            // the lottery the tickets are of
    QString file;                // the tickets file the list was read from or written to; empty: none
    bool changed = false;        // the list differs from that file
    QSet<QString> blocked;       // tickets files that could not be read in this run: never written over

    bool contains(const Ticket &ticket) const;
    // Appends the tickets not in the list yet; returns how many were added.
    int add(const std::vector<Ticket> &more);
    // Removes the tickets at these positions (any order, repeats allowed).
    void remove(QList<int> positions);
    // An empty list for a lottery, belonging to no file.
    void startNew(int k, int n);
};
