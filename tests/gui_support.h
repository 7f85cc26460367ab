// Window-test helpers: a recording stand-in for the interaction seam and a temporary program folder.
#pragma once
#include "app/interaction_qt.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>

class TForm1;

// Keeps every text shown, answers from scripts, never blocks.
class RecordingInteraction : public Interaction {
public:
    QStringList messages;
    QStringList questions;
    QList<bool> answers;  // answers to askYesNo, in order; when empty: answerWhenEmpty
    bool answerWhenEmpty = true;
    QList<Choice> choices; // answers to askSaveDiscardCancel, in order; when empty: Cancel
    QStringList choiceQuestions;
    QStringList openFiles; // answers to chooseOpenFile, in order; empty text = cancel
    QStringList saveFiles;
    QStringList fileDialogFolders;
    QStringList fileDialogFilters;
    QString savePresetName;
    bool acceptPrinter = false;
    QString printToPdf; // when set, the chosen printer writes this PDF file
    int printDialogs = 0;
    QList<QUrl> links;
    int popups = 0;
    QStringList dialogsShown; // class names of the dialogs executed
    // Runs inside a modal showing of one of our dialogs; its result is the dialog's result.
    // By default the dialog is rejected.
    std::function<int(QDialog &)> onDialog;

    void showMessage(const QString &text) override { messages.append(text); }
    bool askYesNo(const QString &text, const QString &) override
    {
        questions.append(text);
        return answers.isEmpty() ? answerWhenEmpty : answers.takeFirst();
    }
    Choice askSaveDiscardCancel(const QString &text, const QString &) override
    {
        choiceQuestions.append(text);
        return choices.isEmpty() ? Choice::Cancel : choices.takeFirst();
    }
    QString chooseOpenFile(const QString &folder, const QString &filter, const QString &) override
    {
        fileDialogFolders.append(folder);
        fileDialogFilters.append(filter);
        return openFiles.isEmpty() ? QString() : openFiles.takeFirst();
    }
    QString chooseSaveFile(const QString &folder, const QString &presetName, const QString &filter,
                           const QString &) override
    {
        fileDialogFolders.append(folder);
        fileDialogFilters.append(filter);
        savePresetName = presetName;
        return saveFiles.isEmpty() ? QString() : saveFiles.takeFirst();
    }
    bool choosePrinter(QPrinter &printer) override;
    int execDialog(QDialog &dialog) override
    {
        dialogsShown.append(QString::fromLatin1(dialog.metaObject()->className()));
        return onDialog ? onDialog(dialog) : int(QDialog::Rejected);
    }
    void showPopup(QMenu &, const QPoint &) override { ++popups; }
    void openLink(const QUrl &url) override { links.append(url); }
};

// A temporary program folder made the working directory, filled with the installation files of data/.
class ProgramFolder {
public:
    explicit ProgramFolder(bool withInstallationFiles = true);
    ~ProgramFolder();
    QString path(const QString &name) const { return dir_.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;
    void remove(const QString &name) const;

private:
    QTemporaryDir dir_;
    QString oldCurrent_;
};

// Starts the program in the current folder as the program entry does: the window, its start-up
// messages, then the dialogs.
std::unique_ptr<TForm1> startProgram(RecordingInteraction &interaction);

// The program started in a fresh folder on the lottery 6 from 49 with the board's default layout.
struct Board649 {
    Board649();
    ~Board649();
    ProgramFolder folder;
    RecordingInteraction ui;
    std::unique_ptr<TForm1> form;
};
// The program's window with the real message boxes and dialogs (QtInteraction), its start-up messages
// shown and its dialogs made; the first-run dialog stays out. Shown and exposed unless `shown` is false.
struct RealWindow {
    QtInteraction ui;
    std::unique_ptr<TForm1> form;
    explicit RealWindow(bool shown = true);
};
// Sends the window a close event, as its close button does, and lets the close sequence that follows it
// run; true when the window closed.
bool closeWindow(TForm1 &form);
// Lets queued work run (messages shown after a widget's own event, deferred clicks).
void settle();
// Waits, running the event loop, until done() holds or the time (five seconds unless given) has passed.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000);
// Answers the next real modal window (message box, dialog, pop-up menu) from a timer: `answer` gets it
// once it is open and acts on it as a user would (a key, a click). A message box's text goes to `text`.
void answerNextModal(std::function<void(QWidget &modal)> answer, QString *text = nullptr);

// A plan file of K = 6 and N = 49 with `draws` numbered draws.
QByteArray planWithDraws(int draws);
// Puts the plan into the folder and a main.ini that names it.
void startWith(ProgramFolder &folder, const QByteArray &planName, const QByteArray &plan);
// Types into the editor of results cell (column, row) one keystroke at a time, then lets queued work run.
void typeIntoCell(TForm1 &form, int column, int row, const QString &keys);

// The main.ini a close would write for these lines 0 and 1 and board entries (all zero unless given).
QByteArray settingsFile(const QByteArray &saveMarks, const QByteArray &planName);
