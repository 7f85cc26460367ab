// The program's pictures: toolbar and board button icons and the program icon, drawn at start.
#pragma once
#include <QIcon>

enum class Picture { New, Open, Save, Print, Options, Help, Exit, ClearAll, ClearSelected, ClearEliminated,
                     CopyAll, CopySelected, CopyEliminated, Paste, Compact, Restore, Program };

QIcon pictureIcon(Picture which);
// The lottery ball as the launcher shows it, large and sharp; read from the program's resources.
QIcon programIcon();
