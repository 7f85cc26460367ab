// No message box, modal dialog or pop-up menu opens while a window is being built or inside a window's own
// event: each waits until that is over. Every case is tried with the real window, answered from a timer.
#include "app/main_window.h"
#include "extras/first_run_dialog.h"
#include "gui_support.h"
#include "lang/language_choice.h"
#include "lang/language_lines.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TForm1 *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TForm1 *>(w))
            return form;
    return nullptr;
}

// Plays the user of a program run: answers every message box with Enter (keeping its text), OK in the
// first-run dialog with the shortcut box unticked, then closes the main window. The desktop activates the
// main window while the first message box is open, as a window manager does once the window is mapped.
class RunUser : public QObject {
public:
    QStringList messages;
    int welcomeDialogs = 0;
    bool done = false;
    RunUser()
    {
        connect(&poll_, &QTimer::timeout, this, [this] { step(); });
        poll_.start(20);
    }

private:
    void step()
    {
        QWidget *modal = QApplication::activeModalWidget();
        TForm1 *form = mainWindow();
        if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible()) {
            if (!activated_ && form) {
                activated_ = true;
                QEvent activate(QEvent::WindowActivate);
                QCoreApplication::sendEvent(form, &activate);
                return; // the box is answered at the next look
            }
            messages.append(box->text());
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        if (auto *welcome = qobject_cast<TOKBottomDlg1 *>(modal); welcome && welcome->isVisible()) {
            ++welcomeDialogs;
            welcome->CheckBox1->setChecked(false);
            welcome->OKBtn->click();
            return;
        }
        if (!modal && welcomeDialogs > 0 && form && form->isVisible() && !form->closePending())
            form->close();
        done = welcomeDialogs > 0 && form && form->closed();
    }

    QTimer poll_;
    bool activated_ = false;
};

} // namespace

// ---------------------------------------------------------------- the first-run dialog's agreement

struct AgreementCase {
    const char *name;
    std::function<void(ProgramFolder &)> spoil;
};

TEST(FirstStartForReal, AnAgreementThatCannotBeShownIsToldOnceAndTheDialogFollows)
{
    const AgreementCase cases[] = {
        {"missing", [](ProgramFolder &f) { f.remove(QStringLiteral("Licenze.txt")); }},
        {"a FIFO",
         [](ProgramFolder &f) {
             f.remove(QStringLiteral("Licenze.txt"));
             ASSERT_EQ(::mkfifo("Licenze.txt", 0600), 0);
         }},
        {"over a mebibyte", [](ProgramFolder &f) { f.write(QStringLiteral("Licenze.txt"), QByteArray(1100000, 'a')); }},
    };
    for (const AgreementCase &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder; // with the first-run marker
        c.spoil(folder);
        RunUser user;
        QtInteraction ui;
        TForm1 form(&ui);
        form.showStartupMessages();
        ui.setOwner(&form);
        // The window's first frame comes before the desktop activates it: the frame makes the dialogs (as
        // createDialogs here), and the activation arrives while they are being made (see RunUser).
        ASSERT_TRUE(form.FirstRunPending);
        form.FirstRunPending = false;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        settle();
        form.FirstRunPending = true;
        form.createDialogs();
        EXPECT_TRUE(waitUntil([&] { return user.done; }));
        EXPECT_EQ(user.welcomeDialogs, 1);
        ASSERT_EQ(user.messages.size(), 1) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(user.messages[0].contains(QStringLiteral("\"Licenze.txt\""))) << user.messages[0].toStdString();
        // The run ended with the ordinary close, which writes the settings.
        EXPECT_FALSE(folder.exists(QStringLiteral("1.pln")));
        EXPECT_EQ(splitLines(folder.read(QStringLiteral("main.ini"))).value(1), QByteArray("lotto.pln"));
    }
}

// ---------------------------------------------------------------- the main window's start-up messages

