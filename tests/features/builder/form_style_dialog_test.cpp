/*
 * Checks how two optional colours and a mode become the background selection that is saved. A
 * table first runs button steps on the plain choice object, with no widgets involved; further
 * tests then click through the dialog, with a scripted picker in place of the real one. The last
 * test compares the dialog with its reference pictures.
 */
#include "features/builder/form_style_dialog.h"

#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace form_style_dialog_test {
namespace {

// Written as alpha, red, green, blue, the layout that QColor::fromRgba reads, so the picker can be
// given the same constants.
constexpr std::uint32_t kBlue = 0xFF2196F3u;
constexpr std::uint32_t kPink = 0xFFE91E63u;

using Step = std::function<void(FormStyleChoice&)>;

// `start` and `end` are the colours the dialog opens with, `steps` run in order, and `saved` and
// `gradient` are expected afterwards. `name` becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct ChoiceCase {
    const char* name;
    std::optional<std::uint32_t> start;
    std::optional<std::uint32_t> end;
    std::vector<Step> steps;
    FormBackgroundStyleSelection saved;
    bool gradient;
};

class FormStyleChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(FormStyleChoiceTest, TheButtonsAndClearsGiveTheSavedSelection) {
    const ChoiceCase& row = GetParam();
    FormStyleChoice choice = FormStyleChoice::of(row.start, row.end);
    for (const Step& step : row.steps) step(choice);
    EXPECT_EQ(choice.selection(), row.saved);
    // The mode is checked apart because the selection doesn't reveal it: blue without an end is
    // saved both in background mode and in gradient mode with the secondary cleared.
    EXPECT_EQ(choice.gradient, row.gradient);
}

const Step background = [](FormStyleChoice& c) { c.chooseBackground(); };
const Step gradient = [](FormStyleChoice& c) { c.chooseGradient(); };
const Step appDefault = [](FormStyleChoice& c) { c.useAppDefault(); };
const Step clearPrimary = [](FormStyleChoice& c) { c.clearStartColor(); };
const Step clearSecondary = [](FormStyleChoice& c) { c.clearEndColor(); };

// Two rows traced: blue alone plus the gradient step copies the start, giving blue and blue. Pink
// as an end with no start gives no colours at all, since an end is saved only beside a start.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormStyleChoiceTest,
    testing::Values(
        ChoiceCase{"BothGivenOpenInGradientMode", kBlue, kPink, {}, {kBlue, kPink}, true},
        ChoiceCase{"StartOnlyOpensInBackgroundMode", kBlue, std::nullopt, {}, {kBlue, std::nullopt}, false},
        ChoiceCase{"GradientCopiesTheStartColour", kBlue, std::nullopt, {gradient}, {kBlue, kBlue}, true},
        ChoiceCase{"BackgroundAfterGradientDropsTheEnd", kBlue, kPink, {gradient, background},
                   {kBlue, std::nullopt}, false},
        ChoiceCase{"ClearingThePrimaryInGradientLeavesNothing", kBlue, kPink, {clearPrimary},
                   {std::nullopt, std::nullopt}, false},
        ChoiceCase{"ClearingTheSecondaryGivesAFlatTint", kBlue, kPink, {clearSecondary}, {kBlue, std::nullopt}, true},
        ChoiceCase{"UseAppDefaultStoresNoColours", kBlue, kPink, {appDefault}, {std::nullopt, std::nullopt}, false},
        ChoiceCase{"AnEndWithoutAStartIsNeverAnswered", std::nullopt, kPink, {}, {std::nullopt, std::nullopt}, false}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

// With no colours the mode is background and the selection equals the app default, so these two
// flags don't exclude each other.
TEST(FormStyleChoiceTest, BackgroundAndAppDefaultCanBothShowSelected) {
    const FormStyleChoice none = FormStyleChoice::of(std::nullopt, std::nullopt);
    EXPECT_TRUE(none.backgroundSelected());
    EXPECT_TRUE(none.appDefaultSelected());
    EXPECT_FALSE(none.gradientSelected());
}

// A colour picker that answers the given colours in order.
AppColorPickerField::Picker answering(std::vector<QColor> colors) {
    // std::function copies its callable. The shared list lets all copies take from the same
    // colours, so each is given out once.
    auto left = std::make_shared<std::vector<QColor>>(std::move(colors));
    return [left](QWidget*, const QColor&, const std::function<QString()>&) {
        // An invalid colour is also what Qt's own colour dialog returns when it is cancelled.
        if (left->empty()) return QColor();
        const QColor next = left->front();
        left->erase(left->begin());
        return next;
    };
}

TEST(FormStyleDialogTest, AGradientOfTwoPickedColoursIsSaved) {
    FormStyleDialog dialog(std::nullopt, std::nullopt, answering({QColor::fromRgba(kBlue), QColor::fromRgba(kPink)}));
    dialog.show();
    EXPECT_FALSE(dialog.secondaryField()->isVisible());
    dialog.primaryField()->chooseButton()->click();
    // Pressed after the first pick, so that there is a start colour to copy; the second pick then
    // replaces the copy with pink.
    dialog.gradientButton()->click();
    EXPECT_TRUE(dialog.secondaryField()->isVisible());
    EXPECT_EQ(dialog.choice().endColor, kBlue) << "the start colour copied";
    dialog.secondaryField()->chooseButton()->click();
    dialog.saveButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.answer(), FormBackgroundStyleSelection({kBlue, kPink}));
}

TEST(FormStyleDialogTest, ClearingThePrimaryReturnsToBackgroundMode) {
    FormStyleDialog dialog(kBlue, kPink);
    dialog.show();
    EXPECT_TRUE(dialog.gradientButton()->isChecked());
    dialog.primaryField()->noneChip()->click();
    EXPECT_FALSE(dialog.secondaryField()->isVisible());
    EXPECT_TRUE(dialog.backgroundButton()->isChecked());
    EXPECT_TRUE(dialog.appDefaultButton()->isChecked());
    EXPECT_EQ(dialog.choice().selection(), FormBackgroundStyleSelection({}));
}

// The choice is changed before Cancel, so the empty answer shows that a pending change is dropped.
// No answer is distinct from a selection without colours, which is the app default.
TEST(FormStyleDialogTest, CancelAnswersNothing) {
    FormStyleDialog dialog(kBlue, kPink);
    dialog.show();
    dialog.appDefaultButton()->click();
    dialog.cancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.answer(), std::nullopt);
}

TEST(FormStyleDialogTest, TheGradientDialogLooksAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        FormStyleDialog dialog(kBlue, kPink);
        dialog.resize(460, 560);
        dialog.show();
        // Lets the pending layout and paint events run before the picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "form_style_dialog_gradient", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace form_style_dialog_test
}  // namespace sk
