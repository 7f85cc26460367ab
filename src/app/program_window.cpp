// The program run.
#include "app/program_window.h"

#include "app/interaction_qt.h"
#include "app/main_window.h"
#include "app/program_style_qt.h"
#include "app/settings_file.h"
#include "app/translations_qt.h"
#include "lang/language_choice.h"

#include <QApplication>
#include <QFile>

void prepareApplication()
{
    // The name of the program's files and of its window class; no display name, which Qt would append
    // to every window title.
    QApplication::setApplicationName(QStringLiteral("quarnel"));
    QApplication::setDesktopFileName(QStringLiteral("quarnel"));
    QApplication::setStyle(new ProgramStyle);
    // The menu bar stays in the window, whose fixed layout counts on it; asking whether the desktop
    // offers a global menu bar instead means a session bus connection while the window is built.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // Qt's own texts in the interface's language, also for a message before the window exists.
    installQtTranslations(shippedLanguage(readLanguageChoice()).qtLanguage);
}

int runProgram(Interaction &interaction)
{
    if (!QFile::exists(kSettingsFileName)) {
        interaction.showMessage(
            QStringLiteral("Warning: file main.ini not exists.\r\nPlease reinstall this file. Program terminate"));
        return 0;
    }
    TForm1 form(&interaction);
    form.showStartupMessages();
    if (form.startAborted())
        return 0;
    if (auto *qt = dynamic_cast<QtInteraction *>(&interaction))
        qt->setOwner(&form);
    form.createDialogsOnceShown();
    form.show();
    form.activateWindow(); // also without a window manager the first activation comes
    return QApplication::exec();
}
