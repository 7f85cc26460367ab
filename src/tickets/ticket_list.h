// The ticket list: combinations kept beside a plan, made from the board, checked against past draws.
#pragma once
#include "app/line_buffer.h"
#include "board/board_state.h"
#include "generate/balance_filters.h"
#include "results/results_table.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSet>
#include <QString>

#include <vector>

// One ticket: K distinct numbers of 1..N, ascending.
using Ticket = QList<int>;

// The numbers of a ticket or a draw as bits 1..99.
__extension__ typedef unsigned __int128 NumberMask;
NumberMask numberMask(const QList<int> &numbers);
int hitCount(NumberMask a, NumberMask b);

// ---------------------------------------------------------------- the tickets file

// A plan's tickets live beside it: "lotto.pln" -> "lotto.tickets" (any other name gets ".tickets" added).
QString ticketsPathForPlan(const QString &planPath);

// Tickets files above this size are refused before they are read (over a million tickets of 6 from 49).
inline constexpr qint64 kMaxTicketsFileBytes = 32LL * 1024 * 1024;

// One ticket per line, its numbers in decimal, ascending, separated by commas; every line ends with CR LF.
QByteArray composeTickets(const std::vector<Ticket> &tickets);

struct TicketsParse {
    enum Error {
        None,
        EmptyLine,      // a line holds nothing
        NotANumber,     // a field is no plain decimal number (badText: the field)
        OutOfRange,     // a number outside 1..N (value)
        WrongCount,     // a line does not hold K numbers (value: how many it holds)
        NotAscending,   // the numbers do not rise, or one occurs twice (value: the number out of order)
    };
    Error error = None;
    int line = 0; // the first line in error, counted from 1
    int value = 0;
    QByteArray badText;
    std::vector<Ticket> tickets;
    bool ok() const { return error == None; }
};
// Reads the tickets of a K-from-N lottery. Only what composeTickets writes is taken (LF alone also ends a
// line), so that a file read and written back keeps its bytes; anything else is reported with its line.
TicketsParse parseTickets(QByteArrayView bytes, int k, int n);

struct TicketsFileRead {
    bool missing = false;  // no such file: the plan simply has no tickets
    FileFailure failure;   // could not be opened or read (also: larger than the limit)
    TicketsParse parse;
    bool ok() const { return missing || (failure.kind == FileFailure::None && parse.ok()); }
};
TicketsFileRead readTicketsFile(const QString &path, int k, int n);

// How many tickets a file holds: its non-empty lines; -1 when it cannot be read. 0 when there is no file.
int ticketsInFile(const QString &path);

// ---------------------------------------------------------------- making tickets

struct TicketGeneration {
    enum Outcome {
        Generated,             // `tickets` holds the count asked for
        Fewer,                 // fewer distinct new tickets exist than asked: `tickets` holds all of them
        SelectedLimit,         // more than K numbers are selected on the board
        NoFreeNumber,          // too few numbers are neither selected nor eliminated
        NoBalancedCombination, // no combination passes the balance filters
    };
    Outcome outcome = Generated;
    std::vector<Ticket> tickets; // new tickets, none of them in the list before, in the order made
    BigCount possible = 0;       // combinations the board and the filters allow
};
// Makes `count` distinct tickets as "Generate all" makes one combination: the board's selected numbers in
// every ticket, completed at random (uniformly) from the numbers neither selected nor eliminated, each
// passing the balance filters that are on. Tickets already in `existing` are not made again. The board
// is only read.
TicketGeneration generateTickets(const BoardState &board, int size, int n, int k, int count,
                                 const BalanceFilters &filters, const std::vector<Ticket> &existing,
                                 RandomGenerator &random);

// The board's selected numbers, ascending.
QList<int> selectedNumbers(const BoardState &board, int size, int n);

// ---------------------------------------------------------------- winnings

struct TicketsCheck {
    std::vector<int> hits;           // per ticket
    std::vector<int> ticketsWithHits; // index h = 0..K: tickets with exactly h hits
    int best = 0;                    // the most hits of any ticket
    int bestTicket = -1;             // the first ticket with them
};
TicketsCheck checkTickets(const std::vector<Ticket> &tickets, const QList<int> &draw, int k);

// The draws of the results table, oldest first: a draw is a data row with at least one non-empty cell,
// its numbers read as the history window reads them.
std::vector<NumberMask> tableDraws(const ResultsTable &table, int n);

struct TicketsHistoryCheck {
    int draws = 0;
    std::vector<int> drawsByBest;      // index h = 0..K: draws whose best ticket had exactly h hits
    std::vector<int> drawsWithAtLeast; // index h = 0..K: draws where some ticket had h hits or more
    std::vector<long long> ticketDrawsWithHits; // index h: (ticket, draw) pairs with exactly h hits
};
// The whole ticket set played at every draw.
TicketsHistoryCheck checkTicketsAgainstHistory(const std::vector<Ticket> &tickets, const std::vector<NumberMask> &draws,
                                               int k);
