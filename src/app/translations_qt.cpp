// Loading Qt's own translations from the folder Qt was installed with.
#include "app/translations_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

namespace {
QPointer<QTranslator> installed;
QString installedLanguage;
} // namespace

bool installQtTranslations(const QString &language)
{
    if (installed && language == installedLanguage)
        return true; // already in place: start-up asks twice, before the window and with its texts
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    if (language.isEmpty() || language.startsWith(QStringLiteral("en")))
        return false;
    auto *translator = new QTranslator(QCoreApplication::instance());
    // qtbase holds the message boxes, the file dialog and the print dialog.
    if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    installedLanguage = language;
    return true;
}

QString standardButtonText(QDialogButtonBox::StandardButton button)
{
    // The captions Qt's own boxes carry, from the same translation. Asking a button box would build its
    // buttons with their icons, and on some desktops start the desktop's toolkit: milliseconds at start-up.
    switch (button) {
    case QDialogButtonBox::Ok:
        return QCoreApplication::translate("QPlatformTheme", "OK");
    case QDialogButtonBox::Cancel:
        return QCoreApplication::translate("QPlatformTheme", "Cancel");
    default: {
        QDialogButtonBox box(button);
        return box.button(button) ? box.button(button)->text() : QString();
    }
    }
}
