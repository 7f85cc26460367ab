// The ticket list: its file read and written back, tickets made from the board, their hits on one draw and on the real 6/49 history.
#include "generate/random_generator.h"
#include "history/draw_history.h"
#include "test_support.h"
#include "tickets/ticket_book.h"
#include "tickets/ticket_list.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {
// The real 6/49 draws as tickets, each ascending.
std::vector<Ticket> realDraws()
{
    // Each draw comes in the order the history file writes it, which need not be ascending; it is
    // sorted because ascending order is the form parseTickets requires (see the NotAscending
    // cases) and the form generateTickets returns.
    std::vector<Ticket> draws;
    for (const std::vector<int> &d : canada649Draws()) {
        Ticket t(d.begin(), d.end());
        std::sort(t.begin(), t.end());
        draws.push_back(t);
    }
    return draws;
}

// Number v sits at column (v - 1) % size and row (v - 1) / size; with size 7, 21 lands at (6, 2)
// and 8 at (0, 1). Eliminated marks are written after selected ones, so a number in both lists
// ends up eliminated.
BoardState boardWith(const QList<int> &selected, const QList<int> &eliminated, int size = 7)
{
    BoardState b;
    for (int v : selected)
        b((v - 1) % size, (v - 1) / size) = Selected;
    for (int v : eliminated)
        b((v - 1) % size, (v - 1) / size) = Eliminated;
    return b;
}
} // namespace

// ---------------------------------------------------------------- the file

TEST(TicketsFile, IsNamedAfterThePlanBesideIt)
{
    // The cases show that the .pln extension is replaced whatever its case, that only the last
    // extension goes ("my.plan"), and that a name without one gets ".tickets" added.
    const struct {
        const char *plan, *tickets;
    } cases[] = {
        {"lotto.pln", "lotto.tickets"},
        {"/home/u/Documents/Otos.PLN", "/home/u/Documents/Otos.tickets"},
        {"my.plan.pln", "my.plan.tickets"},
        {"draws", "draws.tickets"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ticketsPathForPlan(QString::fromLatin1(c.plan)), QString::fromLatin1(c.tickets)) << c.plan;
}

TEST(TicketsFile, ReadsBackWhatItWritesByteForByte)
{
    const std::vector<Ticket> tickets = {{1, 2, 3, 4, 5, 6}, {7, 19, 23, 31, 40, 49}, {3, 10, 11, 12, 28, 44}};
    // Numbers are joined by commas, each ticket ends in CRLF, and there is no header, so composing
    // what was parsed must give the same bytes back.
    const QByteArray bytes = composeTickets(tickets);
    EXPECT_EQ(bytes, QByteArray("1,2,3,4,5,6\r\n7,19,23,31,40,49\r\n3,10,11,12,28,44\r\n"));
    const TicketsParse p = parseTickets(bytes, 6, 49);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.tickets, tickets);
    EXPECT_EQ(composeTickets(p.tickets), bytes);
    // An empty file is an empty list; an empty list writes nothing.
    EXPECT_TRUE(parseTickets("", 6, 49).ok());
    EXPECT_TRUE(composeTickets({}).isEmpty());
}

