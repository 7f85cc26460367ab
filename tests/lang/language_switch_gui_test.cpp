// Switching the interface between Russian and English in a running window, and keeping the choice.
#include "app/main_window.h"
#include "app/new_lottery_dialog.h"
#include "app/translations_qt.h"
#include "extras/first_run_dialog.h"
#include "gui_support.h"
#include "history/history_window.h"
#include "lang/language_choice.h"
#include "lang/language_file.h"
#include "lang/language_lines.h"
#include "lang/menu_accelerators.h"
#include "results/import_dialog.h"
#include "results/options_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Returns the first Language menu action whose text equals the given name exactly, or nullptr, so
// the caller's ASSERT_NE catches a missing item.
QAction *languageItem(TForm1 &form, const QString &ownName)
{
    for (QAction *a : form.LanguageMenu->actions())
        if (a->text() == ownName)
            return a;
    return nullptr;
}

} // namespace

TEST(LanguageSwitch, TheMenuSwitchesEveryWindowAtOnceAndTheChoiceStays)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    // Read before the program starts, so the file written at close can be compared with it byte
    // for byte.
    const QByteArray ini = folder.read(QStringLiteral("main.ini"));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // Russian when nothing is chosen, Qt's own buttons included.
    EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("Ручной ввод"));
    // standardButtonText covers Qt's own button texts, and the dialog's Cancel button is checked
    // alongside it.
    EXPECT_EQ(standardButtonText(QDialogButtonBox::Cancel), QStringLiteral("Отмена"));
    EXPECT_EQ(form->OKBottomDlg2->CancelBtn->text(), QStringLiteral("Отмена"));
    // withoutAccelerator drops the mark, so the comparison does not depend on which letter the
    // menu title got.
    EXPECT_EQ(withoutAccelerator(form->LanguageMenu->title()), QStringLiteral("Язык / Language"));
    ASSERT_NE(languageItem(*form, QStringLiteral("Русский")), nullptr);
    QAction *english = languageItem(*form, QStringLiteral("English"));
    ASSERT_NE(english, nullptr);

    // The switch completes within trigger, so the texts are checked right after it, and no message
    // may have been shown.
    english->trigger();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("Manual input"));
    EXPECT_EQ(standardButtonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
    EXPECT_EQ(form->OKBottomDlg2->CancelBtn->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(form->Button2->text(), QStringLiteral("Generate all"));
    EXPECT_EQ(form->SpeedButton1->toolTip(), QStringLiteral("Clear all"));
    EXPECT_EQ(form->Panel4->text(), QStringLiteral("Lottery: 6 from 52"));
    EXPECT_EQ(form->Panel6->text(), QStringLiteral("Selected: 0"));
    EXPECT_EQ(form->Label4->text(), QStringLiteral("Lotteries:"));
    EXPECT_EQ(form->Label18->text(), QStringLiteral("Superloto (Ukraine)"));
    // Only the start of the long tab tool tip is compared.
    EXPECT_TRUE(form->PageControl1->tabToolTip(2).startsWith(QStringLiteral("The \"Statistics\" tab")));
    // The Options dialog and OKBottomDlg1 change too, although neither is shown, and the agreement
    // text in Memo1 changes with them.
    EXPECT_EQ(form->Options_OKBottomDlg3->PageControl1->tabText(1), QStringLiteral("Statistics"));
    EXPECT_EQ(form->OKBottomDlg1->OKBtn->text(), QStringLiteral("I agree"));
    EXPECT_TRUE(form->OKBottomDlg1->Memo1->toPlainText().startsWith(QStringLiteral("QUARNEL LICENSE AGREEMENT")));
    // N14Click shows one message, which must be line kLineHelpNotice read from the English file.
    form->N14Click();
    EXPECT_EQ(ui.messages.last(), form->lng(kLineHelpNotice));
    EXPECT_TRUE(ui.messages.last().startsWith(QStringLiteral("Work on this")));

    // The choice lives in its own file; main.ini is written exactly as before.
    EXPECT_TRUE(folder.read(QStringLiteral("language.ini")).startsWith("LanguageEng.txt\r\n"));
    ASSERT_TRUE(closeWindow(*form));
    EXPECT_EQ(folder.read(QStringLiteral("main.ini")), ini);
    // The first window is destroyed before the second start, so the second window reads the choice
    // from language.ini on its own.
    form.reset();

    RecordingInteraction again;
    auto second = startProgram(again);
    EXPECT_EQ(second->GroupBox1->title(), QStringLiteral("Manual input"));
    // Switching back in a program that started in English restores the Russian texts, including
    // Qt's button in the dialog.
    languageItem(*second, QStringLiteral("Русский"))->trigger();
    EXPECT_EQ(second->GroupBox1->title(), QStringLiteral("Ручной ввод"));
    EXPECT_EQ(second->OKBottomDlg2->CancelBtn->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(second->Label4->text(), QStringLiteral("Лотереи:"));
    // The welcome button follows line kLineWelcomeOk of whichever file is now loaded.
    EXPECT_EQ(second->OKBottomDlg1->OKBtn->text(), second->lng(kLineWelcomeOk));
}

TEST(LanguageSwitch, TheImportDialogTakesTheNewLanguageAndSaysItsFilesStatusInIt)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    folder.write(QStringLiteral("semicolon.txt"), "3,17,25;40,41,49\r\n");
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TImportOKBottomDlg3 &dlg = *form->ImportOKBottomDlg3;
    struct Texts {
        const char *file;
        QString title, heading, enterSeparator, separator, drawNumbers, leadingZeros, openFile, noFile, from;
        QString badCharacter; // the status of the file with a semicolon
    };
    const Texts languages[] = {
        {"LanguageEng.txt", QStringLiteral("Import results"), QStringLiteral("Import lottery results"),
         QStringLiteral("Enter the separator between numbers"), QStringLiteral("Separator="),
         QStringLiteral("Each line starts with the draw number"), QStringLiteral("Numbers as 01,02,... (not 1,2,...)"),
         QStringLiteral("Open file"), QStringLiteral("No file open"), QStringLiteral("from"),
         QStringLiteral("The file holds characters that are not allowed (line 1, character \";\").")},
        {"LanguageRus.txt", QStringLiteral("Импорт результатов"), QStringLiteral("Импорт результатов лотереи"),
         QStringLiteral("Введите разделитель между числами"), QStringLiteral("Разделитель="),
         QStringLiteral("В начале строки номер тиража"), QStringLiteral("Числа как 01,02,... (не 1,2,...)"),
         QStringLiteral("Открыть файл"), QStringLiteral("Файл не открыт"), QStringLiteral("из"),
         QStringLiteral("В файле недопустимые символы (строка 1, символ «;»).")},
    };
    // No file chosen yet: the status is the language's own "no file" text.
    for (const Texts &t : languages) {
        SCOPED_TRACE(t.file);
        // switchLanguage returns true on success. It runs while the import dialog is hidden, so
        // the dialog's labels must change without it being shown.
        ASSERT_TRUE(form->switchLanguage(QString::fromLatin1(t.file)));
        EXPECT_EQ(dlg.windowTitle(), t.title);
        EXPECT_EQ(dlg.Label4->text(), t.heading);
        EXPECT_EQ(dlg.Label3->text(), t.enterSeparator);
        EXPECT_EQ(dlg.Label5->text(), t.separator);
        EXPECT_EQ(dlg.CheckBox1->text(), t.drawNumbers);
        EXPECT_EQ(dlg.CheckBox2->text(), t.leadingZeros);
        EXPECT_EQ(dlg.Button1->text(), t.openFile);
        EXPECT_EQ(dlg.Label1->text(), t.from);
        EXPECT_EQ(dlg.Label2->text(), t.noFile);
    }
    // A file that failed a test: its status follows every switch.
    ui.openFiles = {folder.path(QStringLiteral("semicolon.txt"))};
    // Button1Click opens the file queued in ui.openFiles, and the failed test leaves OK disabled.
    dlg.Button1Click();
    EXPECT_FALSE(dlg.OKBtn->isEnabled());
    for (const Texts &t : languages) {
        SCOPED_TRACE(t.file);
        ASSERT_TRUE(form->switchLanguage(QString::fromLatin1(t.file)));
        EXPECT_EQ(dlg.Label2->text(), t.badCharacter);
        // A switch changes texts only, so OK stays disabled.
        EXPECT_FALSE(dlg.OKBtn->isEnabled());
    }
    // The failure is shown in Label2, never as a message.
    EXPECT_TRUE(ui.messages.isEmpty());
}

namespace {
// The names a screen reader announces for the scroll arrows of every tab bar of the window and of the
// windows it owns.
QStringList scrollButtonNames(const QWidget &window)
{
    // findChildren searches recursively from the window, so tab bars of the windows it owns count
    // too. Only the direct QToolButton children of each bar are taken, which are the bar's scroll
    // arrows.
    QStringList names;
    for (QTabBar *bar : window.findChildren<QTabBar *>())
        for (QToolButton *b : bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            names.append(b->accessibleName());
    return names;
}
} // namespace

TEST(LanguageSwitch, TheTabBarsScrollArrowsAreNamedInTheNewLanguage)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    installQtTranslations(QStringLiteral("ru")); // as the program entry does before the window is made
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // Opening the history window adds its tab bar to the ones searched.
    form->History1Click();
    const QStringList russian = scrollButtonNames(*form);
    // Main window, history window and Options dialog: two arrows each.
    ASSERT_EQ(russian.size(), 6) << russian.join(QLatin1Char('|')).toStdString();
    // There are three bars, each with a left and a right arrow.
    EXPECT_EQ(russian.count(QStringLiteral("Прокрутить влево")), 3) << russian.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(russian.count(QStringLiteral("Прокрутить вправо")), 3);

    ASSERT_TRUE(form->switchLanguage(QStringLiteral("LanguageEng.txt")));
    const QStringList english = scrollButtonNames(*form);
    EXPECT_EQ(english.count(QStringLiteral("Scroll Left")), 3) << english.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(english.count(QStringLiteral("Scroll Right")), 3);

    ASSERT_TRUE(form->switchLanguage(QStringLiteral("LanguageRus.txt")));
    // Back in Russian, the names match the first list in both content and order.
    EXPECT_EQ(scrollButtonNames(*form), russian);
    // Closes the history window and sets the Qt translations back to English for the tests that
    // follow in the same process.
    form->HistoryWindow->close();
    installQtTranslations(QStringLiteral("en"));
}

TEST(LanguageSwitch, AMissingLanguageFileIsReportedAndChangesNothing)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("LanguageEng.txt"));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // Start-up messages are dropped, so only the switch's own message is counted.
    ui.messages.clear();
    EXPECT_FALSE(form->switchLanguage(QStringLiteral("LanguageEng.txt")));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("LanguageEng.txt")));
    // The window keeps its Russian texts and no language.ini is written, so the failed switch
    // leaves the choice as it was.
    EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("Ручной ввод"));
    EXPECT_FALSE(folder.exists(QStringLiteral("language.ini")));
}