TEST(StartUpMessagesForReal, OpenOnceTheWindowIsBuilt)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    // A chosen language file that is gone: the start goes on in Russian and says so.
    ASSERT_TRUE(writeLanguageChoice(QStringLiteral("LanguageEng.txt")).ok);
    folder.remove(QStringLiteral("LanguageEng.txt"));
    QtInteraction ui;
    bool built = false;
    bool openedWhileBuilding = true;
    QString text;
    answerNextModal(
        [&](QWidget &box) {
            openedWhileBuilding = !built;
            QTest::keyClick(&box, Qt::Key_Return);
        },
        &text);
    auto form = std::make_unique<TForm1>(&ui);
    built = true;
    form->showStartupMessages();
    ASSERT_TRUE(waitUntil([&] { return !text.isEmpty(); }));
    EXPECT_FALSE(openedWhileBuilding);
    EXPECT_TRUE(text.endsWith(form->lng(kLineLanguageFallback))) << text.toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// ---------------------------------------------------------------- the close sequence's questions

TEST(CloseQuestionsForReal, OpenOnceTheCloseEventIsOver)
{
    for (const bool closeAnyway : {false, true}) {
        SCOPED_TRACE(closeAnyway ? "close anyway" : "stay");
        ProgramFolder folder;
        folder.remove(QStringLiteral("1.pln"));
        startWith(folder, "my.pln", planWithDraws(5));
        const QByteArray plan = folder.read(QStringLiteral("my.pln"));
        QtInteraction ui;
        auto form = std::make_unique<TForm1>(&ui);
        ui.setOwner(form.get());
        form->showStartupMessages();
        form->createDialogs();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->boardState(0, 0) = 1;
        form->Button10Click(); // a draw added: the close writes the plan

        // Closing anyway is asked after the plan and again after the settings file.
        const int questions = closeAnyway ? 2 : 1;
        bool insideCloseEvent = false;
        bool openedInside = false;
        QStringList texts;
        std::function<void(QWidget &)> answer = [&](QWidget &box) {
            openedInside = openedInside || insideCloseEvent;
            auto &question = static_cast<QMessageBox &>(box);
            texts.append(question.text());
            if (texts.size() < questions)
                answerNextModal(answer);
            question.button(closeAnyway ? QMessageBox::Yes : QMessageBox::No)->click();
        };
        answerNextModal(answer);
        {
            const FileSizeLimit disk(64);
            QCloseEvent e;
            insideCloseEvent = true;
            QCoreApplication::sendEvent(form.get(), &e);
            insideCloseEvent = false;
            ASSERT_TRUE(waitUntil([&] { return texts.size() == questions && !QApplication::activeModalWidget(); }));
            settle();
        }
        EXPECT_FALSE(openedInside);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts[0].startsWith(
            form->lng(kLineCannotWriteFile).arg(QStringLiteral("my.pln"), form->lng(kLineReasonTooLargeForSystem))))
            << texts[0].toStdString();
        EXPECT_EQ(form->isVisible(), !closeAnyway);
        EXPECT_EQ(folder.read(QStringLiteral("my.pln")), plan);
    }
}

// ---------------------------------------------------------------- the partner links' pop-up menu

TEST(PartnerMenuForReal, OpensOnceTheContextMenuEventIsOver)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    QtInteraction ui;
    auto form = std::make_unique<TForm1>(&ui);
    ui.setOwner(form.get());
    form->showStartupMessages();
    form->createDialogs();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    bool insideEvent = false;
    bool openedInside = true;
    bool answered = false;
    answerNextModal([&](QWidget &menu) {
        openedInside = insideEvent;
        answered = true;
        EXPECT_EQ(&menu, form->PopupMenu2);
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    const QPoint centre = form->Panel3->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, centre, form->Panel3->mapToGlobal(centre));
    insideEvent = true;
    QCoreApplication::sendEvent(form->Panel3, &e);
    insideEvent = false;
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_FALSE(openedInside);
    EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
}
