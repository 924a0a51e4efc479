/*
 * Checks a field that shows a colour, lets the user choose another and may offer none at all. The
 * fixture puts a lambda in place of the picker dialog: it notes the colour and title it was handed
 * and returns a prepared answer at once. The tests click the field's buttons and read its state
 * and its colorChanged signal. An invalid QColor means no colour in the field, and a cancel when
 * it is the picker's answer.
 */
#include "ui/widgets/colour/app_color_picker_field.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace sk {
namespace app_color_picker_field_test {
namespace {

class AppColorPickerFieldTest : public ::testing::Test {
protected:
    std::unique_ptr<AppColorPickerField> makeField(QColor color, bool allowNone = true) {
        AppColorPickerField::Options options;
        options.title = [] { return QStringLiteral("Class colour"); };
        options.noneLabel = "None";
        options.chooseLabel = "Choose";
        options.allowNone = allowNone;
        // The lambda writes to members of the fixture through this, so a field must not outlive
        // its test. Held in a local pointer, it is destroyed before the fixture.
        options.picker = [this](QWidget*, const QColor& start, const std::function<QString()>& title) {
            pickerStart = start;
            pickerTitle = title();
            return answer;
        };
        return std::make_unique<AppColorPickerField>(color, options);
    }

    QColor answer;  // what the picker answers next; invalid is a cancel
    // Optional, so that a picker that was never called differs from one called with an invalid
    // colour.
    std::optional<QColor> pickerStart;
    QString pickerTitle;
};

TEST_F(AppColorPickerFieldTest, AnOffPaletteColourShowsItsHexAndLeavesNoneUnselected) {
    auto field = makeField(QColor(0x12, 0x0A, 0xFF));
    // Each channel is written as two capital digits, so 0x0A keeps its leading zero.
    EXPECT_EQ(field->hexLabel()->text(), "#120AFF");
    // The field is never shown, so isVisible would be false for every child; isHidden tells
    // whether the label itself was hidden.
    EXPECT_FALSE(field->hexLabel()->isHidden());
    EXPECT_FALSE(field->noneChip()->isChecked());
}

TEST_F(AppColorPickerFieldTest, NoColourSelectsNoneAndHidesTheHex) {
    auto field = makeField(QColor());
    EXPECT_TRUE(field->noneChip()->isChecked());
    EXPECT_TRUE(field->hexLabel()->isHidden());
}

TEST_F(AppColorPickerFieldTest, TheNoneChipClearsTheColour) {
    auto field = makeField(QColor(0x2196F3));
    QSignalSpy changes(field.get(), &AppColorPickerField::colorChanged);
    QTest::mouseClick(field->noneChip(), Qt::LeftButton);
    // ASSERT, because the next line reads the first signal and there must be one.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_FALSE(changes[0][0].value<QColor>().isValid());
    EXPECT_FALSE(field->color().isValid());
}

TEST_F(AppColorPickerFieldTest, NoneIsNotOfferedWhenTheCallerSaysSo) {
    // The chip is then not made at all, so callers that turn None off must expect a null pointer
    // here.
    EXPECT_EQ(makeField(QColor(), false)->noneChip(), nullptr);
}

TEST_F(AppColorPickerFieldTest, AChosenColourReachesTheCaller) {
    auto field = makeField(QColor(0xF44336));
    QSignalSpy changes(field.get(), &AppColorPickerField::colorChanged);
    // Set before the click, because the picker runs and returns within it.
    answer = QColor(0x4CAF50);
    QTest::mouseClick(field->chooseButton(), Qt::LeftButton);
    EXPECT_EQ(pickerStart, QColor(0xF44336));
    EXPECT_EQ(pickerTitle, "Class colour");
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(field->color(), QColor(0x4CAF50));
    EXPECT_EQ(field->hexLabel()->text(), "#4CAF50");
}

TEST_F(AppColorPickerFieldTest, CancellingChangesNothing) {
    auto field = makeField(QColor(0xF44336));
    QSignalSpy changes(field.get(), &AppColorPickerField::colorChanged);
    // The answer was left at its default, an invalid colour, so the picker reports a cancel. The
    // field must then stay silent, without even a signal that repeats the old colour.
    QTest::mouseClick(field->chooseButton(), Qt::LeftButton);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(field->color(), QColor(0xF44336));
}

}  // namespace
}  // namespace app_color_picker_field_test
}  // namespace sk
