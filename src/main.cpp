// Program entry: the files live next to the program and are addressed by their bare names.
#include "app/interaction_qt.h"
#include "app/program_window.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    prepareApplication();
    QtInteraction interaction;
    return runProgram(interaction);
}
