// The desktop shortcut: a freedesktop launcher file written into a folder the caller names.
#pragma once
#include <QString>

// The program's icon, shipped beside the program.
inline const QString kProgramIconFileName = QStringLiteral("quarnel.png");

// The link's file name: `linkName` with ".desktop" appended unless it already ends in "desktop" (any
// case; a name of 8 characters or fewer is compared whole), since desktops start only such files.
// Slashes and backslashes become '_' so the name can only ever be one file in the folder; empty, "."
// and ".." give an empty result.
QString shellLinkFileName(const QString &linkName);

// Writes a launcher for `target` (with `arguments`, a command line split like a shell does),
// started in `workingFolder`, shown as `linkName` with the picture `icon` (a path; none when empty),
// into `folder` (and its existing `subfolder`, when given), makes it executable and, where the gio
// tool is installed, marks it trusted, as some desktops start only trusted launchers. True when the
// file was written and made executable. No message is shown: an empty or unwritable folder, a bad
// subfolder or link name just give false.
bool CreateShellLink(const QString &folder, const QString &target, const QString &arguments,
                     const QString &workingFolder, const QString &subfolder, const QString &linkName,
                     const QString &icon = QString());

// The Desktop Entry text written by CreateShellLink (UTF-8, as launchers must be).
QByteArray desktopEntryText(const QString &target, const QString &arguments, const QString &workingFolder,
                            const QString &linkName, const QString &icon = QString());