// On any error the whole file is refused (tickets stays empty), and line counts from 1.
TEST(TicketsFile, ReportsTheFirstLineItCannotKeep)
{
    using E = TicketsParse::Error;
    const struct {
        const char *bytes;
        E error;
        int line;
        // The value found: the count for WrongCount, the number for OutOfRange, and for
        // NotAscending the first number not above the one before it (5 in 6,5,... and the second 2
        // in 1,2,2).
        int value;
    } cases[] = {
        {"1,2,3,4,5,6\r\n\r\n", E::EmptyLine, 2, 0},
        {"1,2,3,4,5,6\r\n1,2,3,4,5\r\n", E::WrongCount, 2, 5},
        {"1,2,3,4,5,6,7\r\n", E::WrongCount, 1, 7},
        {"1,2,3,4,5,50\r\n", E::OutOfRange, 1, 50},
        {"0,2,3,4,5,6\r\n", E::NotANumber, 1, 0},  // "0" is written by no one
        {"01,2,3,4,5,6\r\n", E::NotANumber, 1, 0}, // would come back as "1"
        {"1, 2,3,4,5,6\r\n", E::NotANumber, 1, 0}, // would come back without the blank
        {"1,2,3,4,5,6,\r\n", E::NotANumber, 1, 0},
        {"1;2;3;4;5;6\r\n", E::NotANumber, 1, 0},
        {"6,5,4,3,2,1\r\n", E::NotAscending, 1, 5},
        {"1,2,2,4,5,6\r\n", E::NotAscending, 1, 2},
    };
    for (const auto &c : cases) {
        const TicketsParse p = parseTickets(c.bytes, 6, 49);
        EXPECT_EQ(p.error, c.error) << c.bytes;
        EXPECT_EQ(p.line, c.line) << c.bytes;
        // NotANumber cases have no number to report, so their value is not compared.
        if (c.error != E::NotANumber)
            EXPECT_EQ(p.value, c.value) << c.bytes;
        EXPECT_TRUE(p.tickets.empty()) << c.bytes;
    }
    // Lines ended by LF alone are read as well.
    EXPECT_TRUE(parseTickets("1,2,3,4,5,6\n7,8,9,10,11,12\n", 6, 49).ok());
}

// ---------------------------------------------------------------- making tickets

TEST(TicketGeneration, MakesDistinctTicketsWithTheSelectedAndWithoutTheEliminatedNumbers)
{
    const int size = 7, n = 49, k = 6;
    // Free numbers are 11..49 plus the selected 7 and 21, which is the rule checked for every
    // number at 209.
    const BoardState board = boardWith({7, 21}, {1, 2, 3, 4, 5, 6, 8, 9, 10});
    const BoardState before = board;
    RandomGenerator random(12345);
    const TicketGeneration g = generateTickets(board, size, n, k, 2000, BalanceFilters{}, {}, random);
    EXPECT_EQ(g.outcome, TicketGeneration::Generated);
    ASSERT_EQ(g.tickets.size(), 2000u);
    EXPECT_EQ(board, before);
    // 2000 distinct entries in the set means no ticket was made twice.
    QSet<Ticket> seen;
    for (const Ticket &t : g.tickets) {
        ASSERT_EQ(t.size(), k);
        EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
        EXPECT_TRUE(t.contains(7) && t.contains(21));
        for (int v : t)
            EXPECT_TRUE(v > 10 || v == 7) << v;
        seen.insert(t);
    }
    EXPECT_EQ(seen.size(), 2000);
}

TEST(TicketGeneration, KeepsToTheBalanceFilters)
{
    BalanceFilters filters;
    // Exactly three odd numbers and a sum from 140 to 160.
    filters.odd = {true, 3, 3};
    filters.sum = {true, 140, 160};
    const std::vector<Ticket> existing = {{1, 3, 5, 40, 44, 48}};
    RandomGenerator random(7);
    const TicketGeneration g = generateTickets(BoardState{}, 7, 49, 6, 500, filters, existing, random);
    ASSERT_EQ(g.tickets.size(), 500u);
    for (const Ticket &t : g.tickets) {
        EXPECT_TRUE(satisfiesBalance(filters, t, 49));
        EXPECT_NE(t, existing[0]);
    }
}

