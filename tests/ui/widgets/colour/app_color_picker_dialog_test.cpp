/*
 * Checks a modal colour picker and the hue and saturation wheel. The pages and the recent colours
 * are tested on a dialog that is never opened. The tests of the answer call a function that blocks
 * until the dialog closes, so they must queue their action with whenOpen beforehand. Picking sets
 * a pending colour; accepting returns it, and rejecting gives an invalid colour.
 */
#include "ui/widgets/colour/app_color_picker_dialog.h"

#include "ui/widgets/colour/color_wheel.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace app_color_picker_dialog_test {
namespace {

// Acts on the picker once its own event loop runs, as a user would.
void whenOpen(std::function<void(AppColorPickerDialog&)> act) {
    // The timer fires once an event loop runs, which is the dialog's own. By then whenOpen has
    // returned, so the action is captured by copy.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<AppColorPickerDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

TEST(AppColorPickerDialogTest, OffersItsFourPages) {
    AppColorPickerDialog dialog(Qt::red, "Colour");
    QStringList labels;
    for (int i = 0; i < dialog.pages()->count(); ++i) labels << dialog.pages()->tabText(i);
    // "&&" shows the "&" itself rather than marking a shortcut letter.
    EXPECT_EQ(labels, (QStringList{"Primary", "Accent", "Black && White", "Wheel"}));
    EXPECT_EQ(dialog.minimumWidth(), 320);
    EXPECT_EQ(dialog.maximumWidth(), 360);
    EXPECT_EQ(dialog.minimumHeight(), 460);
}

TEST(AppColorPickerDialogTest, KeepsTheLastSixColoursTriedMostRecentFirst) {
    AppColorPickerDialog dialog(Qt::red, "Colour");
    EXPECT_TRUE(dialog.recentColors().isEmpty());
    for (int i = 1; i <= 7; ++i) dialog.pick(QColor(i, 0, 0));
    // After seven picks the list holds 7 down to 2, as the first fell out at the limit of six.
    // Picking 5 again moves it to the front instead of adding it twice, so nothing else drops out.
    dialog.pick(QColor(5, 0, 0));
    EXPECT_EQ(dialog.recentColors(), (QList<QColor>{QColor(5, 0, 0), QColor(7, 0, 0), QColor(6, 0, 0),
                                                    QColor(4, 0, 0), QColor(3, 0, 0), QColor(2, 0, 0)}));
    EXPECT_EQ(dialog.pendingColor(), QColor(5, 0, 0));
}

TEST(AppColorPickerDialogTest, OkReturnsThePendingColour) {
    whenOpen([](AppColorPickerDialog& dialog) {
        dialog.pick(QColor(0x009688));
        dialog.accept();
    });
    EXPECT_EQ(showAppColorPickerDialog(nullptr, QColor(0xF44336), [] { return QString("Colour"); }),
              QColor(0x009688));
}

TEST(AppColorPickerDialogTest, CancelReturnsNoColourEvenAfterColoursWereTried) {
    whenOpen([](AppColorPickerDialog& dialog) {
        dialog.pick(QColor(0x009688));
        dialog.reject();
    });
    EXPECT_FALSE(showAppColorPickerDialog(nullptr, QColor(0xF44336), {}).isValid());
}

TEST(AppColorPickerDialogTest, WithoutAColourOpensOnThePrimaryColour) {
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Highlight, QColor(0x3F51B5));
    parent.setPalette(palette);
    QColor opened;
    // Capturing by reference works because the call below does not return before the action has
    // run, so the local variables are still alive.
    whenOpen([&](AppColorPickerDialog& dialog) {
        opened = dialog.pendingColor();
        dialog.reject();
    });
    // An invalid colour means that none is set yet, and the picker then starts from the Highlight
    // colour of the parent's palette.
    showAppColorPickerDialog(&parent, QColor(), {});
    EXPECT_EQ(opened, QColor(0x3F51B5));
}

TEST(ColorWheelTest, AngleIsHueAndDistanceIsSaturation) {
    ColorWheel wheel(170);
    EXPECT_EQ(wheel.colorAt({85, 85}).hsvSaturation(), 0);
    // The wheel is 170 across with its centre at (85, 85). This point is 84.9 from the centre,
    // just inside the rim, so the saturation is close to its maximum of 255.
    const QColor right = wheel.colorAt({169.9, 85});
    EXPECT_EQ(right.hsvHue(), 0);
    EXPECT_GT(right.hsvSaturation(), 250);
    EXPECT_EQ(wheel.colorAt({85, 0.1}).hsvHue(), 90);  // top is a quarter turn
    // The corner is about 120 from the centre, beyond the radius of 85, and a point off the wheel
    // has no colour.
    EXPECT_FALSE(wheel.colorAt({0, 0}).isValid());
}

}  // namespace
}  // namespace app_color_picker_dialog_test
}  // namespace sk
