#include "ui/root/window_geometry_keeper.h"

#include "state/providers/provider_graph_fixture.h"
#include "state/settings/window_geometry.h"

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
        window.setGeometry(120, 90, 1024, 700);
        window.show();
        window.close();
    }
    ASSERT_TRUE(readStoredWindowGeometry(settings()).has_value());
    QWidget next;
    next.resize(800, 600);
    keepWindowGeometry(next, settings());
    EXPECT_EQ(next.size(), QSize(1024, 700));
    EXPECT_EQ(next.pos(), QPoint(120, 90));
}

TEST_F(WindowGeometryKeeperTest, AWindowKeepsItsOwnSizeWhenNothingReadableIsStored) {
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
