// The program's own colours in a light and a dark desktop theme: every text, link, frame and button picture
// the program colours itself stands out from the background it is drawn on at 4.5:1 or more, computed from
// the palette in use, at start and after the theme changes while the program runs.
#include "app/colour_contrast_qt.h"
#include "app/main_window.h"
#include "app/toolbar_icons_qt.h"
#include "board/board_widget.h"
#include "extras/about_dialog.h"
#include "extras/first_run_dialog.h"
#include "gui_support.h"
#include "history/history_chart_widget.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

QPalette lightPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// The colours of a common dark desktop theme: dark window and fields, light text, a blue highlight and
// links of its own.
QPalette darkPalette()
{
    QPalette p = lightPalette();
    const QColor window(49, 54, 59), base(35, 38, 41), text(239, 240, 241);
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase, QPalette::ToolTipBase})
        p.setColor(role, window);
    p.setColor(QPalette::Base, base);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                            QPalette::HighlightedText, QPalette::BrightText})
        p.setColor(role, text);
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(QPalette::Link, QColor(41, 128, 185));
    p.setColor(QPalette::LinkVisited, QColor(127, 140, 141));
    p.setColor(QPalette::Light, QColor(71, 78, 85));
    p.setColor(QPalette::Midlight, QColor(60, 66, 72));
    p.setColor(QPalette::Mid, QColor(40, 44, 48));
    p.setColor(QPalette::Dark, QColor(26, 29, 32));
    p.setColor(QPalette::Shadow, QColor(18, 20, 21));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(110, 116, 122));
    return p;
}

struct Theme {
    const char *name;
    QPalette (*palette)();
    QPalette (*other)();
};

void PrintTo(const Theme &theme, std::ostream *out)
{
    *out << theme.name;
}

class ProgramColours : public ::testing::TestWithParam<Theme> {
protected:
    void TearDown() override { QApplication::setPalette(saved_); }

private:
    QPalette saved_ = QApplication::palette();
};

double textContrast(const QWidget *w, QPalette::ColorRole text, QPalette::ColorRole background)
{
    return contrastRatio(w->palette().color(text), w->palette().color(background));
}

// The icon of a button as it stands on the button's background: how many of its pixels are fully
// opaque, and the least contrast any of them has with the background.
struct IconInk {
    int opaque = 0;
    double leastContrast = 21;
    int readable = 0; // pixels, opaque or not, that contrast 4.5:1 with the background once laid over it
};
IconInk iconInk(const QToolButton *button)
{
    const QColor background = button->palette().color(QPalette::Window);
    const QImage image =
        button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
    IconInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const double a = c.alphaF();
            const QColor over = QColor::fromRgbF(c.redF() * a + background.redF() * (1 - a),
                                                 c.greenF() * a + background.greenF() * (1 - a),
                                                 c.blueF() * a + background.blueF() * (1 - a));
            ink.readable += contrastRatio(over, background) >= kReadableContrast;
            if (c.alpha() == 255) {
                ++ink.opaque;
                ink.leastContrast = std::min(ink.leastContrast, contrastRatio(c, background));
            }
        }
    return ink;
}

QPoint cellCentre(const TForm1 &form, int number)
{
    const BoardLayout l = form.boardLayout();
    const int c = (number - 1) % l.size, r = (number - 1) / l.size;
    return QPoint(c * (l.cell + 1) + l.cell / 2, r * (l.cell + 1) + l.cell / 2);
}

} // namespace

