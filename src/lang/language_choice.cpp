// The shipped languages and the stored choice among them.
#include "lang/language_choice.h"

#include "app/cp1251.h"
#include "app/settings_file.h"

#include <QFileInfo>

const QList<ShippedLanguage> &shippedLanguages()
{
    static const QList<ShippedLanguage> languages = {
        {kRussianLanguageFile, QStringLiteral("Licenze.txt"), QStringLiteral("Русский"), QStringLiteral("ru")},
        {QStringLiteral("LanguageEng.txt"), QStringLiteral("LicenzeEng.txt"), QStringLiteral("English"),
         QStringLiteral("en")},
    };
    return languages;
}

const ShippedLanguage &shippedLanguage(const QString &fileName)
{
    for (const ShippedLanguage &l : shippedLanguages())
        if (l.fileName == fileName)
            return l;
    // Any name not in the list, an empty one included, falls back to the first entry, which is
    // Russian.
    return shippedLanguages().constFirst();
}

QString readLanguageChoice(const QString &path)
{
    // A missing choice is the usual case: Russian, without reading anything.
    if (!QFileInfo(path).isFile())
        return kRussianLanguageFile;
    const LineFileRead r = readLineFile(path, kMaxLanguageChoiceBytes);
    // A usable choice needs at least the name line and the check line, and the check line must
    // match. A failed read, a shorter file or a mismatch all give Russian.
    if (!r.ok || r.lines.size() < 2 || !checkLineMatches(r.lines))
        return kRussianLanguageFile;
    // The name is decoded from CP1251 and passed through shippedLanguage, so a checked but unknown
    // name still ends in Russian.
    return shippedLanguage(fromCp1251(r.lines.first())).fileName;
}

FileWrite writeLanguageChoice(const QString &languageFile, const QString &path)
{
    LineList lines{toCp1251(languageFile)};
    // The check line covers only the name line and is appended as the last line, which is what
    // readLanguageChoice checks.
    lines.append(CheckText(lines));
    return writeLineFile(path, lines);
}
