// Program entry: the files live next to the program and are addressed by their bare names.
#include "app/interaction_qt.h"
#include "app/program_window.h"
#include "app/translations_qt.h"
#include "lang/language_choice.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The name of the program's files and of its window class; no display name, which Qt would append
    // to every window title.
    QApplication::setApplicationName(QStringLiteral("quarnel"));
    QApplication::setDesktopFileName(QStringLiteral("quarnel"));
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // Qt's own texts in the interface's language, also for a message before the window exists.
    installQtTranslations(shippedLanguage(readLanguageChoice()).qtLanguage);
    QtInteraction interaction;
    return runProgram(interaction);
}