TEST_P(ProgramColours, StandOutFromTheirBackgroundsAtStartAndAfterAThemeChange)
{
    const QPalette theme = GetParam().palette();
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "started in the theme" : "theme changed while running");
        QApplication::setPalette(atStart ? theme : GetParam().other());
        ProgramFolder folder;
        RecordingInteraction ui;
        auto form = startProgram(ui);
        ASSERT_FALSE(form->startAborted());
        if (!atStart) {
            QApplication::setPalette(theme);
            settle(); // the windows take a new palette once the events of the change are delivered
        }
        ASSERT_EQ(form->Panel6->palette().color(QPalette::Window), theme.color(QPalette::Window));
        TForm1 &f = *form;
        f.boardState(0, 0) = Selected;   // 1
        f.boardState(1, 0) = Eliminated; // 2
        f.FormPaint();

        const struct {
            const char *what;
            const QWidget *widget;
            QPalette::ColorRole text, background;
        } texts[] = {
            {"selected count", f.Panel6, QPalette::WindowText, QPalette::Window},
            {"remaining count", f.Panel7, QPalette::WindowText, QPalette::Window},
            {"eliminated count", f.Panel8, QPalette::WindowText, QPalette::Window},
            {"selected numbers under the board", f.Memo2, QPalette::Text, QPalette::Base},
            {"preset lottery link", f.Label18, QPalette::WindowText, QPalette::Window},
            {"partner link", f.Label19, QPalette::WindowText, QPalette::Window},
            {"astrology link", f.Label20, QPalette::WindowText, QPalette::Window},
            {"about box e-mail", f.AboutBox->Label2, QPalette::WindowText, QPalette::Window},
            {"about box home page", f.AboutBox->Label3, QPalette::WindowText, QPalette::Window},
            {"agreement text", f.OKBottomDlg1->Memo1, QPalette::Text, QPalette::Base},
        };
        for (const auto &t : texts)
            EXPECT_GE(textContrast(t.widget, t.text, t.background), kReadableContrast) << t.what;

        // The number under the pointer, in the colour of its mark.
        for (const int number : {1, 2, 3}) {
            const QPoint at = cellCentre(f, number);
            f.StringGrid1MouseMove(at.x(), at.y());
            ASSERT_EQ(f.Panel9->text(), QString::number(number));
            EXPECT_GE(textContrast(f.Panel9, QPalette::WindowText, QPalette::Window), kReadableContrast) << number;
        }
        // The board's cells are white whatever the theme: the keyboard's frame stands out from them.
        EXPECT_GE(contrastRatio(f.StringGrid1->focusFrameColour(), Qt::white), kReadableContrast);

        // The gear and the crosses are all ink; every picture keeps a body of readable pixels.
        for (const auto &[what, button] : {std::pair{"options (gear)", f.SpeedButton13},
                                           std::pair{"clear all (cross)", f.SpeedButton1},
                                           std::pair{"clear selected (tick and cross)", f.SpeedButton2},
                                           std::pair{"clear eliminated (sign and cross)", f.SpeedButton3}}) {
            const IconInk ink = iconInk(button);
            EXPECT_GE(ink.opaque, 20) << what;
            EXPECT_GE(ink.leastContrast, kReadableContrast) << what;
        }
        for (QToolButton *button : f.findChildren<QToolButton *>()) {
            if (button->icon().isNull() || !button->property(kPictureProperty).isValid())
                continue;
            EXPECT_GE(iconInk(button).readable, 60) << button->toolTip().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, ProgramColours,
                         ::testing::Values(Theme{"light", lightPalette, darkPalette},
                                           Theme{"dark", darkPalette, lightPalette}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ChartColours, MarkedBarsAndTheirLabelsStandOutFromTheChartsWhite)
{
    HistoryChartWidget chart(HistoryChartWidget::View::Frequency);
    std::array<std::int8_t, 100> marks{};
    marks[1] = Selected;
    marks[2] = Eliminated;
    chart.setMarks(marks);
    for (const int number : {1, 2, 3})
        EXPECT_GE(contrastRatio(chart.barColour(number), Qt::white), kReadableContrast) << number;
}

TEST(ReadableColours, KeepTheirHueAndReachTheRatioOnAnyBackground)
{
    const QColor backgrounds[] = {Qt::white, QColor(239, 239, 239), QColor(128, 128, 128), QColor(49, 54, 59),
                                  Qt::black};
    const QColor colours[] = {QColor(0, 140, 0), QColor(200, 0, 0), QColor(0, 0, 128), QColor(41, 128, 185)};
    for (const QColor &background : backgrounds)
        for (const QColor &colour : colours) {
            const QColor readable = readableOn(colour, background);
            EXPECT_GE(contrastRatio(readable, background), kReadableContrast)
                << colour.name().toStdString() << " on " << background.name().toStdString();
            if (readable != Qt::black && readable != Qt::white)
                EXPECT_NEAR(readable.toHsl().hslHue(), colour.toHsl().hslHue(), 3) << colour.name().toStdString();
        }
    // A colour readable as it is stays as it is.
    EXPECT_EQ(readableOn(QColor(0, 0, 128), Qt::white), QColor(0, 0, 128));
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
}
