// The program's pictures: toolbar and board button icons and the program icon, drawn at start.
#pragma once
#include <QColor>
#include <QIcon>

// The property that keeps the picture a button shows, so that a new palette can draw it again.
inline constexpr char kPictureProperty[] = "quarnelPicture";

enum class Picture { New, Open, Save, Print, Options, Help, Exit, ClearAll, ClearSelected, ClearEliminated,
                     CopyAll, CopySelected, CopyEliminated, Paste, Compact, Restore, Program };

// The picture for a button on `background`: its outlines and the strokes that stand on the background
// keep their contrast on it, in a light theme and a dark one.
QIcon pictureIcon(Picture which, const QColor &background = QColor(239, 239, 239));
// The lottery ball as the launcher shows it, large and sharp; read from the program's resources.
QIcon programIcon();
