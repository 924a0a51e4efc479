/*
 * Pins the text toText gives for the values of two enums, so renaming a value or changing the
 * separator fails here.
 */
#include "ui/fields/field_display_mode.h"

#include <gtest/gtest.h>

namespace sk {
namespace field_display_mode_test {
namespace {

TEST(FieldDisplayModeTest, EachValuePrintsAsTheEnumsNameAPointAndItsOwnName) {
    EXPECT_EQ(toText(FieldDisplayMode::builder), "FieldDisplayMode.builder");
    EXPECT_EQ(toText(FieldDisplayMode::builderPreview), "FieldDisplayMode.builderPreview");
    EXPECT_EQ(toText(FieldDisplayMode::fill), "FieldDisplayMode.fill");
    EXPECT_EQ(toText(FieldDisplayMode::locked), "FieldDisplayMode.locked");
    EXPECT_EQ(toText(FieldDisplayMode::readOnly), "FieldDisplayMode.readOnly");
    // The prefix follows the type of the argument, so a second enum shows that it is not fixed to
    // FieldDisplayMode.
    EXPECT_EQ(toText(RecordTileDisplayMode::byClass), "RecordTileDisplayMode.byClass");
    EXPECT_EQ(toText(RecordTileDisplayMode::byTemplate), "RecordTileDisplayMode.byTemplate");
    EXPECT_EQ(toText(RecordTileDisplayMode::byDate), "RecordTileDisplayMode.byDate");
}

}  // namespace
}  // namespace field_display_mode_test
}  // namespace sk
