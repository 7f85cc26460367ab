// Switching the interface between Russian and English in a running window, and keeping the choice.
#include "app/main_window.h"
#include "app/new_lottery_dialog.h"
#include "app/translations_qt.h"
#include "extras/first_run_dialog.h"
#include "gui_support.h"
#include "lang/language_choice.h"
#include "lang/language_file.h"
#include "lang/language_lines.h"
#include "lang/menu_accelerators.h"
#include "results/options_dialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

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
    const QByteArray ini = folder.read(QStringLiteral("main.ini"));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // Russian when nothing is chosen, Qt's own buttons included.
    EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("Ручной ввод"));
    EXPECT_EQ(standardButtonText(QDialogButtonBox::Cancel), QStringLiteral("Отмена"));
    EXPECT_EQ(form->OKBottomDlg2->CancelBtn->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(withoutAccelerator(form->LanguageMenu->title()), QStringLiteral("Язык / Language"));
    ASSERT_NE(languageItem(*form, QStringLiteral("Русский")), nullptr);
    QAction *english = languageItem(*form, QStringLiteral("English"));
    ASSERT_NE(english, nullptr);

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
    EXPECT_TRUE(form->PageControl1->tabToolTip(2).startsWith(QStringLiteral("The \"Statistics\" tab")));
    EXPECT_EQ(form->Options_OKBottomDlg3->PageControl1->tabText(1), QStringLiteral("Statistics"));
    EXPECT_EQ(form->OKBottomDlg1->OKBtn->text(), QStringLiteral("I agree"));
    EXPECT_TRUE(form->OKBottomDlg1->Memo1->toPlainText().startsWith(QStringLiteral("QUARNEL LICENSE AGREEMENT")));
    form->N14Click();
    EXPECT_EQ(ui.messages.last(), form->lng(kLineHelpNotice));
    EXPECT_TRUE(ui.messages.last().startsWith(QStringLiteral("Work on this")));

    // The choice lives in its own file; main.ini is written exactly as before.
    EXPECT_TRUE(folder.read(QStringLiteral("language.ini")).startsWith("LanguageEng.txt\r\n"));
    ASSERT_TRUE(closeWindow(*form));
    EXPECT_EQ(folder.read(QStringLiteral("main.ini")), ini);
    form.reset();

    RecordingInteraction again;
    auto second = startProgram(again);
    EXPECT_EQ(second->GroupBox1->title(), QStringLiteral("Manual input"));
    languageItem(*second, QStringLiteral("Русский"))->trigger();
    EXPECT_EQ(second->GroupBox1->title(), QStringLiteral("Ручной ввод"));
    EXPECT_EQ(second->OKBottomDlg2->CancelBtn->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(second->Label4->text(), QStringLiteral("Лотереи:"));
    EXPECT_EQ(second->OKBottomDlg1->OKBtn->text(), second->lng(kLineWelcomeOk));
}

TEST(LanguageSwitch, AMissingLanguageFileIsReportedAndChangesNothing)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("LanguageEng.txt"));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    ui.messages.clear();
    EXPECT_FALSE(form->switchLanguage(QStringLiteral("LanguageEng.txt")));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("LanguageEng.txt")));
    EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("Ручной ввод"));
    EXPECT_FALSE(folder.exists(QStringLiteral("language.ini")));
}

// ---------------------------------------------------------------- a chosen language that cannot be used

struct UnusableLanguageCase {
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
             return form.lng(kLineCannotOpenFile).arg(english, form.lng(kLineReasonNoSuchFile));
         }},
        {"a folder",
         [&](ProgramFolder &f) {
             f.remove(english);
             ASSERT_TRUE(QDir(f.path(QString())).mkdir(english));
         },
         [&](const TForm1 &form) { return form.lng(kLineCannotOpenFile).arg(english, form.lng(kLineReasonIsFolder)); }},
        {"too short", [&](ProgramFolder &f) { f.write(english, "a\r\nb\r\nc\r\n"); },
         [&](const TForm1 &form) {
             return form.lng(kLineLanguageTooShort).arg(english).arg(3).arg(minimumLanguageLines());
         }},
        {"a gibibyte",
         [&](ProgramFolder &f) {
             QFile file(f.path(english));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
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
        if (!reason.endsWith(QLatin1Char('.')))
            reason += QLatin1Char('.');
        EXPECT_EQ(ui.messages[0], reason + QStringLiteral("\r\n") + form->lng(kLineLanguageFallback));
        // The rest of the start-up ran: the plan is loaded, and the close writes the settings.
        EXPECT_FALSE(form->startAborted());
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - lotto.pln"));
        folder.remove(QStringLiteral("main.ini"));
        ASSERT_TRUE(closeWindow(*form));
        EXPECT_TRUE(folder.exists(QStringLiteral("main.ini")));
        // The choice stays for when the file is back.
        EXPECT_EQ(folder.read(QStringLiteral("language.ini")), choice);
    }
}
