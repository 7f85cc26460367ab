// The languages shipped with the program and the user's choice among them, kept in "language.ini".
#pragma once
#include "app/line_buffer.h"

#include <QList>
#include <QString>

struct ShippedLanguage {
    QString fileName;      // the language file, e.g. "LanguageEng.txt"
    QString agreementFile; // the agreement shown at the first start and from Help
    QString ownName;       // the language's name in itself, as the menu lists it
    QString qtLanguage;    // Qt's own translations for it (standard buttons, file and print dialogs)
};

inline const QString kRussianLanguageFile = QStringLiteral("LanguageRus.txt");
inline const QString kLanguageChoiceFileName = QStringLiteral("language.ini");
// The most of language.ini that is read: it holds a file name and a check line.
inline constexpr qint64 kMaxLanguageChoiceBytes = 4 * 1024;

// Russian first: it is the language when nothing else is chosen.
const QList<ShippedLanguage> &shippedLanguages();
// The shipped language of that file; Russian for any other name.
const ShippedLanguage &shippedLanguage(const QString &fileName);

// The chosen language file: line 0 of language.ini, when the file's check line matches and it names a
// shipped language; otherwise (no file, a damaged or foreign one) Russian.
QString readLanguageChoice(const QString &path = kLanguageChoiceFileName);
// Writes the choice: the language file's name, then the check line, in the conventions of main.ini.
FileWrite writeLanguageChoice(const QString &languageFile, const QString &path = kLanguageChoiceFileName);
