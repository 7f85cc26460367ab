// Program entry: the files live next to the program and are addressed by their bare names.
#include "app/interaction_qt.h"
#include "app/program_window.h"
#include "app/translations_qt.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The name of the program's files and of its window class; no display name, which Qt would append
    // to every window title.
    QApplication::setApplicationName(QStringLiteral("quarnel"));
    QApplication::setDesktopFileName(QStringLiteral("quarnel"));
    installQtTranslations(QStringLiteral("ru"));
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QtInteraction interaction;
    return runProgram(interaction);
}
