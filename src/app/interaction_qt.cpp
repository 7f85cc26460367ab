// Qt implementation of the interaction seam.
#include "app/interaction_qt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// The caption of the program's plain messages.
const QString kMessageCaption = QStringLiteral("Quarnel");
} // namespace

void QtInteraction::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, kMessageCaption, text, QMessageBox::Ok, owner_);
    box.exec();
}

bool QtInteraction::askYesNo(const QString &text, const QString &caption)
{
    return QMessageBox::question(owner_, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

Interaction::Choice QtInteraction::askSaveDiscardCancel(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, caption, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner_);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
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
