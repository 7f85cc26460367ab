// Windows-1251 <-> Unicode conversion for showing file bytes and storing typed text.
#pragma once
#include <QByteArray>
#include <QString>

// Decodes Windows-1251 bytes; the one unassigned byte 0x98 shows as U+FFFD.
QString fromCp1251(const QByteArray &bytes);
// Encodes to Windows-1251; a character the code page lacks becomes '?'.
QByteArray toCp1251(const QString &text);
// The index of the first character of the text that Windows-1251 has no byte for, or -1 when it has
// one for every character.
qsizetype firstCharacterNotInCp1251(const QString &text);