TEST(TicketGeneration, AddsWhatThereIsWhenFewerTicketsExistAndRefusesWhatCannotBe)
{
    // Five of six selected and three numbers eliminated: 49 - 5 - 3 = 41 tickets exist, one of them listed.
    const BoardState board = boardWith({1, 2, 3, 4, 5}, {6, 7, 8});
    const std::vector<Ticket> existing = {{1, 2, 3, 4, 5, 9}};
    RandomGenerator random(1);
    TicketGeneration g = generateTickets(board, 7, 49, 6, 100, BalanceFilters{}, existing, random);
    EXPECT_EQ(g.outcome, TicketGeneration::Fewer);
    // Of the 41 possible tickets, the listed one is skipped, so 40 are added and the outcome is
    // Fewer rather than Generated.
    EXPECT_EQ(g.tickets.size(), 40u);
    EXPECT_EQ(QSet<Ticket>(g.tickets.begin(), g.tickets.end()).size(), 40);
    EXPECT_FALSE(std::count(g.tickets.begin(), g.tickets.end(), existing[0]));

    // Seven selected for six numbers; too few free numbers; filters nothing passes.
    EXPECT_EQ(generateTickets(boardWith({1, 2, 3, 4, 5, 6, 7}, {}), 7, 49, 6, 5, {}, {}, random).outcome,
              TicketGeneration::SelectedLimit);
    // Eliminating 1..45 leaves four free numbers, too few for a six-number ticket.
    QList<int> most;
    for (int v = 1; v <= 45; ++v)
        most.append(v);
    EXPECT_EQ(generateTickets(boardWith({}, most), 7, 49, 6, 5, {}, {}, random).outcome,
              TicketGeneration::NoFreeNumber);
    BalanceFilters impossible;
    // The smallest possible sum, 1 + 2 + 3 + 4 + 5 + 6 = 21, is above 20, so no combination
    // passes.
    impossible.sum = {true, 1, 20};
    g = generateTickets(BoardState{}, 7, 49, 6, 5, impossible, {}, random);
    EXPECT_EQ(g.outcome, TicketGeneration::NoBalancedCombination);
    EXPECT_TRUE(g.tickets.empty());
}

TEST(TicketGeneration, TheSameSeedMakesTheSameTickets)
{
    RandomGenerator a(99), b(99);
    EXPECT_EQ(generateTickets(BoardState{}, 7, 49, 6, 50, {}, {}, a).tickets,
              generateTickets(BoardState{}, 7, 49, 6, 50, {}, {}, b).tickets);
}

TEST(TicketBookList, AddsEachTicketOnceAndRemovesChosenRows)
{
    TicketBook book;
    book.startNew(6, 49);
    // The repeated ticket within one call is added once; the return value counts what was actually
    // added.
    EXPECT_EQ(book.add({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}}), 2);
    EXPECT_TRUE(book.changed);
    EXPECT_EQ(book.add({{2, 3, 4, 5, 6, 7}}), 0);
    book.add({{3, 4, 5, 6, 7, 8}, {4, 5, 6, 7, 8, 9}});
    // Rows are zero-based and a repeated index is taken once: from 123456, 234567, 345678, 456789,
    // rows 1 and 3 go.
    book.remove({3, 1, 3});
    EXPECT_EQ(book.tickets, (std::vector<Ticket>{{1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}}));
}

// ---------------------------------------------------------------- winnings

TEST(TicketsCheckOneDraw, CountsEachTicketsHitsAndNamesTheBest)
{
    const std::vector<Ticket> tickets = {{1, 2, 3, 4, 5, 6}, {4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15}, {5, 6, 7, 8, 9, 10}};
    const TicketsCheck c = checkTickets(tickets, {5, 6, 7, 8, 9, 49}, 6);
    // Against 5 6 7 8 9 49: ticket 0 shares 5 and 6, tickets 1 and 3 share 5..9, and ticket 2
    // shares nothing.
    EXPECT_EQ(c.hits, (std::vector<int>{2, 5, 0, 5}));
    // Indexed by hit count 0..k: one ticket with 0, one with 2, two with 5.
    EXPECT_EQ(c.ticketsWithHits, (std::vector<int>{1, 0, 1, 0, 0, 2, 0}));
    EXPECT_EQ(c.best, 5);
    // Tickets 1 and 3 tie at 5; the first one reaching the best is named.
    EXPECT_EQ(c.bestTicket, 1);
}