// ---------------------------------------------------------------- a chosen language that cannot be used

struct UnusableLanguageCase {
    // name labels the trace, spoil breaks the chosen file after the choice is written, and reason
    // builds the expected text from the form's own language lines.
    const char *name;
    std::function<void(ProgramFolder &)> spoil;
    std::function<QString(const TForm1 &)> reason; // what the message says about the file
};

TEST(LanguageChoice, AChosenFileThatCannotBeUsedStartsTheProgramInRussianAndSaysSoOnce)
{
    const QString english = QStringLiteral("LanguageEng.txt");
    const UnusableLanguageCase cases[] = {
        {"missing", [&](ProgramFolder &f) { f.remove(english); },
         [&](const TForm1 &form) {
             // Both arguments fill the kLineCannotOpenFile line: first the file name, then the
             // reason line for a missing file.
             return form.lng(kLineCannotOpenFile).arg(english, form.lng(kLineReasonNoSuchFile));
         }},
        {"a folder",
         [&](ProgramFolder &f) {
             f.remove(english);
             // A folder takes the file's name, so opening it fails for a reason other than the
             // file being absent.
             ASSERT_TRUE(QDir(f.path(QString())).mkdir(english));
         },
         [&](const TForm1 &form) { return form.lng(kLineCannotOpenFile).arg(english, form.lng(kLineReasonIsFolder)); }},
        {"too short", [&](ProgramFolder &f) { f.write(english, "a\r\nb\r\nc\r\n"); },
         [&](const TForm1 &form) {
             // Three lines were read against the minimumLanguageLines() that are needed.
             return form.lng(kLineLanguageTooShort).arg(english).arg(3).arg(minimumLanguageLines());
         }},
        {"a gibibyte",
         [&](ProgramFolder &f) {
             QFile file(f.path(english));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // resize makes the file 1 GiB long without writing any content. The expected reason
             // quotes 1024 formatted by the Russian locale, digit grouping included.
             ASSERT_TRUE(file.resize(qint64(1) << 30));
         },
         [&](const TForm1 &form) {
             return form.lng(kLineCannotReadFile)
                 .arg(english, form.lng(kLineReasonTooLarge).arg(QLocale(QStringLiteral("ru")).toString(1024)));
         }},
    };
    for (const UnusableLanguageCase &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        folder.remove(QStringLiteral("1.pln"));
        // The choice is written and read back before the file is spoiled, so the end of the test
        // can check that start-up left it unchanged.
        ASSERT_TRUE(writeLanguageChoice(english).ok);
        const QByteArray choice = folder.read(QStringLiteral("language.ini"));
        c.spoil(folder);
        RecordingInteraction ui;
        auto form = startProgram(ui);
        // Russian, as when nothing is chosen, Qt's own buttons included.
        EXPECT_EQ(form->LanguageFileName, kRussianLanguageFile);
        EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("Ручной ввод"));
        EXPECT_EQ(standardButtonText(QDialogButtonBox::Cancel), QStringLiteral("Отмена"));
        ASSERT_EQ(ui.messages.size(), 1) << ui.messages.join(QLatin1Char('|')).toStdString();
        QString reason = c.reason(*form);
        // The reason gets a full stop when it lacks one, then CR LF and the fallback line. All of
        // this goes out in the one message.
        if (!reason.endsWith(QLatin1Char('.')))
            reason += QLatin1Char('.');
        EXPECT_EQ(ui.messages[0], reason + QStringLiteral("\r\n") + form->lng(kLineLanguageFallback));
        // The rest of the start-up ran: the plan is loaded, and the close writes the settings.
        EXPECT_FALSE(form->startAborted());
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - lotto.pln"));
        // main.ini is removed so that its presence after closing proves the close wrote the
        // settings.
        folder.remove(QStringLiteral("main.ini"));
        ASSERT_TRUE(closeWindow(*form));
        EXPECT_TRUE(folder.exists(QStringLiteral("main.ini")));
        // The choice stays for when the file is back.
        EXPECT_EQ(folder.read(QStringLiteral("language.ini")), choice);
    }
}
