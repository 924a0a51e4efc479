#include "ui/widgets/buttons/button_role.h"

#include "ui/installed_theme.h"

#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace sk {
namespace button_role_test {
namespace {

// Whether the button's picture has a good share of its pixels in `colour` (or near it, as while
// the pointer rests on it).
bool fillsWith(QPushButton& button, const QColor& colour) {
    const auto near = [&colour](const QColor& pixel) {
        return std::abs(pixel.red() - colour.red()) <= 24 && std::abs(pixel.green() - colour.green()) <= 24 &&
               std::abs(pixel.blue() - colour.blue()) <= 24;
    };
    const QImage picture = button.grab().toImage();
    qint64 matching = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) matching += near(picture.pixelColor(x, y));
    return matching * 2 > qint64(picture.width()) * picture.height();
}

TEST(ButtonRoleTest, AShownButtonTakesTheColoursOfANewTheme) {
    const test::InstalledTheme light(false);
    QWidget window;
    auto* button = new QPushButton("Done", &window);
    applyButtonRole(*button, ButtonRole::filled);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(fillsWith(*button, installedColorScheme().primary));

    installAppTheme(AppTheme::dark({}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(fillsWith(*button, AppTheme::dark({}).colors.primary));
}

TEST(ButtonRoleTest, ARoleGivesTheButtonItsShapeAndAnotherRoleItsColours) {
    const test::InstalledTheme light(false);
    QPushButton button("Done");
    const QSize plain = button.sizeHint();
    applyButtonRole(button, ButtonRole::outlined);
    // The roles' buttons are taller and wider than a plain push button: 9 px and 19 px of padding.
    EXPECT_EQ(button.sizeHint(), plain + QSize(4, 4));
    applyButtonRole(button, ButtonRole::danger);
    EXPECT_TRUE(fillsWith(button, installedColorScheme().error));
}

}  // namespace
}  // namespace button_role_test
}  // namespace sk
