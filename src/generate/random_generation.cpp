// Random generation: the clear mode step and the "Generate one" and "Generate all" operations on the board.
#include "generate/random_generation.h"

#include "board/board_marking.h"

void applyClearMode(BoardState &board, ClearMode mode)
{
    switch (mode) {
    case ClearMode::NoClear: break;
    case ClearMode::ClearAll: clearAllMarks(board); break;
    case ClearMode::ClearSelected: clearSelectedMarks(board); break;
    case ClearMode::ClearEliminated: clearEliminatedMarks(board); break;
    }
}

QList<BoardCell> generationCandidates(const BoardState &board, int size, int n)
{
    QList<BoardCell> list;
    for (int c = 0; c < size && c < 10; ++c)
        for (int r = 0; r < size && r < 10; ++r)
            if (board(c, r) == Neutral && cellText(c, r, size, n) != kBlankCell)
                list.append({c, r});
    return list;
}

namespace {
enum class Attempts { Selected, NoCandidate };

// Repeats attempts until one selects a number; stops when there is nothing left to choose from.
Attempts selectOneAtRandom(BoardState &board, int size, int n, RandomGenerator &random)
{
    for (;;) {
        // The list is rebuilt for every attempt, so it reflects the selections made by earlier
        // attempts.
        const QList<BoardCell> candidates = generationCandidates(board, size, n);
        if (candidates.isEmpty())
            return Attempts::NoCandidate; // without this the attempts would draw 0 forever
        // draw(M + 1) gives 0..M; 0 selects nothing and 1..M picks candidates[i - 1]. With M = 3,
        // each attempt succeeds with chance 3/4 and ends on any one candidate with equal chance.
        const int i = random.draw(int(candidates.size()) + 1);
        if (i >= 1) {
            const BoardCell cell = candidates[i - 1];
            board(cell.column, cell.row) = Selected;
            return Attempts::Selected;
        }
    }
}

// The clear step and the limit check shared by both generators; true when generation may go on.
bool prepare(BoardState &board, int k, ClearMode mode, GenerateResult &result)
{
    applyClearMode(board, mode);
    if (board.count(Selected) >= k) {
        result.outcome = GenerateResult::SelectedLimit;
        result.messageCount = k;
        return false;
    }
    return true;
}
} // namespace

GenerateResult generateOne(BoardState &board, int size, int n, int k, ClearMode mode, RandomGenerator &random)
{
    // The copy taken before the clear step lets changed report what the clear step removed as
    // well.
    const BoardState before = board;
    GenerateResult result;
    if (prepare(board, k, mode, result)) {
        if (selectOneAtRandom(board, size, n, random) == Attempts::Selected)
            result.added = 1;
        else
            result.outcome = GenerateResult::NoFreeNumber;
    }
    // changed is true even for SelectedLimit when the clear step removed marks, for example after
    // ClearEliminated.
    result.changed = board != before;
    return result;
}

GenerateResult generateAll(BoardState &board, int size, int n, int k, ClearMode mode, RandomGenerator &random,
                           std::uint32_t reseedMs)
{
    // Reseeding happens before the clear step and the limit check, so a refused run still reseeds.
    random.reseed(reseedMs);
    const BoardState before = board;
    GenerateResult result;
    if (prepare(board, k, mode, result)) {
        // Each pass either selects exactly one number or stops, so added equals the numbers
        // selected by this call.
        while (board.countOnBoard(Selected, size) < k) {
            if (selectOneAtRandom(board, size, n, random) == Attempts::NoCandidate) {
                result.outcome = GenerateResult::NoFreeNumber;
                break;
            }
            ++result.added;
        }
    }
    result.changed = board != before;
    return result;
}

GenerateResult generateAllBalanced(BoardState &board, int size, int n, int k, ClearMode mode, RandomGenerator &random,
                                   std::uint32_t reseedMs, const BalanceFilters &filters)
{
    random.reseed(reseedMs);
    const BoardState before = board;
    GenerateResult result;
    if (prepare(board, k, mode, result)) {
        QList<int> fixed;
        // Number v sits at column (v - 1) % size and row (v - 1) / size; with size 7, number 10 is
        // column 2, row 1.
        for (int v = 1; v <= n; ++v)
            if (board((v - 1) % size, (v - 1) / size) == Selected)
                fixed.append(v);
        QList<int> free;
        for (const BoardCell &cell : generationCandidates(board, size, n))
            free.append(cell.row * size + cell.column + 1);
        const int need = k - static_cast<int>(fixed.size());
        const BalancedCompletions completions(fixed, free, need, n, filters);
        // Both refusals are decided before any cell is selected, so no partial completion can
        // reach the board.
        if (free.size() < need || completions.count() == 0) {
            // Checked before anything is selected; the clear step is undone too, so a refusal changes nothing.
            result.outcome = free.size() < need ? GenerateResult::NoFreeNumber : GenerateResult::NoBalancedCombination;
            board = before;
        } else {
            // The drawn index picks one completion, and its numbers are mapped back to cells by
            // the same rule that built fixed.
            for (int v : completions.completion(drawBelow(random, completions.count())))
                board((v - 1) % size, (v - 1) / size) = Selected;
            result.added = need;
        }
    }
    result.changed = board != before;
    return result;
}
