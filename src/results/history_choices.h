// The drawn numbers' columns the user chose for a history file, kept for the next file of the same header.
#pragma once
#include "app/line_buffer.h"
#include "results/history_recognition.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The file beside the program's other files: two lines per header (the header line, then the columns
// as "5,6,7" or, for numbers inside one field, "2.1,2.2"; fields and numbers counted from 1), then a
// check line. Windows-1251, CR LF.
inline const QString kHistoryChoicesFile = QStringLiteral("history_columns.ini");
// Headers kept; the oldest choice goes when a new one would be one more.
inline constexpr int kMaxHistoryChoices = 200;

struct HistoryChoice {
    QByteArray header; // the header line in Windows-1251
    std::vector<HistorySlot> drawn;
    friend bool operator==(const HistoryChoice &, const HistoryChoice &) = default;
};

struct HistoryChoices {
    enum Status {
        Missing, // no such file: no choices yet
        Read,
        Unreadable, // there, but not read whole or not in this form: never used, never written over
    };
    Status status = Missing;
    std::vector<HistoryChoice> choices; // oldest first
    QString error;                      // Unreadable: the file and what is wrong, in English
    int badLine = -1;                   // Unreadable: the line at fault (from 0), -1 when the file as a whole

    const HistoryChoice *find(const QByteArray &header) const;
    // Puts the choice for its header last, replacing an earlier one, and drops the oldest beyond the limit.
    void remember(const HistoryChoice &choice);
};

QByteArray historySlotsText(const std::vector<HistorySlot> &drawn);
// The columns of such a text; false when it is not one (empty, a zero, a sign, a repeat, a letter).
bool parseHistorySlots(const QByteArray &text, std::vector<HistorySlot> *drawn);

HistoryChoices parseHistoryChoices(const LineList &lines);
LineList composeHistoryChoices(const std::vector<HistoryChoice> &choices);

HistoryChoices readHistoryChoices(const QString &path = kHistoryChoicesFile);
// Writes the choices atomically. Refuses (writing nothing) when `current` came from a file that could not
// be read, so that a file the program does not understand is never replaced.
FileWrite writeHistoryChoices(const HistoryChoices &current, const QString &path = kHistoryChoicesFile);
