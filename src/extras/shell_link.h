// The desktop shortcut: a freedesktop launcher file written into a folder the caller names.
#pragma once
#include <QString>

// The link's file name: `linkName` with ".lnk" appended unless it already ends in "lnk" (any case;
// a name of 4 characters or fewer is compared whole). Slashes and backslashes become '_' so the
// name can only ever be one file in the folder; empty, "." and ".." give an empty result.
QString shellLinkFileName(const QString &linkName);

// Writes a launcher for `target` (with `arguments`, a command line split like a shell does),
// started in `workingFolder`, shown as `linkName`, into `folder` (and its existing `subfolder`,
// when given). True when the file was written and made executable. No message is shown:
// an empty or unwritable folder, a bad subfolder or link name just give false.
bool CreateShellLink(const QString &folder, const QString &target, const QString &arguments,
                     const QString &workingFolder, const QString &subfolder, const QString &linkName);

// The Desktop Entry text written by CreateShellLink (UTF-8, as launchers must be).
QByteArray desktopEntryText(const QString &target, const QString &arguments,
                            const QString &workingFolder, const QString &linkName);
