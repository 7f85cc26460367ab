// main.ini: the save-marks setting, the current plan file name, the 100 board marks and a check line.
#pragma once
#include "app/line_buffer.h"
#include "board/board_state.h"

// Fixed 13-character filler of the check text; files are accepted only by builds with the same filler.
inline constexpr char kCheckFiller[] = "Quarnel-2.0b*";
static_assert(sizeof(kCheckFiller) == 14);

// The 12-character check text of a list of lines, from the byte sum of all their characters.
QByteArray CheckText(const LineList &lines);
// True when the last line equals the check text of all lines before it.
bool checkLineMatches(const LineList &lines);

inline const QString kSettingsFileName = QStringLiteral("main.ini");
// The most of main.ini that is read: the file as written is some 400 bytes (a plan file name of up to 255
// bytes, 100 short numbers, the check line); anything far larger is no settings file.
inline constexpr qint64 kMaxSettingsBytes = 64 * 1024;

struct SettingsData {
    bool saveMarks = true;
    QByteArray planName; // as written in line 1
    BoardState board;
};

struct SettingsParse {
    bool ok = false;
    SettingsData data;
    QString error; // which line is wrong
    int badLine = -1;   // that line's number, counted from 1
    QByteArray badText; // its text
};
// Reads lines 0 to 101; a missing or non-integer board line is an error.
SettingsParse parseSettings(const LineList &lines);
// The 103 lines the close writes: setting, plan name, 100 board lines, check line.
LineList composeSettings(const SettingsData &data);

// The bare file-name part of a name: the text after the last '/' or '\'. "." and ".." have none.
QByteArray bareFileName(const QByteArray &name);
// The plan that settings line 1 names: a full path (a plan kept outside the program folder) as it stands,
// any other name by its bare file name, so that a relative path never leads out of the program folder.
QByteArray planNameFromSettings(const QByteArray &line);
