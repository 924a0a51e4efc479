/*
 * Paints wallpapers onto an image of a panel and measures the pixels, so the checks concern what a
 * user would see. The helpers at the top compute contrast and blend see-through colours;
 * paintedPanel() and wallpaperOf() produce the image that the tests sample. The catalog's pictures
 * are tested for readable text in both themes, for being distinct from each other, and for fading
 * in from the top. The last tests cover the teacher's own picture, bytes that do not decode, and
 * paths outside the catalog.
 */
#include "ui/panels/panel_wallpaper.h"

#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "support/log_capture.h"
#include "ui/installed_theme.h"
#include "ui/theme/color_blend.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace sk {
namespace panel_wallpaper_test {
namespace {

const QRect kPanel(0, 0, 320, 640);

// Turns an sRGB channel from 0 to 1 into linear light, with a straight piece for the darkest
// values and a power curve above it. A channel of 0.5 gives about 0.214.
double channelLuminance(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
// The three weights add up to 1, so white gives 1 and black 0.
double luminance(const QColor& c) {
    return 0.2126 * channelLuminance(c.redF()) + 0.7152 * channelLuminance(c.greenF()) +
           0.0722 * channelLuminance(c.blueF());
}
// The contrast of two opaque colours, as WCAG counts it (1 to 21).
double contrast(const QColor& a, const QColor& b) {
    const double lighter = qMax(luminance(a), luminance(b)), darker = qMin(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}
// `top`, with its own opacity, laid over the opaque `under`.
QColor over(const QColor& top, const QColor& under) {
    const double a = top.alphaF();
    return QColor::fromRgbF(static_cast<float>(top.redF() * a + under.redF() * (1 - a)),
                            static_cast<float>(top.greenF() * a + under.greenF() * (1 - a)),
                            static_cast<float>(top.blueF() * a + under.blueF() * (1 - a)));
}

// The panel's lower part as the frame paints it over the surface colour.
QImage paintedPanel(const PanelWallpaper& wallpaper, const ColorScheme& scheme) {
    QImage image(kPanel.size(), QImage::Format_RGB32);
    image.fill(scheme.surface);
    QPainter painter(&image);
    wallpaper.paint(painter, kPanel, scheme.surface, scheme.dark, 1.0);
    return image;
}

// The result may show nothing: a path that is not accepted leaves isShown() false.
PanelWallpaper wallpaperOf(const QString& assetPath) {
    PanelWallpaper wallpaper;
    wallpaper.set(WallpaperBackdropAsset{assetPath});
    return wallpaper;
}

// The parameter is true for the dark theme.
class PanelWallpaperContrastTest : public ::testing::TestWithParam<bool> {};

// What a tile or note writes where the wallpaper lies: the title in on-surface, the subtitle and
// the notes in on-surface-variant, and the import and export buttons on their see-through fills.
// Each keeps 4.5:1 over every pixel of every wallpaper; the disabled Export, dimmed on purpose,
// keeps 3:1.
TEST_P(PanelWallpaperContrastTest, PanelTextKeepsItsContrastOverEveryWallpaper) {
    // Set up before the scheme is read on the next line, so that the colours belong to the theme
    // under test.
    const test::InstalledTheme theme(GetParam());
    const ColorScheme scheme = installedColorScheme();
    struct Writing {
        const char* what;
        QColor text;
        QColor fill;  // transparent: straight on the wallpaper
        double least = 4.5;
    };
    // The first four rows take the default minimum of 4.5; only the disabled Export sets its own.
    const Writing writings[] = {
        {"tile title", scheme.onSurface, Qt::transparent},
        {"tile subtitle", scheme.onSurfaceVariant, Qt::transparent},
        {"Import", scheme.onPrimaryContainer, withOpacity(scheme.primaryContainer, 0.84)},
        {"Export", scheme.onTertiaryContainer, withOpacity(scheme.tertiaryContainer, 0.84)},
        {"disabled Export", withOpacity(scheme.onSurfaceVariant, 0.75),
         withOpacity(scheme.surfaceContainerHighest, 0.85), 3.0},
    };
    const QRect box = PanelWallpaper::boxIn(kPanel);
    for (const QString& path : secondaryPanelWallpaperCatalog()) {
        const QImage panel = paintedPanel(wallpaperOf(path), scheme);
        for (const Writing& writing : writings) {
            // Starts at the highest possible contrast, so the first sample can only lower it or
            // leave it equal.
            double worst = 21;
            // Samples every second pixel in both directions, 160 by 179 points in a box of 320 by
            // 358. QRect's bottom() and right() are the last pixels inside, hence the <=.
            for (int y = box.top(); y <= box.bottom(); y += 2) {
                for (int x = box.left(); x <= box.right(); x += 2) {
                    // The fill is blended first and the text is then blended over the result.
                    // Half-transparent text therefore takes on some of the button's colour, as it
                    // does on screen.
                    const QColor ground = over(writing.fill, panel.pixelColor(x, y));
                    worst = qMin(worst, contrast(over(writing.text, ground), ground));
                }
            }
            EXPECT_GE(worst, writing.least) << path.toStdString() << " " << writing.what;
        }
    }
}

// Names the two runs Light and Dark in place of the default 0 and 1.
INSTANTIATE_TEST_SUITE_P(Themes, PanelWallpaperContrastTest, ::testing::Values(false, true),
                         [](const auto& themed) { return themed.param ? "Dark" : "Light"; });

TEST(PanelWallpaperTest, TheWallpapersAreDistinctFromOneAnother) {
    const test::InstalledTheme theme(false);
    const ColorScheme scheme = installedColorScheme();
    const QRect box = PanelWallpaper::boxIn(kPanel);
    std::vector<QImage> small;
    // Only the box is kept, since the plain surface above it is the same in every image and would
    // dilute the difference. Ignoring the aspect ratio gives each thumbnail exactly 32 by 36
    // pixels, so they can be compared point by point, and smooth scaling evens out fine detail.
    for (const QString& path : secondaryPanelWallpaperCatalog())
        small.push_back(paintedPanel(wallpaperOf(path), scheme).copy(box).scaled(32, 36, Qt::IgnoreAspectRatio,
                                                                                   Qt::SmoothTransformation));
    for (std::size_t a = 0; a < small.size(); ++a) {
        for (std::size_t b = a + 1; b < small.size(); ++b) {
            double difference = 0;
            for (int y = 0; y < small[a].height(); ++y) {
                for (int x = 0; x < small[a].width(); ++x) {
                    const QColor one = small[a].pixelColor(x, y), other = small[b].pixelColor(x, y);
                    difference += std::abs(one.red() - other.red()) + std::abs(one.green() - other.green()) +
                                  std::abs(one.blue() - other.blue());
                }
            }
            // The mean difference per channel, on a scale of 0 to 255. With 32 * 36 * 3 = 3456
            // values, the sum has to exceed 13824. The numbers in the message count from 1.
            EXPECT_GT(difference / (small[a].width() * small[a].height() * 3), 4.0) << a + 1 << " and " << b + 1;
        }
    }
}

TEST(PanelWallpaperTest, ThePictureCoversTheLowerPartFadingInFromItsTop) {
    const test::InstalledTheme theme(false);
    const ColorScheme scheme = installedColorScheme();
    const QImage panel = paintedPanel(wallpaperOf(secondaryPanelWallpaperCatalog().front()), scheme);
    const QRect box = PanelWallpaper::boxIn(kPanel);
    // 282 + 358 = 640, so the box ends flush with the bottom of the panel.
    EXPECT_EQ(box, QRect(0, 282, 320, 358));
    // Adds up how far the three channels are from the surface colour at the middle column; 0 means
    // untouched, and 3 allows one step in each channel.
    const auto distance = [&](int y) {
        const QColor shown = panel.pixelColor(160, y);
        return std::abs(shown.red() - scheme.surface.red()) + std::abs(shown.green() - scheme.surface.green()) +
               std::abs(shown.blue() - scheme.surface.blue());
    };
    EXPECT_EQ(distance(box.top() - 4), 0) << "nothing above the box";
    EXPECT_LE(distance(box.top()), 3) << "all but transparent at the box's top edge";
    EXPECT_GT(distance(box.bottom() - 4), 20);
}

TEST(PanelWallpaperTest, TheTeachersPictureIsDrawnAndBytesThatDoNotDecodeDrawNothing) {
    const test::InstalledTheme theme(false);
    const ColorScheme scheme = installedColorScheme();
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // The image can only be written to an open device; the encoded bytes land in `png`.
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    PanelWallpaper own;
    own.set(WallpaperBackdropBytes{png});
    EXPECT_TRUE(own.isShown());
    EXPECT_GT(paintedPanel(own, scheme).pixelColor(160, 630).red(), 240);

    PanelWallpaper broken;
    broken.set(WallpaperBackdropBytes{QByteArray("not a picture")});
    EXPECT_FALSE(broken.isShown());
    // The image has no alpha and the surface is opaque, so the whole pixel values can be compared,
    // not just one channel.
    EXPECT_EQ(paintedPanel(broken, scheme).pixel(160, 630), scheme.surface.rgb());
}

// The three paths are one shaped like a catalog entry, one resource of another kind and one plain
// file. Being refused does not depend on how the path looks.
TEST(PanelWallpaperTest, APathOutsideTheCatalogDrawsNothingAndIsReportedOnce) {
    test::LogCapture logs;
    for (const QString& outside : {QString("assets/images/decorations/for_secondary_panel/wallpaper_99.jpg"),
                                   QString(":/assets/images/icons/icons8-Home.svg"), QString("/etc/hostname")}) {
        EXPECT_FALSE(wallpaperOf(outside).isShown()) << outside.toStdString();
        // Each call builds a new PanelWallpaper, so the single report expected below means that
        // the memory of it outlasts one object.
        EXPECT_FALSE(wallpaperOf(outside).isShown()) << outside.toStdString();
        EXPECT_EQ(logs.withPrefix("picture missing path=" + outside).size(), 1) << outside.toStdString();
    }
}

}  // namespace
}  // namespace panel_wallpaper_test
}  // namespace sk
