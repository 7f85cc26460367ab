// Personal generation: up to five numbers derived from a name and a birthday, selected on the board.
#include "generate/personal_generation.h"

#include "board/board_marking.h"

int nameCode(const QByteArray &lastName, const QByteArray &firstName)
{
    std::int64_t sum = 1;
    // Bytes are read as unsigned, so Windows-1251 letters above 127 add 128..255 to the sum
    // instead of negative values.
    for (const QByteArray *part : {&lastName, &firstName})
        for (char ch : *part)
            sum += static_cast<unsigned char>(ch);
    // Sums of five digits are cut too: 12345 becomes "1234500" and then 1234.
    return (QByteArray::number(sum) + QByteArrayLiteral("00")).left(4).toInt();
}

std::int64_t dateNumber(int day, int month, int year)
{
    // The texts carry no leading zeros, so 1, 12, 1984 and 11, 2, 1984 both give 1121984.
    return (QByteArray::number(day) + QByteArray::number(month) + QByteArray::number(year)).toLongLong();
}

PersonalTargets personalTargets(const PersonalInput &input, int n)
{
    const std::int64_t code = nameCode(input.lastName, input.firstName);
    const std::int64_t date = dateNumber(input.day, input.month, input.year);
    // For name code 5340 and N 49: 5340 / 2 = 2670, 2670 % 49 = 24, so the target is 25.
    const auto target = [n](std::int64_t quotient) { return int(quotient % n) + 1; };
    return {target(code / 2), target(code / 3), target(input.year / 3), target(date / 4), target(date / 3)};
}

PersonalResult generatePersonal(BoardState &board, int size, int n, int k, PersonalClearMode mode,
                                const PersonalInput &input)
{
    PersonalResult result;
    // The last name is checked first, and either refusal returns before the clear step, so the
    // board is unchanged.
    if (input.lastName.isEmpty()) {
        result.outcome = PersonalResult::LastNameMissing;
        return result;
    }
    if (input.firstName.isEmpty()) {
        result.outcome = PersonalResult::FirstNameMissing;
        return result;
    }
    if (mode == PersonalClearMode::ClearAll)
        clearAllMarks(board);
    else if (mode == PersonalClearMode::ClearSelected)
        clearSelectedMarks(board);

    result.targets = personalTargets(input, n);
    const PersonalTargets &t = result.targets;
    const int targets[] = {t.a, t.b, t.y, t.d4, t.d3};

    // The whole board is scanned and counted, whatever cell is current, so K is never exceeded.
    std::int64_t remaining = std::int64_t(k) - board.countOnBoard(Selected, size);
    for (int c = 0; c < size && c < 10; ++c) {
        for (int r = 0; r < size && r < 10; ++r) {
            // The neutral test is made once per cell, before the targets loop, so later equal
            // targets still match a cell that this loop has just selected.
            if (board(c, r) != Neutral)
                continue;
            const QByteArray text = cellText(c, r, size, n);
            for (int target : targets) {
                // The comparison is against the plain decimal text, so a cell text with a leading
                // zero or space never matches.
                if (remaining > 0 && text == QByteArray::number(target)) {
                    // Two equal targets on one cell each take 1 from remaining, but the number is
                    // listed only once.
                    if (board(c, r) != Selected)
                        result.selectedNumbers.append(target);
                    board(c, r) = Selected;
                    --remaining;
                }
            }
        }
    }
    // When more than K were already selected, remaining starts below zero, nothing is selected and
    // the negative value is returned.
    result.remaining = remaining;
    return result;
}
