// The ticket list: its file, making tickets from the board, and counting their hits.
#include "tickets/ticket_list.h"

#include "generate/random_generation.h"
#include "history/draw_history.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <cerrno>

NumberMask numberMask(const QList<int> &numbers)
{
    // Values outside 0..127 are dropped without a trace, and a repeated value sets its bit only
    // once, so {3, 7, 7} gives bits 3 and 7.
    NumberMask m = 0;
    for (int v : numbers)
        if (v >= 0 && v < 128)
            m |= NumberMask(1) << v;
    return m;
}

int hitCount(NumberMask a, NumberMask b)
{
    // The popcount builtin takes 64 bits, so the 128-bit intersection is counted in two halves.
    const NumberMask both = a & b;
    return __builtin_popcountll(static_cast<unsigned long long>(both)) +
           __builtin_popcountll(static_cast<unsigned long long>(both >> 64));
}

// ---------------------------------------------------------------- the tickets file

QString ticketsPathForPlan(const QString &planPath)
{
    QString base = planPath;
    // The ".pln" ending is stripped in any letter case, so "A.PLN" gives "A.tickets", while
    // "a.txt" gives "a.txt.tickets".
    if (base.endsWith(QStringLiteral(".pln"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral(".tickets");
}

QByteArray composeTickets(const std::vector<Ticket> &tickets)
{
    QByteArray out;
    // A rough guess of the bytes per ticket, made to avoid regrowing the buffer while the lines
    // are appended.
    out.reserve(static_cast<qsizetype>(tickets.size()) * 20);
    for (const Ticket &t : tickets) {
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (i > 0)
                out += ',';
            // Plain decimal without leading zeros, which is exactly the field form that
            // parseTickets accepts.
            out += QByteArray::number(t[i]);
        }
        // Every ticket, the last one included, ends with CR LF, so an empty list gives no bytes at
        // all.
        out += "\r\n";
    }
    return out;
}

TicketsParse parseTickets(QByteArrayView bytes, int k, int n)
{
    TicketsParse p;
    qsizetype pos = 0;
    int line = 0;
    // Every error records the current line and clears the tickets read so far, so a failed parse
    // never returns a partial list.
    const auto fail = [&](TicketsParse::Error error, int value, QByteArrayView text = {}) {
        p.error = error;
        p.line = line;
        p.value = value;
        p.badText = text.toByteArray();
        p.tickets.clear();
        return p;
    };
    while (pos < bytes.size()) {
        ++line;
        qsizetype end = pos;
        // Lines end at LF. A final LF does not produce an extra empty line, because pos then
        // equals the size and the loop stops; an empty input gives no lines and no tickets.
        while (end < bytes.size() && bytes[end] != '\n')
            ++end;
        QByteArrayView text = bytes.sliced(pos, end - pos);
        pos = end + 1;
        // An optional CR before the LF is dropped, so LF-only files are read as well.
        if (text.endsWith('\r'))
            text.chop(1);
        if (text.isEmpty())
            return fail(TicketsParse::EmptyLine, 0);
        Ticket t;
        t.reserve(k);
        qsizetype start = 0;
        // Using <= lets a trailing comma yield one more field, which is empty: "1,2," fails as
        // NotANumber on the empty field.
        while (start <= text.size()) {
            qsizetype comma = text.indexOf(',', start);
            if (comma < 0)
                comma = text.size();
            const QByteArrayView field = text.sliced(start, comma - start);
            start = comma + 1;
            // Plain decimal digits without a leading zero: the form the program writes, read back unchanged.
            const bool plain = !field.isEmpty() && field.size() <= 3 && field[0] != '0' &&
                               std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
            // The digit test rejects "07", "0", "+5", " 5" and anything over three digits before
            // toInt runs, so the conversion cannot overflow.
            if (!plain)
                return fail(TicketsParse::NotANumber, 0, field);
            const int v = field.toInt();
            if (v < 1 || v > n)
                return fail(TicketsParse::OutOfRange, v);
            // Requiring each number to be strictly above the previous one catches both unsorted
            // fields and duplicates.
            if (!t.isEmpty() && v <= t.last())
                return fail(TicketsParse::NotAscending, v);
            t.append(v);
        }
        // The count is checked only after the whole line has been read, so value reports how many
        // numbers it held.
        if (t.size() != k)
            return fail(TicketsParse::WrongCount, static_cast<int>(t.size()));
        p.tickets.push_back(std::move(t));
    }
    return p;
}

TicketsFileRead readTicketsFile(const QString &path, int k, int n)
{
    TicketsFileRead r;
    const QFileInfo info(path);
    // QFileInfo::exists follows symlinks, so a dangling symlink is not reported as missing; it
    // goes on to the open step and fails there.
    if (!info.exists() && !info.isSymLink()) {
        r.missing = true;
        return r;
    }
    QFile file;
    // When the open fails, r is returned with the failure that openRegularFile wrote into it, and
    // the parse stays empty.
    if (!openRegularFile(file, path, &r.failure))
        return r;
    QByteArray bytes;
    switch (readWholeFile(file, bytes, kMaxTicketsFileBytes)) {
    case BoundedRead::Ok:
        break;
    case BoundedRead::TooLarge:
        r.failure = FileFailure::tooLarge(path, kMaxTicketsFileBytes);
        return r;
    case BoundedRead::Failed:
        // If errno is zero, EIO is used instead, so the failure always carries an error code.
        r.failure = FileFailure::fromError(FileFailure::CannotRead, path, errno ? errno : EIO);
        return r;
    }
    r.parse = parseTickets(bytes, k, n);
    return r;
}

int ticketsInFile(const QString &path)
{
    const QFileInfo info(path);
    // A missing file counts as zero tickets, while a file that cannot be opened or read, or is
    // over the size limit, gives -1.
    if (!info.exists() && !info.isSymLink())
        return 0;
    QFile file;
    FileFailure failure;
    if (!openRegularFile(file, path, &failure))
        return -1;
    QByteArray bytes;
    if (readWholeFile(file, bytes, kMaxTicketsFileBytes) != BoundedRead::Ok)
        return -1;
    int count = 0;
    // Only non-blank lines are counted. The lines are not checked, so a file that parseTickets
    // would reject still gets a count.
    for (const QByteArray &line : splitLines(bytes))
        count += !line.trimmed().isEmpty();
    return count;
}

// ---------------------------------------------------------------- making tickets

QList<int> selectedNumbers(const BoardState &board, int size, int n)
{
    QList<int> numbers;
    // Number v sits at column (v - 1) % size and row (v - 1) / size. With size 7, number 9 is at
    // column 1, row 1. Numbers past the grid's size * size cells are skipped.
    for (int v = 1; v <= n && v <= size * size; ++v)
        if (board((v - 1) % size, (v - 1) / size) == Selected)
            numbers.append(v);
    return numbers;
}

TicketGeneration generateTickets(const BoardState &board, int size, int n, int k, int count,
                                 const BalanceFilters &filters, const std::vector<Ticket> &existing,
                                 RandomGenerator &random)
{
    TicketGeneration g;
    const QList<int> fixed = selectedNumbers(board, size, n);
    // The selected numbers are part of every ticket, so more than K of them cannot fit into one.
    if (fixed.size() > k) {
        g.outcome = TicketGeneration::SelectedLimit;
        return g;
    }
    QList<int> free;
    for (const BoardCell &cell : generationCandidates(board, size, n))
        free.append(cell.row * size + cell.column + 1);
    std::sort(free.begin(), free.end());
    const int need = k - static_cast<int>(fixed.size());
    // need is at least 0 here, because fixed.size() <= k was checked above.
    if (free.size() < need) {
        g.outcome = TicketGeneration::NoFreeNumber;
        return g;
    }
    const BalancedCompletions completions(fixed, free, need, n, filters);
    // possible counts the combinations of `need` free numbers that pass the filters. Every index
    // below it names one ticket through ticketAt.
    g.possible = completions.count();
    if (g.possible == 0) {
        g.outcome = TicketGeneration::NoBalancedCombination;
        return g;
    }
    const auto ticketAt = [&](BigCount index) {
        Ticket t = fixed;
        t.append(completions.completion(index));
        // Sorting the fixed and added numbers together gives the ascending form, so tickets
        // compare equal to those already in the list.
        std::sort(t.begin(), t.end());
        return t;
    };
    // taken holds the existing tickets and, in the second branch, every new ticket as it is made,
    // so no ticket is produced twice.
    QSet<Ticket> taken;
    taken.reserve(static_cast<qsizetype>(existing.size()) + count);
    for (const Ticket &t : existing)
        taken.insert(t);
    // A negative count is treated as zero.
    const BigCount wanted = BigCount(static_cast<unsigned>(std::max(count, 0)));
    // The threshold picks the method. With 10 wanted and an empty list it is 84, so up to 84
    // combinations are listed in full. Above it, taken never reaches half of possible, so each
    // random draw is new with odds better than even.
    if (g.possible <= 2 * (wanted + BigCount(taken.size())) + 64) {
        // Few combinations: take them all, drop those in the list, and pick at random among the rest.
        std::vector<Ticket> all;
        for (BigCount i = 0; i < g.possible; ++i) {
            Ticket t = ticketAt(i);
            if (!taken.contains(t))
                all.push_back(std::move(t));
        }
        // A partial Fisher–Yates shuffle: each step swaps a randomly drawn later entry into place
        // i and takes it. This yields min(count, all.size()) distinct tickets.
        for (std::size_t i = 0; i < all.size() && static_cast<int>(i) < count; ++i) {
            const std::size_t j = i + static_cast<std::size_t>(random.draw(static_cast<int>(all.size() - i)));
            std::swap(all[i], all[j]);
            g.tickets.push_back(all[i]);
        }
        // Fewer is reported only when the unlisted combinations ran out before count was reached.
        if (static_cast<int>(g.tickets.size()) < count)
            g.outcome = TicketGeneration::Fewer;
        return g;
    }
    // Many combinations: uniform draws, each new one kept; at least half of them are new, so this ends soon.
    g.tickets.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(g.tickets.size()) < count) {
        // Duplicates are redrawn, and the threshold above keeps the expected number of retries
        // small.
        Ticket t = ticketAt(drawBelow(random, g.possible));
        if (taken.contains(t))
            continue;
        taken.insert(t);
        g.tickets.push_back(std::move(t));
    }
    return g;
}

// ---------------------------------------------------------------- winnings

namespace {
// The tickets' numbers one after another, for counting hits by looking each number up in the draw.
struct FlatTickets {
    std::vector<std::uint8_t> numbers;
    // Cumulative ends: three tickets of 6 give 6, 12, 18.
    std::vector<std::uint32_t> ends; // where each ticket's numbers end
};
FlatTickets flatten(const std::vector<Ticket> &tickets)
{
    FlatTickets f;
    f.ends.reserve(tickets.size());
    for (const Ticket &t : tickets) {
        for (int v : t)
            f.numbers.push_back(static_cast<std::uint8_t>(v >= 0 && v < 128 ? v : 0));
        f.ends.push_back(static_cast<std::uint32_t>(f.numbers.size()));
    }
    return f;
}

std::array<std::uint8_t, 128> drawnTable(NumberMask draw)
{
    // A 0/1 byte per number, so the number of hits is a sum of table lookups rather than bit
    // tests. Entry 0 always stays 0.
    std::array<std::uint8_t, 128> drawn{};
    for (int v = 1; v < 128; ++v)
        drawn[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>((draw >> v) & 1);
    return drawn;
}
} // namespace

TicketsCheck checkTickets(const std::vector<Ticket> &tickets, const QList<int> &draw, int k)
{
    TicketsCheck c;
    const auto drawn = drawnTable(numberMask(draw));
    c.hits.reserve(tickets.size());
    // One slot per hit count from 0 to K; a negative K still gives the single slot 0.
    c.ticketsWithHits.assign(static_cast<std::size_t>(std::max(k, 0)) + 1, 0);
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        int h = 0;
        for (int v : tickets[i])
            h += v >= 0 && v < 128 ? drawn[static_cast<std::size_t>(v)] : 0;
        c.hits.push_back(h);
        // A ticket with more hits than K, which only a ticket longer than K can have, still counts
        // in hits and best but not in the histogram.
        if (h < static_cast<int>(c.ticketsWithHits.size()))
            ++c.ticketsWithHits[static_cast<std::size_t>(h)];
        // The strict > keeps the first ticket with the most hits. The bestTicket < 0 test makes
        // the first ticket the best even with 0 hits, so bestTicket stays -1 only for an empty
        // list.
        if (h > c.best || c.bestTicket < 0) {
            c.best = h;
            c.bestTicket = static_cast<int>(i);
        }
    }
    return c;
}

std::vector<NumberMask> tableDraws(const ResultsTable &table, int n)
{
    std::vector<NumberMask> draws;
    const int columns = table.columnCount();
    // Row 0 is the header and column 0 the draw column, so only data cells are read.
    for (int r = 1; r < table.rowCount(); ++r) {
        bool isDraw = false;
        NumberMask m = 0;
        for (int c = 1; c < columns; ++c) {
            const QByteArrayView cell = table.cellView(c, r);
            if (cell.isEmpty())
                continue;
            isDraw = true;
            // A non-empty cell that cellNumber gives 0 for adds no number but still makes the row
            // a draw.
            if (const int v = cellNumber(cell, n))
                m |= NumberMask(1) << v;
        }
        if (isDraw)
            draws.push_back(m);
    }
    return draws;
}

TicketsHistoryCheck checkTicketsAgainstHistory(const std::vector<Ticket> &tickets, const std::vector<NumberMask> &draws,
                                               int k)
{
    TicketsHistoryCheck c;
    const auto size = static_cast<std::size_t>(std::max(k, 0)) + 1;
    c.drawsByBest.assign(size, 0);
    c.drawsWithAtLeast.assign(size, 0);
    c.ticketDrawsWithHits.assign(size, 0);
    // With no tickets, draws stays 0 even when the table holds draws.
    if (tickets.empty())
        return c;
    const FlatTickets flat = flatten(tickets);
    std::vector<long long> pairs(129, 0); // by hits; a ticket holds at most 127 numbers
    // Tickets of one size, the usual case, are counted with that size fixed, so the inner loop unrolls.
    const auto stride = flat.ends.front();
    bool sameSize = true;
    for (std::size_t i = 0; i < flat.ends.size() && sameSize; ++i)
        sameSize = flat.ends[i] == stride * (i + 1);
    // The integral_constant picks the loop at compile time. A value above 0 walks the numbers in
    // fixed steps of that size; 0 walks the ticket ends one by one.
    const auto countDraw = [&](const auto &drawn, auto fixed) {
        int best = 0;
        if constexpr (decltype(fixed)::value > 0) {
            constexpr std::uint32_t k = decltype(fixed)::value;
            const std::uint8_t *t = flat.numbers.data();
            for (std::size_t i = 0; i < flat.ends.size(); ++i, t += k) {
                int h = 0;
                for (std::uint32_t j = 0; j < k; ++j)
                    h += drawn[t[j]];
                ++pairs[static_cast<std::size_t>(h)];
                best = std::max(best, h);
            }
        } else {
            std::uint32_t at = 0;
            for (const std::uint32_t end : flat.ends) {
                int h = 0;
                for (; at < end; ++at)
                    h += drawn[flat.numbers[at]];
                ++pairs[static_cast<std::size_t>(h)];
                best = std::max(best, h);
            }
        }
        return best;
    };
    for (const NumberMask d : draws) {
        const auto drawn = drawnTable(d);
        int best;
        // Only sizes 6, 5 and 7 get a fixed-size loop. Any other size, or mixed sizes, takes the
        // general one.
        if (sameSize && stride == 6)
            best = countDraw(drawn, std::integral_constant<std::uint32_t, 6>{});
        else if (sameSize && stride == 5)
            best = countDraw(drawn, std::integral_constant<std::uint32_t, 5>{});
        else if (sameSize && stride == 7)
            best = countDraw(drawn, std::integral_constant<std::uint32_t, 7>{});
        else
            best = countDraw(drawn, std::integral_constant<std::uint32_t, 0>{});
        ++c.draws;
        // A best above K, from tickets longer than K, adds to draws but not to the histogram.
        if (static_cast<std::size_t>(best) < size)
            ++c.drawsByBest[static_cast<std::size_t>(best)];
    }
    // Only hit counts 0..K are copied out of pairs.
    for (std::size_t h = 0; h < size && h < pairs.size(); ++h)
        c.ticketDrawsWithHits[h] = pairs[h];
    int atLeast = 0;
    // A running sum from K down: drawsWithAtLeast[h] is the number of draws whose best is h or
    // more. With K = 3 and drawsByBest {2, 5, 1, 0} it becomes {8, 6, 1, 0}.
    for (std::size_t h = size; h-- > 0;) {
        atLeast += c.drawsByBest[h];
        c.drawsWithAtLeast[h] = atLeast;
    }
    return c;
}
