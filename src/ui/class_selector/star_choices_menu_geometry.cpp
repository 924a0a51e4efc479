/*
 * Works out the menu's pages and positions as plain numbers, without touching a widget. The page
 * count comes first: it sets the starting radii, how the options are split and whether there is a
 * pager. starChoiceSquarePosition() then joins the geometry, an item's angle and the opening
 * progress into a point.
 */
#include "ui/class_selector/star_choices_menu_geometry.h"

#include "ui/class_selector/star_choice_square.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sk {
namespace {

constexpr double kWindowMargin = 8;
constexpr double kHalfSquare = kStarChoiceSquareSize / 2.0;
constexpr double kArcPadding = 12;
// Has to agree with the page size classSelectorStarChoicesPageCount() counts by, or options would
// be missing from the pages.
constexpr int kOptionsPerPage = 5;

}  // namespace

StarChoicesMenuGeometry StarChoicesMenuGeometry::from(int pageCount, QSizeF window, bool showAllOptions,
                                                      const QRectF& anchorRect) {
    const double cx = anchorRect.center().x();
    const double cy = anchorRect.center().y();
    double radiusX = showAllOptions ? 156 : pageCount < 2 ? 120 : 136;
    double radiusY = showAllOptions ? 138 : pageCount < 2 ? 104 : 122;
    // The least distance from a square's centre to the window's edge: 8 + 25 + 12 = 45. A cell
    // centred at x = 150 thus has 105 px to its left, and a radius of 120 shrinks to 105.
    const double reach = kWindowMargin + kHalfSquare + kArcPadding;
    const double roomLeft = std::max(cx - reach, 48.0);
    const double roomUpDown = std::max(std::min(cy - reach, window.height() - cy - reach), 36.0);
    radiusX = std::min(radiusX, roomLeft);
    radiusY = std::min(radiusY, roomUpDown);

    // The arc covers only the left side, so the width counts one radius and the height two: 120 ×
    // 104 gives a box of 194 × 282.
    const double width = radiusX + kStarChoiceSquareSize + 2 * kArcPadding;
    const double height = 2 * radiusY + kStarChoiceSquareSize + 2 * kArcPadding;
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
    // In a window too small for the box, the box starts at the margin.
    const double left = std::clamp(cx - radiusX - kHalfSquare - kArcPadding, kWindowMargin,
                                   std::max(window.width() - width - kWindowMargin, kWindowMargin));
    const double top = std::clamp(cy - radiusY - kHalfSquare - kArcPadding, kWindowMargin,
                                  std::max(window.height() - height - kWindowMargin, kWindowMargin));
    // The anchor is taken after clamping, so the squares still fan out from the cell when the box
    // was shifted.
    return {QRectF(left, top, width, height), QPointF(cx - left, cy - top), radiusX, radiusY};
}

int starChoicesMenuPageCount(int optionCount, bool showAllOptions) {
    return showAllOptions ? 1 : classSelectorStarChoicesPageCount(optionCount);
}

int starChoicesMenuInitialPage(const QList<ClassSelectorStarChoiceOption>& options,
                               const std::optional<QString>& value, bool showAllOptions, bool openOnSelectedPage) {
    if (showAllOptions || !openOnSelectedPage || !value) return 0;
    const int pageCount = classSelectorStarChoicesPageCount(int(options.size()));
    if (pageCount <= 1) return 0;
    const auto chosen = std::find_if(options.begin(), options.end(),
                                     [&value](const ClassSelectorStarChoiceOption& option) { return option.id == *value; });
    if (chosen == options.end()) return 0;
    // Position 7 in the list is on page 7 / 5 = 1.
    return std::clamp(int(chosen - options.begin()) / kOptionsPerPage, 0, pageCount - 1);
}

QList<StarChoicesMenuItem> starChoicesMenuPageItems(const QList<ClassSelectorStarChoiceOption>& options, int page,
                                                    int pageCount) {
    QList<StarChoicesMenuItem> items;
    // A single page takes the whole list, which may exceed five when all options are shown.
    const int perPage = pageCount == 1 ? int(options.size()) : kOptionsPerPage;
    const int first = page * perPage;
    for (int i = first; i < std::min(first + perPage, int(options.size())); ++i) items.append({options[i].id, i, 0});
    if (pageCount > 1) items.append({QStringLiteral("pager-%1").arg(page), std::nullopt, 0});
    const int n = int(items.size());
    // Six squares sit at 240, 216, 192, 168, 144 and 120 degrees. One alone is set apart to avoid
    // dividing by zero.
    for (int i = 0; i < n; ++i) items[i].angleDegrees = n == 1 ? 180 : 240 - i * 120.0 / (n - 1);
    return items;
}

QPointF starChoiceSquarePosition(const StarChoicesMenuGeometry& geometry, double angleDegrees, double progress) {
    const double radians = angleDegrees * std::numbers::pi / 180;
    return {geometry.anchor.x() + std::cos(radians) * geometry.radiusX * progress - kHalfSquare,
            geometry.anchor.y() + std::sin(radians) * geometry.radiusY * progress - kHalfSquare};
}

}  // namespace sk
