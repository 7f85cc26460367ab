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

void QtInteraction::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, owner_);
    box.exec();
}

bool QtInteraction::askYesNo(const QString &text, const QString &caption)
{
    return QMessageBox::question(owner_, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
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
