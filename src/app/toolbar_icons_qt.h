// The program's pictures: toolbar and board button icons, drawn at start, and the program icon.
#pragma once
#include <QIcon>

enum class Picture { New, Open, Save, Print, Options, Help, Exit, ClearAll, ClearSelected, ClearEliminated,
                     CopyAll, CopySelected, CopyEliminated, Paste, Compact, Restore };

QIcon pictureIcon(Picture which);
// The lottery ball the launcher shows too, read when a size of it is first asked for.
QIcon programIcon();
