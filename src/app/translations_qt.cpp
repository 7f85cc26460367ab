// Loading Qt's own translations from the folder Qt was installed with.
#include "app/translations_qt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QTranslator>

namespace {
QPointer<QTranslator> installed;
QString installedLanguage;
} // namespace

namespace {
bool loadQtTranslations(const QString &language)
{
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    installedLanguage.clear();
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

// Qt names the scroll arrows of a tab bar once, when it makes them, and not again when the language
// changes; screen readers announce those names.
void renameTabBarScrollButtons()
{
    const struct {
        const char *objectName;
        const char *text;
    } arrows[] = {{"ScrollLeftButton", "Scroll Left"}, {"ScrollRightButton", "Scroll Right"}};
    for (QWidget *w : QApplication::allWidgets()) {
        auto *bar = qobject_cast<QTabBar *>(w);
        if (!bar)
            continue;
        for (const auto &a : arrows)
            if (auto *button = bar->findChild<QToolButton *>(QLatin1String(a.objectName), Qt::FindDirectChildrenOnly))
                button->setAccessibleName(QCoreApplication::translate("QTabBar", a.text));
    }
}
} // namespace

bool installQtTranslations(const QString &language)
{
    if (installed && language == installedLanguage)
        return true; // already in place: start-up asks twice, before the window and with its texts
    const bool wasTranslated = installed;
    const bool loaded = loadQtTranslations(language);
    // Qt's own names that do not follow a change of the translation by themselves.
    if (loaded || wasTranslated)
        renameTabBarScrollButtons();
    return loaded;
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
