// Program entry: the files live next to the program and are addressed by their bare names.
#include "app/font_warm_up_qt.h"
#include "app/interaction_qt.h"
#include "app/program_window.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    FontConfigWarmUp fonts; // read while Qt starts
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    prepareApplication();
    QtInteraction interaction;
    fonts.wait(); // before the window measures its first text
    return runProgram(interaction);
}
