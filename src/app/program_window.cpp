// The program run.
#include "app/program_window.h"

#include "app/interaction_qt.h"
#include "app/main_window.h"
#include "app/settings_file.h"

#include <QApplication>
#include <QFile>

int runProgram(Interaction &interaction)
{
    if (!QFile::exists(kSettingsFileName)) {
        interaction.showMessage(
            QStringLiteral("Warning: file main.ini not exists.\r\nPlease reinstall this file. Program terminate"));
        return 0;
    }
    TForm1 form(&interaction);
    if (form.startAborted())
        return 0;
    if (auto *qt = dynamic_cast<QtInteraction *>(&interaction))
        qt->setOwner(&form);
    form.createDialogs();
    form.show();
    form.activateWindow(); // also without a window manager the first activation comes
    return QApplication::exec();
}
