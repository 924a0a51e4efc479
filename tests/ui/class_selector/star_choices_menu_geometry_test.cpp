/*
 * Checks how a star choices menu is split into pages, which squares a page holds and at which
 * angles, and where the arc of squares lies in the window. The page count comes first and is
 * handed to the calls that list a page's items or build the geometry. The geometry holds two
 * radii, a box in window coordinates and an anchor inside that box; a square's position then
 * follows from the geometry, an angle and a progress from 0 to 1. Angles run clockwise from the
 * right, so 240 is up and left, 180 straight left and 120 down and left.
 */
#include "ui/class_selector/star_choices_menu_geometry.h"

#include "ui/class_selector/star_choice_options.h"

#include <gtest/gtest.h>

namespace sk {
namespace star_choices_menu_geometry_test {
namespace {

using test::numberedStarChoices;

QList<double> anglesOf(const QList<StarChoicesMenuItem>& items) {
    QList<double> angles;
    for (const StarChoicesMenuItem& item : items) angles << item.angleDegrees;
    return angles;
}

QStringList keysOf(const QList<StarChoicesMenuItem>& items) {
    QStringList keys;
    for (const StarChoicesMenuItem& item : items) keys << item.key;
    return keys;
}

// A cell in the middle of a roomy window.
const QSizeF kWindow(1200, 800);
const QRectF kMiddleCell(700, 375, 50, 50);

TEST(StarChoicesMenuGeometryTest, PagesHoldSixOnOneArcAndFiveEachBeyond) {
    // Beyond six options the pager takes the sixth place, which leaves five options to a page: 7
    // options need 2 pages, 11 need 3 and 41 need 9. The count stops at nine, so 46 options give
    // no more pages than 45.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {6, 1}, {7, 2}, {10, 2}, {11, 3}, {41, 9}, {45, 9}, {46, 9}};
    for (const auto& [count, pages] : cases) EXPECT_EQ(starChoicesMenuPageCount(count, false), pages) << count;
    EXPECT_EQ(starChoicesMenuPageCount(20, true), 1) << "every option on one arc";
}

TEST(StarChoicesMenuGeometryTest, SixOptionsSpreadFrom240To120Degrees) {
    const QList<StarChoicesMenuItem> items = starChoicesMenuPageItems(numberedStarChoices(6), 0, 1);
    EXPECT_EQ(keysOf(items), (QStringList{"o1", "o2", "o3", "o4", "o5", "o6"}));
    // The 120 degrees are divided by the gaps, not by the squares: six squares leave five gaps of
    // 24 degrees.
    EXPECT_EQ(anglesOf(items), (QList<double>{240, 216, 192, 168, 144, 120}));
}

TEST(StarChoicesMenuGeometryTest, SevenOptionsTakeTwoPagesEachWithThePagerLast) {
    const QList<ClassSelectorStarChoiceOption> options = numberedStarChoices(7);
    const QList<StarChoicesMenuItem> first = starChoicesMenuPageItems(options, 0, 2);
    EXPECT_EQ(keysOf(first), (QStringList{"o1", "o2", "o3", "o4", "o5", "pager-0"}));
    EXPECT_EQ(anglesOf(first), (QList<double>{240, 216, 192, 168, 144, 120}));
    EXPECT_EQ(first.back().optionIndex, std::nullopt);
    const QList<StarChoicesMenuItem> second = starChoicesMenuPageItems(options, 1, 2);
    EXPECT_EQ(keysOf(second), (QStringList{"o6", "o7", "pager-1"}));
    // Two options and the pager leave two gaps of 60 degrees, so a short last page still fills the
    // whole arc.
    EXPECT_EQ(anglesOf(second), (QList<double>{240, 180, 120}));
    // The index counts through the whole list, not within the page. The pager square has none.
    EXPECT_EQ(second[0].optionIndex, 5);
}

TEST(StarChoicesMenuGeometryTest, ALoneSquareSitsStraightToTheLeft) {
    const QList<StarChoicesMenuItem> items = starChoicesMenuPageItems(numberedStarChoices(1), 0, 1);
    // A single square has no gap to divide the arc by, so it takes the middle: (240 + 120) / 2 =
    // 180.
    EXPECT_EQ(anglesOf(items), (QList<double>{180}));
}

TEST(StarChoicesMenuGeometryTest, OptionsAfterThe45thAreNeverOffered) {
    const QList<ClassSelectorStarChoiceOption> options = numberedStarChoices(50);
    // Page 8 is the ninth and starts at index 8 * 5 = 40, which is o41.
    EXPECT_EQ(keysOf(starChoicesMenuPageItems(options, 8, 9)), (QStringList{"o41", "o42", "o43", "o44", "o45", "pager-8"}));
}

TEST(StarChoicesMenuGeometryTest, OpensOnThePageOfTheChosenOptionOnlyWhenAskedTo) {
    const QList<ClassSelectorStarChoiceOption> options = numberedStarChoices(20);
    struct Case {
        std::optional<QString> value;
        bool showAll, onSelectedPage;
        int page;
    };
    // With five options to a page, o12 at index 11 lies on page 11 / 5 = 2; o5 at index 4 ends
    // page 0 and o6 at index 5 begins page 1. An unknown key or no key falls back to page 0.
    const std::vector<Case> cases = {
        {QString("o12"), false, true, 2}, {QString("o12"), false, false, 0}, {QString("o12"), true, true, 0},
        {QString("o5"), false, true, 0},  {QString("o6"), false, true, 1},   {QString("gone"), false, true, 0},
        {std::nullopt, false, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(starChoicesMenuInitialPage(options, c.value, c.showAll, c.onSelectedPage), c.page)
            << c.value.value_or("none").toStdString();
    // Index 5 divided by five would give page 1, but six options share one page, so the page count
    // matters before the division does.
    EXPECT_EQ(starChoicesMenuInitialPage(numberedStarChoices(6), QString("o6"), false, true), 0) << "one page";
}

TEST(StarChoicesMenuGeometryTest, TheRadiiFollowThePagesAndShowingEveryOption) {
    struct Case {
        int pages;
        bool showAll;
        double radiusX, radiusY;
    };
    for (const Case& c : {Case{1, false, 120, 104}, Case{2, false, 136, 122}, Case{1, true, 156, 138}}) {
        const StarChoicesMenuGeometry geometry = StarChoicesMenuGeometry::from(c.pages, kWindow, c.showAll, kMiddleCell);
        EXPECT_EQ(geometry.radiusX, c.radiusX);
        EXPECT_EQ(geometry.radiusY, c.radiusY);
        // The box reaches 37 px beyond the arc. On the right it ends 37 px past the cell's centre,
        // since the arc opens only to the left.
        EXPECT_EQ(geometry.box.width(), c.radiusX + 74);
        EXPECT_EQ(geometry.box.height(), 2 * c.radiusY + 74);
        EXPECT_EQ(geometry.box.right(), 725 + 37) << "the box ends 37 px right of the cell's centre";
        // The anchor is the cell's centre measured from the box's own corner.
        EXPECT_EQ(geometry.anchor, QPointF(725, 400) - geometry.box.topLeft());
    }
}

TEST(StarChoicesMenuGeometryTest, ACellNearTheLeftEdgeShrinksTheArcAndTheBoxStays8PxInside) {
    const StarChoicesMenuGeometry geometry = StarChoicesMenuGeometry::from(2, kWindow, false, QRectF(30, 375, 50, 50));
    EXPECT_EQ(geometry.radiusX, 48);
    // Ending 37 px right of the centre at 55, a box of 48 + 74 px would start at 92 - 122 = -30,
    // so it is held at 8. The anchor makes up for the shift and still marks the cell's centre.
    EXPECT_EQ(geometry.box.left(), 8);
    EXPECT_EQ(geometry.anchor.x(), 55 - 8);
}

TEST(StarChoicesMenuGeometryTest, ACellNearTheTopOrBottomShrinksRadiusYToNoLessThan36) {
    struct Case {
        double cellTop;
        double radiusY;
    };
    // Centre 55: 55 - 45 = 10, held to 36. Centre 135: 90. Centre 775 in 800: 800 - 775 - 45 < 36.
    for (const Case& c : {Case{30, 36}, Case{110, 90}, Case{750, 36}}) {
        const StarChoicesMenuGeometry geometry = StarChoicesMenuGeometry::from(1, kWindow, false, QRectF(700, c.cellTop, 50, 50));
        EXPECT_EQ(geometry.radiusY, c.radiusY) << c.cellTop;
        // The 45 px taken off are the 37 px around the arc and the 8 px to the window's edge: for
        // centre 135, 135 - 90 - 37 = 8. Where the radius is held at 36 the box has to be moved to
        // stay inside, as 55 - 36 - 37 = -18.
        EXPECT_GE(geometry.box.top(), 8);
        EXPECT_LE(geometry.box.bottom(), kWindow.height() - 8);
    }
}

TEST(StarChoicesMenuGeometryTest, SquaresGrowOutOfTheCellAlongTheirRays) {
    const StarChoicesMenuGeometry geometry = StarChoicesMenuGeometry::from(1, kWindow, false, kMiddleCell);
    const QPointF cellTopLeft = geometry.anchor - QPointF(25, 25);
    // At progress 0 the angle plays no part: the square covers the 50 px cell, whose corner is 25
    // px from its centre.
    EXPECT_EQ(starChoiceSquarePosition(geometry, 240, 0), cellTopLeft);
    const QPointF left = starChoiceSquarePosition(geometry, 180, 1);
    EXPECT_NEAR(left.x(), cellTopLeft.x() - 120, 1e-9);
    EXPECT_NEAR(left.y(), cellTopLeft.y(), 1e-9);
    const QPointF up = starChoiceSquarePosition(geometry, 240, 1);
    EXPECT_NEAR(up.x(), cellTopLeft.x() - 60, 1e-9);
    // At 240 degrees the cosine is -1/2 and the sine is -sqrt(3)/2, so the square moves 120 / 2 =
    // 60 px left and about 90 px up, as y grows downwards.
    EXPECT_NEAR(up.y(), cellTopLeft.y() - 104 * std::sqrt(3.0) / 2, 1e-9) << "up and to the left";
}

}  // namespace
}  // namespace star_choices_menu_geometry_test
}  // namespace sk
