/*
 * Checks which grid layouts an image field may use and how many columns each one gives. The
 * outcome depends on the display style, the stored type and the maximum image count together. A
 * stored type that does not fit that combination falls back to vertical, and the list of offered
 * presets shrinks by the same conditions.
 */
#include "domain/schema/image_grid_presets.h"

#include <gtest/gtest.h>

namespace sk {
namespace image_grid_presets_test {
namespace {

const QString kGrid = QStringLiteral("grid");

QStringList ids(const QList<ImageGridTypePreset>& presets) {
    QStringList result;
    for (const ImageGridTypePreset& preset : presets) result.append(preset.id);
    return result;
}

TEST(ImageGridPresets, ListStyleAndSingleImagesShowNoSelector) {
    EXPECT_EQ(sanitizeImageGridType(Json("square"), QStringLiteral("list"), 4), QStringLiteral("vertical"));
    EXPECT_TRUE(availableImageGridTypePresets(QStringLiteral("list"), 4).isEmpty());
    // Zero and negative counts behave like a single image: there is nothing to arrange, so even a
    // valid stored "horizontal" reads as vertical.
    for (const int count : {1, 0, -3}) {
        EXPECT_FALSE(shouldShowImageGridTypeSelector(kGrid, count));
        EXPECT_EQ(sanitizeImageGridType(Json("horizontal"), kGrid, count), QStringLiteral("vertical"));
        EXPECT_TRUE(availableImageGridTypePresets(kGrid, count).isEmpty());
    }
}

TEST(ImageGridPresets, SquareOnlyForFourOrNine) {
    EXPECT_EQ(sanitizeImageGridType(Json("square"), kGrid, 4), QStringLiteral("square"));
    EXPECT_EQ(sanitizeImageGridType(Json("square"), kGrid, 5), QStringLiteral("vertical"));
    // A count of 12 accepts square as well, so the rule is not a plain comparison with 4 and 9.
    EXPECT_EQ(sanitizeImageGridType(Json("square"), kGrid, 12), QStringLiteral("square"));
    EXPECT_EQ(
        ids(availableImageGridTypePresets(kGrid, 12)),
        (QStringList{QStringLiteral("vertical"), QStringLiteral("horizontal"), QStringLiteral("square")}));
    EXPECT_EQ(ids(availableImageGridTypePresets(kGrid, 5)),
              (QStringList{QStringLiteral("vertical"), QStringLiteral("horizontal")}));
}

// Surrounding spaces are forgiven but letter case is not. A number or null is no type name and
// gives vertical, even at a count of 4 where square would be allowed.
TEST(ImageGridPresets, StoredTypeIsTrimmedButCaseSensitive) {
    EXPECT_EQ(sanitizeImageGridType(Json("  horizontal "), kGrid, 3), QStringLiteral("horizontal"));
    EXPECT_EQ(sanitizeImageGridType(Json("Horizontal"), kGrid, 3), QStringLiteral("vertical"));
    EXPECT_EQ(sanitizeImageGridType(Json(4), kGrid, 4), QStringLiteral("vertical"));
    EXPECT_EQ(sanitizeImageGridType(Json(), kGrid, 4), QStringLiteral("vertical"));
}

// Entry count - 1 holds the columns for that count. Horizontal is half the count rounded up, so 5
// images give 3 columns. Square gives 2 for 4 and 3 for 9, and a single column for the other
// counts up to 9.
TEST(ImageGridPresets, ColumnsForEveryMaxCount) {
    const std::array<int, 9> vertical = {1, 2, 2, 2, 2, 2, 2, 2, 2};
    const std::array<int, 9> horizontal = {1, 1, 2, 2, 3, 3, 4, 4, 5};
    const std::array<int, 9> square = {1, 1, 1, 2, 1, 1, 1, 1, 3};
    for (int count = 1; count <= 9; ++count) {
        EXPECT_EQ(ImageGridTypePreset{QStringLiteral("vertical")}.columnsForMaxCount(count),
                  vertical[count - 1]);
        EXPECT_EQ(ImageGridTypePreset{QStringLiteral("horizontal")}.columnsForMaxCount(count),
                  horizontal[count - 1]);
        EXPECT_EQ(ImageGridTypePreset{QStringLiteral("square")}.columnsForMaxCount(count), square[count - 1]);
    }
    // An unknown id can still be constructed, so it must answer with one column and be
    // unavailable.
    const ImageGridTypePreset unknown{QStringLiteral("diagonal")};
    EXPECT_EQ(unknown.columnsForMaxCount(9), 1);
    EXPECT_FALSE(unknown.isAvailableForMaxCount(9));
}

}  // namespace
}  // namespace image_grid_presets_test
}  // namespace sk
