// Contrast ratios of colours and the nearest readable shade of a colour.
#include "app/colour_contrast_qt.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
} // namespace

double relativeLuminance(const QColor &colour)
{
    const QColor c = colour.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &wanted, const QColor &background, double ratio)
{
    if (contrastRatio(wanted, background) >= ratio)
        return wanted;
    // Towards black on a background that black stands out from better than white, else towards white; the
    // lightness moves and the hue stays, so green stays green.
    const bool darker = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background);
    const QColor hsl = wanted.toHsl();
    const float h = hsl.hslHueF(), s = hsl.hslSaturationF(), l = hsl.lightnessF();
    float lo = darker ? 0.0f : l, hi = darker ? l : 1.0f; // the lightness sought lies between them
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) / 2;
        const bool enough = contrastRatio(QColor::fromHslF(h, s, mid), background) >= ratio;
        if (darker == enough)
            lo = mid; // darker: enough at mid, try lighter; lighter: not enough at mid, go lighter
        else
            hi = mid;
    }
    QColor result = QColor::fromHslF(h, s, darker ? lo : hi).toRgb();
    // Rounding to 8-bit channels may lose a hair of contrast: one more step the same way.
    if (contrastRatio(result, background) < ratio)
        result = darker ? result.darker(105) : result.lighter(105);
    if (contrastRatio(result, background) < ratio)
        result = darker ? QColor(Qt::black) : QColor(Qt::white);
    return result;
}

QColor selectedColourOn(const QColor &background)
{
    return readableOn(kSelectedColour, background);
}

QColor eliminatedColourOn(const QColor &background)
{
    return readableOn(kEliminatedColour, background);
}

QColor linkColour(const QPalette &palette)
{
    return readableOn(palette.color(QPalette::Link), palette.color(QPalette::Window));
}
