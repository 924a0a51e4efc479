/*
 * Checks that a window opens where the last one closed and within the screen's free area.
 * keepWindowGeometry() is called on a window that has its default size but is not shown yet: it
 * applies the stored geometry or, without one, centres the window, and the geometry is stored
 * again by the time the window has closed. fittedWindowGeometry() holds the arithmetic and is
 * tested on plain rectangles, so those cases need no real screen.
 */
#include "ui/root/window_geometry_keeper.h"

#include "state/providers/provider_graph_fixture.h"
#include "state/settings/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace sk {
namespace window_geometry_keeper_test {
namespace {

class WindowGeometryKeeperTest : public test::ProviderGraphFixture {
protected:
    AppSettingsStore& settings() { return container->read(appSettingsBoxProvider); }
};

TEST_F(WindowGeometryKeeperTest, TheNextWindowOpensWhereTheLastOneClosed) {
    {
        QWidget window;
        window.resize(800, 600);
        keepWindowGeometry(window, settings());
        // The window is moved after it is being kept, so the values found later come from its
        // closing and not from its opening.
        window.setGeometry(60, 40, 600, 420);
        window.show();
        window.close();
    }
    ASSERT_TRUE(readStoredWindowGeometry(settings()).has_value());
    QWidget next;
    // A size unlike the stored one, so 600 by 420 below can only have come from the store.
    next.resize(300, 200);
    keepWindowGeometry(next, settings());
    EXPECT_EQ(next.size(), QSize(600, 420));
    EXPECT_EQ(next.pos(), QPoint(60, 40));
}

// The test platform's one screen: 800 by 800 offscreen, 800 by 600 in WindowOpensInsideASmallScreen.
QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

TEST_F(WindowGeometryKeeperTest, AStoredGeometryLargerThanTheScreenOpensInsideIt) {
    {
        QWidget window;
        window.setGeometry(200, 100, 1400, 900);
        ASSERT_TRUE(writeStoredWindowGeometry(settings(), window.saveGeometry()).isSuccess());
    }
    QWidget next;
    keepWindowGeometry(next, settings());
    next.show();
    // The frame includes the title bar and borders, so this asks more than the inner area fitting
    // on the screen.
    const QRect shown = next.frameGeometry();
    EXPECT_TRUE(screenArea().contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                              << shown.height() << " in " << screenArea().width() << "x"
                                              << screenArea().height();
}

TEST_F(WindowGeometryKeeperTest, AWindowWithNothingStoredOpensInTheMiddleAndNoLargerThanTheScreen) {
    QWidget small;
    small.resize(400, 300);
    keepWindowGeometry(small, settings());
    // QRect::center() rounds down, but equally on both sides: on an 800 wide screen the window
    // spans 200 to 599, and both centres are at 399.
    EXPECT_EQ(small.geometry().center(), screenArea().center());
    EXPECT_EQ(small.size(), QSize(400, 300));

    QWidget large;
    large.resize(1280, 800);
    keepWindowGeometry(large, settings());
    EXPECT_EQ(large.geometry(), screenArea());
}

TEST(FittedWindowGeometryTest, AWindowIsCutDownAndMovedInOnlyAsFarAsItStandsOut) {
    const QRect screen(0, 0, 800, 600);
    struct Case {
        QRect window;
        bool centre;
        QRect fitted;
    };
    // The size is cut before the position is moved. In the second row the right edge is 600 + 400
    // = 1000, which is 200 too far, so x becomes 400; the bottom is 450 + 300 = 750, 150 too far,
    // so y becomes 300. Centring gives (800 - 400) / 2 = 200 and (600 - 300) / 2 = 150.
    const Case cases[] = {
        {{100, 50, 400, 300}, false, {100, 50, 400, 300}},   // fits: left alone
        {{600, 450, 400, 300}, false, {400, 300, 400, 300}},  // stands out at the right and bottom
        {{-50, -20, 400, 300}, false, {0, 0, 400, 300}},      // above and left of the screen
        {{200, 100, 1400, 900}, false, {0, 0, 800, 600}},     // larger than the screen
        {{0, 0, 400, 300}, true, {200, 150, 400, 300}},       // centred
    };
    for (const Case& c : cases) EXPECT_EQ(fittedWindowGeometry(c.window, screen, c.centre), c.fitted) << c.window.x();
}

TEST_F(WindowGeometryKeeperTest, AWindowKeepsItsOwnSizeWhenNothingReadableIsStored) {
    // An empty value, a text that cannot be decoded and a value of the wrong type must all be
    // treated as nothing stored.
    for (const SettingValue& stored : {SettingValue(), SettingValue::ofText("not base64 !"), SettingValue::ofFlag(true)}) {
        ASSERT_TRUE(settings().write(kWindowGeometryKey, stored).isSuccess());
        QWidget window;
        window.resize(640, 480);
        keepWindowGeometry(window, settings());
        EXPECT_EQ(window.size(), QSize(640, 480));
    }
}

}  // namespace
}  // namespace window_geometry_keeper_test
}  // namespace sk
