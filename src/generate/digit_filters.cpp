// Digit filters: eliminate or select the board's numbers by their decimal digits.
#include "generate/digit_filters.h"

#include "board/board_marking.h"

#include <QList>

bool textHasDigit(const QByteArray &text, int digit)
{
    // Turns digit 0..9 into its character, so digit 7 is compared with '7'.
    const char d = char('0' + digit);
    // For "11" and digit 1 this is simply true, while digitOccurrences counts the same text as 2.
    return (!text.isEmpty() && text[0] == d) || (text.size() > 1 && text[1] == d);
}

namespace {
// Occurrences of digit d in the text: its tens and its units digit count separately.
int digitOccurrences(const QByteArray &text, int digit)
{
    const char d = char('0' + digit);
    // Each matching position adds 1, so "33" gives 2 for digit 3, "3" gives 1 and an empty text
    // gives 0.
    return int(!text.isEmpty() && text[0] == d) + int(text.size() > 1 && text[1] == d);
}

void resetInsertCandidates(BoardState &board)
{
    // Runs over every entry of board.e, not only the size by size cells, so candidates left
    // anywhere by an earlier Insert run become neutral.
    for (auto &col : board.e)
        for (auto &v : col)
            if (v == InsertCandidate)
                v = Neutral;
}
} // namespace

DigitDeleteResult applyDigitDelete(BoardState &board, int size, int n, int k, ClearMode mode,
                                   const DigitSet &digits)
{
    DigitDeleteResult result;
    // The clear step comes first, so E counts only the eliminated marks that survive it.
    applyClearMode(board, mode);
    const int room = n - k;
    result.eliminatedBefore = board.count(Eliminated);
    // Example: N 49 and K 6 give room 43; with 43 numbers already eliminated the run refuses and
    // reports 43.
    if (room <= result.eliminatedBefore) {
        result.outcome = DigitDeleteResult::EliminatedLimit;
        result.messageCount = room;
        return result;
    }
    // O counts digit occurrences, also in selected numbers: a deliberately cautious bound that keeps the
    // run from ever passing the eliminated limit.
    for (int d = 0; d < 10; ++d) {
        if (!digits[d])
            continue;
        // Both bounds hold, so the scan never leaves the first 10 columns and rows, whatever size
        // is.
        for (int c = 0; c < size && c < 10; ++c)
            for (int r = 0; r < size && r < 10; ++r)
                if (board(c, r) != Eliminated)
                    result.occurrences += digitOccurrences(cellText(c, r, size, n), d);
    }
    // Example: room 43 and E 30 refuse for O 13 (43 <= 43) and let the run go on for O 12.
    if (room <= result.eliminatedBefore + result.occurrences) {
        result.outcome = DigitDeleteResult::OccurrenceLimit;
        return result;
    }
    for (int d = 0; d < 10; ++d) {
        if (!digits[d])
            continue;
        for (int c = 0; c < size && c < 10; ++c) {
            for (int r = 0; r < size && r < 10; ++r) {
                std::int32_t &entry = board(c, r);
                // A cell eliminated under an earlier ticked digit no longer passes this test, so
                // each cell adds to eliminated once.
                const bool taken = d == 0 ? (entry != Selected && entry != Eliminated) : entry == Neutral;
                if (taken && textHasDigit(cellText(c, r, size, n), d)) {
                    entry = Eliminated;
                    ++result.eliminated;
                }
            }
        }
    }
    return result;
}

DigitInsertResult applyDigitInsert(BoardState &board, int size, int n, int k, ClearMode mode,
                                   const DigitSet &digits, RandomGenerator &random)
{
    DigitInsertResult result;
    resetInsertCandidates(board);
    applyClearMode(board, mode);
    int selected = board.count(Selected);
    if (k <= selected) {
        result.outcome = DigitInsertResult::SelectedLimit;
        result.messageCount = k;
        return result;
    }
    // All ticked digits are marked before any draw, so a cell matching two digits is a single
    // candidate with the same chance as the others.
    for (int d = 0; d < 10; ++d) {
        if (!digits[d])
            continue;
        for (int c = 0; c < size && c < 10; ++c)
            for (int r = 0; r < size && r < 10; ++r)
                if (board(c, r) == Neutral && textHasDigit(cellText(c, r, size, n), d))
                    board(c, r) = InsertCandidate;
    }
    int left = board.count(InsertCandidate);
    // left starts at the candidates counted over every entry and drops by one per selection, so
    // the loop also ends when it reaches 0.
    while (selected < k && left > 0) {
        QList<BoardCell> candidates;
        for (int c = 0; c < size && c < 10; ++c)
            for (int r = 0; r < size && r < 10; ++r)
                if (board(c, r) == InsertCandidate && cellText(c, r, size, n) != kBlankCell)
                    candidates.append({c, r});
        if (candidates.isEmpty())
            break; // a stray candidate off the numbers can never be chosen
        // draw(M) gives 0..M - 1, so each of the M candidates is equally likely; with M = 5 the
        // index is one of 0..4.
        const BoardCell cell = candidates[random.draw(int(candidates.size()))];
        board(cell.column, cell.row) = Selected;
        --left;
        ++selected;
        ++result.inserted;
    }
    // Candidates not chosen stay marked as insert candidates until the next Insert run or the
    // Insert Clear button resets them.
    result.candidatesLeft = board.count(InsertCandidate);
    return result;
}

void clearDigitDelete(BoardState &board)
{
    clearEliminatedMarks(board);
}

void clearDigitInsert(BoardState &board)
{
    resetInsertCandidates(board);
    clearSelectedMarks(board);
}
