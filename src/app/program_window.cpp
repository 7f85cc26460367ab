// The program run.
#include "app/program_window.h"

#include "app/interaction_qt.h"
#include "app/main_window.h"
#include "app/program_style_qt.h"
#include "app/settings_file.h"
#include "app/single_instance_qt.h"
#include "app/translations_qt.h"
#include "lang/language_choice.h"

#include <QApplication>
#include <QDir>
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

namespace {
// Said by a second start when the running copy could not be reached (before any language line is read).
QString alreadyRunningText()
{
    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
    if (shippedLanguage(readLanguageChoice()).qtLanguage == QStringLiteral("ru"))
        return QStringLiteral("Quarnel уже запущен из папки \"%1\". Вторая копия не открывается, чтобы две копии "
                              "не записывали свои данные поверх друг друга.")
            .arg(folder);
    return QStringLiteral("Quarnel is already running from the folder \"%1\". A second copy is not opened, so that "
                          "the two never write over each other's data.")
        .arg(folder);
}

void bringForward(QWidget &window)
{
    if (window.isMinimized())
        window.showNormal();
    window.raise();
    window.activateWindow();
    // A dialog open in the running copy stays in front of its window.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}
} // namespace

int runProgram(Interaction &interaction)
{
    // One copy per program folder: a second one would write its own older table and marks over the first's.
    SingleInstance instance(QDir::currentPath());
    if (instance.take() == SingleInstance::Start::Running) {
        if (!instance.askRunningToShow())
            interaction.showMessage(alreadyRunningText());
        return 0;
    }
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
    instance.listen([&form] { bringForward(form); });
    form.createDialogsOnceShown();
    form.show();
    form.activateWindow(); // also without a window manager the first activation comes
    return QApplication::exec();
}
