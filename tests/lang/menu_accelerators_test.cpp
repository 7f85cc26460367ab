// Accelerator letters: every caption of a menu gets one of its own, marked or not in the language file.
#include "lang/menu_accelerators.h"

#include <gtest/gtest.h>

namespace {
// Converts UTF-8 literals so the Cyrillic captions compare as text.
QStringList list(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out.append(QString::fromUtf8(i));
    return out;
}
} // namespace

TEST(MenuAccelerators, EveryCaptionGetsALetterOfItsOwn)
{
    struct Case {
        const char *name;
        QStringList captions;
        QStringList expected;
    } cases[] = {
        {"the menu bar of the shipped file: Help clashed with Edit, Options had none",
         list({"&Файл", "&Вид", "&Правка", "Настройки", "&Помощь"}),
         list({"&Файл", "&Вид", "&Правка", "&Настройки", "П&омощь"})},
        {"no marks at all: word starts first, then any free letter",
         list({"Очистить все", "Очистить выбранные", "Очистить исключенные", "Копировать все в буфер обмена"}),
         list({"&Очистить все", "Очистить &выбранные", "Очистить &исключенные", "&Копировать все в буфер обмена"})},
        {"letters compare without case",
         list({"&open", "Options"}), list({"&open", "O&ptions"})},
        {"a literal ampersand is no mark and stays literal",
         list({"Copy && paste", "Cut"}), list({"&Copy && paste", "C&ut"})},
        {"an empty caption stays empty",
         list({"", "Exit"}), list({"", "&Exit"})},
        {"a caption whose letters are all taken stays without",
         list({"&Ab", "&Ba", "ab"}), list({"&Ab", "&Ba", "ab"})},
        {"digits count as letters",
         list({"1 2", "1 3"}), list({"&1 2", "1 &3"})},
    };
    // Captions are taken in order, and an earlier mark wins. In the first case &Правка keeps П, so
    // &Помощь moves to its next free letter о, and the unmarked Настройки gets Н. Letters compare
    // without case and digits count as letters; a caption with no free letter stays as it was.
    for (const Case &c : cases)
        EXPECT_EQ(withUniqueAccelerators(c.captions), c.expected) << c.name;
}

TEST(MenuAccelerators, TheShownTextDropsTheMarkOnly)
{
    // withoutAccelerator drops a single & and turns && into one literal &.
    EXPECT_EQ(withoutAccelerator(QStringLiteral("&Файл")), QStringLiteral("Файл"));
    EXPECT_EQ(withoutAccelerator(QStringLiteral("Copy && &paste")), QStringLiteral("Copy & paste"));
    EXPECT_EQ(withoutAccelerator(QStringLiteral("Plain")), QStringLiteral("Plain"));
}
