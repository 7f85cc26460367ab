// Qt implementation of the interaction seam.
#include "app/interaction_qt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// The caption of the program's plain messages.
const QString kMessageCaption = QStringLiteral("Quarnel");
// What a title bar takes besides its caption: the window's icon, its buttons and the margins.
constexpr int kTitleBarExtra = 140;
} // namespace

int captionRoom(const QString &caption, const QFont &font)
{
    // Title bars commonly write in bold, often a little larger than the dialog's text.
    QFont title = font;
    title.setBold(true);
    if (title.pointSizeF() > 0)
        title.setPointSizeF(title.pointSizeF() * 1.1);
    else if (title.pixelSize() > 0)
        title.setPixelSize(title.pixelSize() * 11 / 10 + 1);
    return QFontMetrics(title).horizontalAdvance(caption) + kTitleBarExtra;
}

void makeRoomForCaption(QMessageBox &box)
{
    // A message box is as wide as its text and buttons, and a short question would leave its caption
    // cut in the title bar: a spacer as wide as the caption needs keeps the box at least that wide.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(captionRoom(box.windowTitle(), box.font()), 0, QSizePolicy::Fixed,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void QtInteraction::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, kMessageCaption, text, QMessageBox::Ok, owner_);
    makeRoomForCaption(box);
    box.exec();
}

bool QtInteraction::askYesNo(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, owner_);
    box.setDefaultButton(QMessageBox::No);
    makeRoomForCaption(box);
    return box.exec() == QMessageBox::Yes;
}

Interaction::Choice QtInteraction::askSaveDiscardCancel(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, caption, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner_);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    makeRoomForCaption(box);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Choice::Save;
    case QMessageBox::Discard:
        return Choice::Discard;
    default:
        return Choice::Cancel;
    }
}

namespace {
QString runFileDialog(QWidget *owner, QFileDialog::AcceptMode mode, const QString &folder,
                      const QString &presetName, const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dialog(owner, QString(), folder, filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!presetName.isEmpty())
        dialog.selectFile(presetName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
} // namespace

QString QtInteraction::chooseOpenFile(const QString &folder, const QString &filter, const QString &defaultSuffix)
{
    return runFileDialog(owner_, QFileDialog::AcceptOpen, folder, QString(), filter, defaultSuffix);
}

QString QtInteraction::chooseSaveFile(const QString &folder, const QString &presetName, const QString &filter,
                                      const QString &defaultSuffix)
{
    return runFileDialog(owner_, QFileDialog::AcceptSave, folder, presetName, filter, defaultSuffix);
}

bool QtInteraction::choosePrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, owner_);
    return dialog.exec() == QDialog::Accepted;
}

int QtInteraction::execDialog(QDialog &dialog)
{
    return dialog.exec();
}

void QtInteraction::showPopup(QMenu &menu, const QPoint &globalPos)
{
    menu.exec(globalPos);
}

void QtInteraction::openLink(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
