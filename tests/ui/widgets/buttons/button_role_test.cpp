#include "ui/widgets/buttons/button_role.h"

#include "ui/installed_theme.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace button_role_test {
namespace {

QString argbOf(const QColor& color) { return color.name(QColor::HexArgb); }

TEST(ButtonRoleTest, AShownButtonTakesTheColoursOfANewTheme) {
    const test::InstalledTheme light(false);
    QWidget window;
    auto* button = new QPushButton("Done", &window);
    applyButtonRole(*button, ButtonRole::filled);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(button->styleSheet().contains(argbOf(installedColorScheme().primary)));

    installAppTheme(AppTheme::dark({}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(button->styleSheet().contains(argbOf(AppTheme::dark({}).colors.primary))) << button->styleSheet().toStdString();
}

}  // namespace
}  // namespace button_role_test
}  // namespace sk
