// The language the user chose, kept in language.ini.
#include "app/settings_file.h"
#include "lang/language_choice.h"
#include "test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(LanguageChoice, RussianUnlessAShippedLanguageIsStoredIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kLanguageChoiceFileName);
    // The temporary folder starts empty, so this reads a file that does not exist, and it must
    // still give the Russian default.
    EXPECT_EQ(readLanguageChoice(path), kRussianLanguageFile); // nothing chosen

    ASSERT_TRUE(writeLanguageChoice(QStringLiteral("LanguageEng.txt"), path).ok);
    // The stored form is the file name, CR LF, then CheckText computed over that one name, then CR
    // LF. Each refused case below breaks one part of this shape.
    EXPECT_EQ(readAll(path), QByteArray("LanguageEng.txt\r\n") + CheckText({"LanguageEng.txt"}) + "\r\n");
    EXPECT_EQ(readLanguageChoice(path), QStringLiteral("LanguageEng.txt"));

    const struct {
        const char *name;
        QByteArray bytes;
    } refused[] = {
        {"edited without its check line", "LanguageEnh.txt\r\n" + CheckText({"LanguageEng.txt"}) + "\r\n"},
        {"no check line", "LanguageEng.txt\r\n"},
        {"a file the program does not ship", "../etc/x.txt\r\n" + CheckText({"../etc/x.txt"}) + "\r\n"},
        {"empty", ""},
    };
    // Each case overwrites the same path and expects the Russian default. The first case keeps a
    // check line computed for LanguageEng.txt under a changed name, so the sum catches a
    // one-letter edit.
    for (const auto &c : refused) {
        writeAll(path, c.bytes);
        EXPECT_EQ(readLanguageChoice(path), kRussianLanguageFile) << c.name;
    }
}

TEST(LanguageChoice, EveryShippedLanguageHasItsOwnAgreement)
{
    // Russian must be the first entry, and an unknown name falls back to it as well, as the last
    // check shows.
    EXPECT_EQ(shippedLanguages().constFirst().fileName, kRussianLanguageFile);
    for (const ShippedLanguage &l : shippedLanguages()) {
        // Both the language file and its agreement are looked up under data/ in the source tree
        // through sourcePath.
        EXPECT_TRUE(QFile::exists(sourcePath(QStringLiteral("data/") + l.fileName))) << l.fileName.toStdString();
        EXPECT_TRUE(QFile::exists(sourcePath(QStringLiteral("data/") + l.agreementFile))) << l.fileName.toStdString();
    }
    EXPECT_EQ(shippedLanguage(QStringLiteral("nothing.txt")).fileName, kRussianLanguageFile);
}
