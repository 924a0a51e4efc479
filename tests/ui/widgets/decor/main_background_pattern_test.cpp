#include "ui/widgets/decor/main_background_pattern.h"

#include "ui/widgets/icons/program_picture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace sk {
namespace main_background_pattern_test {
namespace {

QPalette windowPalette(QColor window) {
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    return palette;
}

// The window colours of a light and a dark theme.
const QColor kWindowColours[] = {QColor(0xFAFAFA), QColor(0x121212)};

// A background of 300 by 200 over `window`.
void sizeOver(MainBackgroundPattern& background, QColor window) {
    background.setPalette(windowPalette(window));
    background.resize(300, 200);
}

TEST(MainBackgroundPatternTest, PicksThePictureAndOpacityForTheTheme) {
    MainBackgroundPattern background(new QWidget);
    background.setPalette(windowPalette(QColor(0xFAFAFA)));
    EXPECT_FALSE(background.isDark());
    EXPECT_EQ(background.patternAssetPath(), "assets/images/decorations/main_background_pattern.svg");
    EXPECT_DOUBLE_EQ(background.patternOpacity(), 0.55);

    background.setPalette(windowPalette(QColor(0x121212)));
    EXPECT_TRUE(background.isDark());
    EXPECT_EQ(background.patternAssetPath(),
              "assets/images/decorations/main_background_pattern_inversed.svg");
    EXPECT_DOUBLE_EQ(background.patternOpacity(), 0.35);
}

TEST(MainBackgroundPatternTest, TheShellLetsTheBackgroundShowThrough) {
    auto* shell = new QWidget;
    shell->setAutoFillBackground(true);
    MainBackgroundPattern background(shell);
    background.setPalette(windowPalette(QColor(0x336699)));
    background.resize(40, 30);

    EXPECT_EQ(shell->parentWidget(), &background);
    EXPECT_FALSE(shell->autoFillBackground());
    EXPECT_EQ(shell->palette().color(QPalette::Window).alpha(), 0);
    // Without the pattern picture, the window colour alone is painted, under the shell as well.
    const QImage painted = background.grab().toImage();
    EXPECT_EQ(painted.pixelColor(20, 15), QColor(0x336699));
}

TEST(MainBackgroundPatternTest, LooksTheSameDrawnDirectlyAsCopiedFromItsKeptPicture) {
    for (const QColor window : kWindowColours) {
        MainBackgroundPattern background(new QWidget);
        sizeOver(background, window);
        // The first paint at a size draws the background itself, the second makes its picture and
        // the third copies it.
        const QImage direct = background.grab().toImage();
        const QImage made = background.grab().toImage();
        const QImage copied = background.grab().toImage();
        EXPECT_EQ(made, direct) << qPrintable(window.name());
        EXPECT_EQ(copied, direct) << qPrintable(window.name());
        // The pattern shows over the colour.
        bool patterned = false;
        for (int y = 0; y < direct.height() && !patterned; ++y)
            for (int x = 0; x < direct.width() && !patterned; ++x) patterned = direct.pixelColor(x, y) != window;
        EXPECT_TRUE(patterned) << qPrintable(window.name());

        // A new size is drawn directly again, as it then looks.
        background.resize(320, 180);
        const QImage resized = background.grab().toImage();
        EXPECT_EQ(background.grab().toImage(), resized) << qPrintable(window.name());
        EXPECT_EQ(resized.size(), QSize(320, 180));
    }
}

TEST(MainBackgroundPatternTest, LooksTheSameWithItsTileDrawnAhead) {
    for (const QColor window : kWindowColours) {
        MainBackgroundPattern direct(new QWidget);
        sizeOver(direct, window);
        // Made within a window of its colour, the background takes the tile drawn ahead for its
        // theme at once; its palette does not change afterwards.
        QWidget host;
        host.setPalette(windowPalette(window));
        MainBackgroundPattern::drawTilesAhead(direct.devicePixelRatioF());
        MainBackgroundPattern ahead(new QWidget, &host);
        ahead.resize(direct.size());
        EXPECT_EQ(ahead.grab().toImage(), direct.grab().toImage()) << qPrintable(window.name());
    }
}

TEST(MainBackgroundPatternTest, PaintsThePatternBlendedOverItsColourPixelForPixel) {
    for (const QColor window : kWindowColours) {
        MainBackgroundPattern background(new QWidget);
        sizeOver(background, window);
        const QImage shot = background.grab().toImage();
        // The colour, and the pattern's picture repeated over all of it at the theme's opacity.
        const ProgramPicture tile = ProgramPicture::load(background.patternAssetPath());
        ASSERT_FALSE(tile.isNull());
        QImage expected(shot.size(), shot.format());
        expected.fill(window);
        QPainter painter(&expected);
        painter.setOpacity(background.patternOpacity());
        painter.drawTiledPixmap(expected.rect(), QPixmap::fromImage(tile.render(tile.size().toSize())));
        painter.end();
        EXPECT_EQ(shot, expected) << qPrintable(window.name());
    }
}

}  // namespace
}  // namespace main_background_pattern_test
}  // namespace sk
