// Personal generation: up to five numbers derived from a name and a birthday, selected on the board.
#pragma once
#include "board/board_state.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

// The clear mode of the "Personal" tab.
enum class PersonalClearMode { NoClear, ClearAll, ClearSelected };

struct PersonalInput {
    QByteArray lastName;  // Windows-1251 bytes
    QByteArray firstName; // Windows-1251 bytes
    int day = 1;          // 1..31
    int month = 1;        // 1..12
    int year = 1984;      // 1904..2004
};

// The byte sum (unsigned) of last name then first name plus 1, written in decimal with "00" appended and
// cut to four characters: the sum 534 gives 5340, 1026 gives 1026, 87 gives 8700.
int nameCode(const QByteArray &lastName, const QByteArray &firstName);
// The number spelled by the day, month and year texts written one after another: 9, 3, 1984 -> 931984.
std::int64_t dateNumber(int day, int month, int year);

struct PersonalTargets {
    int a = 0;  // (name code div 2) mod N + 1
    int b = 0;  // (name code div 3) mod N + 1
    int y = 0;  // (year div 3) mod N + 1
    int d4 = 0; // (date number div 4) mod N + 1
    int d3 = 0; // (date number div 3) mod N + 1
};
PersonalTargets personalTargets(const PersonalInput &input, int n);

struct PersonalResult {
    enum Outcome {
        Generated,        // the caller parks the current cell and repaints
        LastNameMissing,  // language line 64; the last name edit gets the focus; board unchanged
        FirstNameMissing, // language line 63; the first name edit gets the focus; board unchanged
    };
    Outcome outcome = Generated;
    PersonalTargets targets;
    QList<int> selectedNumbers; // newly selected, in scan order
    std::int64_t remaining = 0; // n at the end of the scan
};

// Checks the names (an empty last name first), applies the tab's clear mode, then scans the whole board,
// columns outer and rows inner; each neutral cell is tested against A, B, Y, D4, D3 in turn while n > 0,
// where n starts as K minus the selected numbers on the board. A match selects the cell and takes 1 from n
// (a cell matching two targets takes 2). Targets on a selected or eliminated number are lost. Never more
// than K numbers end up selected.
PersonalResult generatePersonal(BoardState &board, int size, int n, int k, PersonalClearMode mode,
                                const PersonalInput &input);
