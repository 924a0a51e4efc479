/*
 * Opens a stored two-field form in the builder screen and has a shared helper check, in both
 * themes, that keyboard focus is visible; the lambda lets the helper create the screen itself.
 */
#include "features/builder/form_builder_screen_fixture.h"
#include "ui/theme/focus_visibility.h"

#include <gtest/gtest.h>

namespace sk {
namespace builder_focus_visibility_test {
namespace {

using BuilderFocusVisibilityTest = test::FormBuilderScreenFixture;

TEST_F(BuilderFocusVisibilityTest, EveryTabStopShowsItsFocusInBothThemes) {
    const FormTemplate form = storeForm("Reading Log", {"Name", "Book"});
    test::expectVisibleFocusInBothThemes(
        [&]() -> std::unique_ptr<QWidget> { return openStoredScreen(form.id, {1000, 900}); });
}

}  // namespace
}  // namespace builder_focus_visibility_test
}  // namespace sk
