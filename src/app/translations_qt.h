// Qt's own texts (standard buttons, message boxes, file and print dialogs) in the interface's language.
#pragma once
#include <QDialogButtonBox>
#include <QString>

// Installs Qt's translations for `language` (a locale name such as "ru"), replacing those installed by an
// earlier call; may be called again when the interface changes its language. "en", or a language Qt has
// no translations for, leaves Qt's built-in English. Names Qt gave its own controls when it made them
// (the scroll arrows of the tab bars) are given again in the new language. True when a translation file
// was loaded.
bool installQtTranslations(const QString &language);

// The caption of a standard dialog button (OK, Cancel ...) in the language installed.
QString standardButtonText(QDialogButtonBox::StandardButton button);