TEST(TicketsCheckHistory, CountsDrawsByTheBestTicketOnAHandMadeTable)
{
    // Five draws of 3 from 9 (the empty row is no draw); column 0 holds the draw numbers.
    const ResultsTable table = tableOf({{"1", "2", "3"}, {"4", "5", "6"}, {"1", "5", "9"}, {}, {"07", "8", "9"}, {"2", "3", "4"}}, 4);
    const std::vector<NumberMask> draws = tableDraws(table, 9);
    ASSERT_EQ(draws.size(), 5u);
    // Ticket A = 1 2 3: hits 3,0,1,0,2; ticket B = 7 8 9: hits 0,0,1,3,0.
    const TicketsHistoryCheck c = checkTicketsAgainstHistory({{1, 2, 3}, {7, 8, 9}}, draws, 3);
    EXPECT_EQ(c.draws, 5);
    // Indexed by hit count 0..3.
    EXPECT_EQ(c.drawsByBest, (std::vector<int>{1, 1, 1, 2}));      // best per draw: 3, 0, 1, 3, 2
    // Cumulative from the top: draws whose best is at least 0, 1, 2 or 3 hits.
    EXPECT_EQ(c.drawsWithAtLeast, (std::vector<int>{5, 4, 3, 2}));
    // Summed over both tickets per hit count: 0 hits is A's 2 plus B's 3 draws, 1 hit is 1 + 1, 2
    // hits is A's 1, 3 hits is 1 + 1.
    EXPECT_EQ(c.ticketDrawsWithHits, (std::vector<long long>{5, 2, 1, 2}));
}

TEST(TicketsCheckHistory, OnTheReal649HistoryAgreesWithTheCombinationCheck)
{
    const std::vector<Ticket> real = realDraws();
    // The number of draws in the Canada 6/49 fixture.
    ASSERT_EQ(real.size(), 4210u);
    std::vector<NumberMask> draws;
    for (const Ticket &d : real)
        draws.push_back(numberMask(d));

    // Every draw played as a ticket: each draw is hit in full by its own ticket.
    const TicketsHistoryCheck all = checkTicketsAgainstHistory(real, draws, 6);
    EXPECT_EQ(all.drawsByBest[6], 4210);
    EXPECT_EQ(all.drawsWithAtLeast[0], 4210);

    // One ticket: the same counts as the history window's check of one combination.
    QList<QList<QByteArray>> rows;
    for (const Ticket &d : real) {
        QList<QByteArray> row;
        for (int v : d)
            row.append(QByteArray::number(v));
        rows.append(row);
    }
    const ResultsTable table = tableOf(rows, 7);
    EXPECT_EQ(tableDraws(table, 49), draws);
    const Ticket mine = {3, 11, 12, 14, 41, 43};
    const CombinationCheck one = checkCombination(table, 49, mine, 5000);
    EXPECT_EQ(checkTicketsAgainstHistory({mine}, draws, 6).drawsByBest, one.drawsWithHits);

    // Three tickets: a draw counts at h when any of them reaches h, as the per-ticket checks tell.
    const std::vector<Ticket> set = {mine, {1, 2, 3, 4, 5, 6}, {7, 14, 21, 28, 35, 42}};
    // Indexed by the table row, which starts at 1, so slot 0 is unused and the count below starts
    // at begin() + 1. A draw that no checkCombination result lists keeps 0, which is why only h
    // from 1 is compared.
    std::vector<int> best(real.size() + 1, 0);
    for (const Ticket &t : set)
        for (const DrawHit &d : checkCombination(table, 49, t, 5000).best)
            best[static_cast<std::size_t>(d.row)] = std::max(best[static_cast<std::size_t>(d.row)], d.hits);
    const TicketsHistoryCheck three = checkTicketsAgainstHistory(set, draws, 6);
    for (int h = 1; h <= 6; ++h)
        EXPECT_EQ(three.drawsWithAtLeast[static_cast<std::size_t>(h)],
                  std::count_if(best.begin() + 1, best.end(), [h](int b) { return b >= h; }))
            << h;
    // Makes sure the comparison above is not passing only because every count is zero.
    EXPECT_GT(three.drawsWithAtLeast[3], 0);
}
