// Program entry: refuses to start without main.ini, creates the windows and runs the message loop.
#include "app/interaction_qt.h"
#include "app/main_window.h"
#include "app/settings_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Quarnel"));
    // Every file lives next to the program and is addressed by its bare name.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    QtInteraction interaction;
    if (!QFile::exists(kSettingsFileName)) {
        interaction.showMessage(
            QStringLiteral("Warning: file main.ini not exists.\r\nPlease reinstall this file. Program terminate"));
        return 0;
    }
    TForm1 form(&interaction);
    if (form.startAborted())
        return 0;
    interaction.setOwner(&form);
    form.createDialogs();
    if (form.endRequested())
        return 0;
    form.show();
    return app.exec();
}
