// The colours the program chooses itself, kept readable on the background they are drawn on, in a light
// desktop theme and in a dark one.
#pragma once
#include <QColor>

class QPalette;

// The least contrast ratio the program's own colours keep against their background.
inline constexpr double kReadableContrast = 4.5;

// The relative luminance of an opaque colour: 0 for black, 1 for white.
double relativeLuminance(const QColor &colour);
// The contrast ratio of two opaque colours, from 1 (alike) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);
// `wanted` where it is readable on `background`; otherwise the same hue, darker on a light background or
// lighter on a dark one, just as far as the ratio asks.
QColor readableOn(const QColor &wanted, const QColor &background, double ratio = kReadableContrast);

// The program's colours for the marks, as they were chosen for a white background.
inline const QColor kSelectedColour(0, 140, 0);   // selected numbers: green
inline const QColor kEliminatedColour(200, 0, 0); // eliminated numbers: red
// The same made readable on the window's background of a palette (status bar texts, the line of
// selected numbers under the board).
QColor selectedColourOn(const QColor &background);
QColor eliminatedColourOn(const QColor &background);
// The property of a label that opens a link: it takes the link colour of the palette.
inline constexpr char kLinkProperty[] = "quarnelLink";
// A link's colour: the palette's own, as readable on the window background as the program's other texts.
QColor linkColour(const QPalette &palette);
