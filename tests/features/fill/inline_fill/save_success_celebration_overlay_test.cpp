/*
 * Plays the confetti overlay over a small page and checks its particles, its end and that it lets
 * clicks through. A ConfettiController gives the orders, the overlay follows it with one emitter
 * in each bottom corner, and time moves only when a test advances the manual animation. Particle
 * counts and emission limits can therefore be checked to the frame, without waiting.
 */
#include "features/fill/inline_fill/save_success_celebration_overlay.h"

#include "ui/installed_theme.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace sk {
namespace save_success_celebration_overlay_test {
namespace {

// A page with a button under the overlay, which covers the whole page.
class SaveSuccessCelebrationOverlayTest : public ::testing::Test {
protected:
    // Button and overlay are children of the page, which deletes them. The overlay is raised over
    // the button so that the click test really has something in the way, and the page is shown
    // because that test needs its window handle.
    SaveSuccessCelebrationOverlayTest() {
        button = new QPushButton(QStringLiteral("Open record"), &page);
        button->setGeometry(100, 100, 200, 60);
        overlay = new SaveSuccessCelebrationOverlay(&celebration, &page, animation.seams());
        overlay->setGeometry(0, 0, 600, 500);
        overlay->raise();
        page.resize(600, 500);
        page.show();
        QApplication::setActiveWindow(&page);
        QCoreApplication::processEvents();
    }

    int particles() const {
        return int(overlay->bottomLeft().particles().size() + overlay->bottomRight().particles().size());
    }

    // Members go in reverse order, so the page and the overlay in it are destroyed before the
    // controller, the animation and the theme they were made with.
    test::InstalledTheme theme{false};
    test::ManualAnimation animation;
    ConfettiController celebration;
    QWidget page;
    QPushButton* button;
    SaveSuccessCelebrationOverlay* overlay;
};

TEST_F(SaveSuccessCelebrationOverlayTest, APlayThrowsFromBothCornersForThreeHundredMillisecondsAndTheConfettiFalls) {
    EXPECT_EQ(particles(), 0);
    celebration.play();
    EXPECT_TRUE(overlay->bottomLeft().isEmitting() && overlay->bottomRight().isEmitting());
    EXPECT_EQ(particles(), 20);  // the first burst of each
    // Up and to the right from the left corner, up and to the left from the right one.
    EXPECT_LT(overlay->bottomLeft().particles().first().velocity.y(), 0);
    EXPECT_GT(overlay->bottomLeft().particles().first().velocity.x(), 0);
    EXPECT_LT(overlay->bottomRight().particles().first().velocity.x(), 0);
    // 18 frames of 16 ms make 288 ms, just short of the 300. The 20 ms after them bring it to 308,
    // past the end of the emission.
    for (int frame = 0; frame < 18; ++frame) animation.advanceMilliseconds(16);
    EXPECT_TRUE(overlay->bottomLeft().isEmitting());
    animation.advanceMilliseconds(20);
    EXPECT_FALSE(overlay->bottomLeft().isEmitting() || overlay->bottomRight().isEmitting());
    EXPECT_GT(particles(), 20);
    // The limit of 600 frames, 9.6 seconds of manual time, keeps the loop from running forever if
    // the confetti never settles.
    for (int frame = 0; frame < 600 && overlay->isAnimating(); ++frame) animation.advanceMilliseconds(16);
    EXPECT_EQ(particles(), 0);
    EXPECT_FALSE(overlay->isAnimating());
}

TEST_F(SaveSuccessCelebrationOverlayTest, AStopEndsTheEmissionAndAClearingStopTakesTheConfettiAway) {
    celebration.play();
    celebration.stop();
    EXPECT_FALSE(overlay->bottomLeft().isEmitting());
    // A plain stop leaves the 20 particles of the first bursts in the air; the argument true is
    // what removes them.
    EXPECT_EQ(particles(), 20);
    celebration.stop(true);
    EXPECT_EQ(particles(), 0);
}

TEST_F(SaveSuccessCelebrationOverlayTest, ClicksReachThePageWhileTheConfettiFalls) {
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    celebration.play();
    animation.advanceMilliseconds(100);
    ASSERT_GT(particles(), 0);
    const QPoint centre = button->geometry().center();
    // childAt passes over widgets that are transparent for mouse events, so it finds the button
    // although the overlay lies above it.
    EXPECT_EQ(page.childAt(centre), button);
    // The click goes to the window and not to the button, so Qt itself has to choose the receiver.
    // The page is a top-level widget, so its coordinates are also the window's.
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, centre);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SaveSuccessCelebrationOverlayTest, AnotherControllerIsFollowedAtOnceAndTheOldOneIgnored) {
    ConfettiController next;
    next.play();
    overlay->setController(&next);
    // next began to play before the overlay knew it, so the overlay must take up the controller's
    // present state and not just later signals.
    EXPECT_TRUE(overlay->bottomLeft().isEmitting());
    celebration.stop(true);  // the old one
    EXPECT_GT(particles(), 0);
    next.stop(true);
    EXPECT_EQ(particles(), 0);
}

TEST_F(SaveSuccessCelebrationOverlayTest, TheConfettiHasSevenColoursLedByTheTheme) {
    const QList<QColor> colors = SaveSuccessCelebrationOverlay::particleColors();
    ASSERT_EQ(colors.size(), 7);
    const ColorScheme scheme = installedColorScheme();
    EXPECT_EQ(colors.at(0), scheme.primary);
    EXPECT_EQ(colors.at(1), scheme.secondary);
    EXPECT_EQ(colors.at(2), scheme.tertiary);
    EXPECT_EQ(colors.at(3), scheme.primaryContainer);
    EXPECT_EQ(overlay->bottomLeft().settings().colors, colors);
}

}  // namespace
}  // namespace save_success_celebration_overlay_test
}  // namespace sk
