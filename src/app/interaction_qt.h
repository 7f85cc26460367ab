// The one seam through which the program talks to the user and the desktop: messages, questions,
// file and print dialogs, modal dialogs, pop-up menus and links. Tests install a recording double.
#pragma once
#include <QPoint>
#include <QString>
#include <QUrl>

class QDialog;
class QFont;
class QMenu;
class QMessageBox;
class QPrinter;
class QWidget;

class Interaction {
public:
    virtual ~Interaction() = default;
    // Plain modal message with an OK button.
    virtual void showMessage(const QString &text) = 0;
    // Yes/No question with a question icon; true for Yes.
    virtual bool askYesNo(const QString &text, const QString &caption) = 0;
    // Save / Discard / Cancel question about unsaved work; Esc and the close box mean Cancel.
    enum class Choice { Save, Discard, Cancel };
    virtual Choice askSaveDiscardCancel(const QString &text, const QString &caption) = 0;
    // File dialogs; an empty result means the user cancelled.
    virtual QString chooseOpenFile(const QString &folder, const QString &filter, const QString &defaultSuffix) = 0;
    virtual QString chooseSaveFile(const QString &folder, const QString &presetName, const QString &filter,
                                   const QString &defaultSuffix) = 0;
    // Print dialog; false when cancelled.
    virtual bool choosePrinter(QPrinter &printer) = 0;
    // Modal showing of one of our own dialogs; returns QDialog::Accepted or Rejected.
    virtual int execDialog(QDialog &dialog) = 0;
    virtual void showPopup(QMenu &menu, const QPoint &globalPos) = 0;
    // Hands a web or mail address to the desktop; failures are silent.
    virtual void openLink(const QUrl &url) = 0;
};

// The width a window needs for its caption to show whole in its title bar, for a dialog in `font`.
int captionRoom(const QString &caption, const QFont &font);
// Widens a message box to captionRoom() of its caption.
void makeRoomForCaption(QMessageBox &box);

// The real thing: Qt message boxes and dialogs.
class QtInteraction : public Interaction {
public:
    explicit QtInteraction(QWidget *owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget *owner) { owner_ = owner; }
    void showMessage(const QString &text) override;
    bool askYesNo(const QString &text, const QString &caption) override;
    Choice askSaveDiscardCancel(const QString &text, const QString &caption) override;
    QString chooseOpenFile(const QString &folder, const QString &filter, const QString &defaultSuffix) override;
    QString chooseSaveFile(const QString &folder, const QString &presetName, const QString &filter,
                           const QString &defaultSuffix) override;
    bool choosePrinter(QPrinter &printer) override;
    int execDialog(QDialog &dialog) override;
    void showPopup(QMenu &menu, const QPoint &globalPos) override;
    void openLink(const QUrl &url) override;

private:
    QWidget *owner_;
};
