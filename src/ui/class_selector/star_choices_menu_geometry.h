#pragma once

#include "domain/schema/class_selector/star_choices.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace sk {

// Where the star choices menu goes, in the coordinates of the cell's window: the menu's box, the
// centre of the cell inside the box, and the radii of the arc the squares sit on, to the left of
// the cell. The radii start at 120 × 104 for one page, 136 × 122 for several and 156 × 138 for
// every option on one arc, and shrink to the room the window leaves (down to 48 across and 36 up
// and down); the box stays 8 px inside the window.
struct StarChoicesMenuGeometry {
    QRectF box;
    QPointF anchor;
    double radiusX = 0;
    double radiusY = 0;

    static StarChoicesMenuGeometry from(int pageCount, QSizeF window, bool showAllOptions, const QRectF& anchorRect);
    bool operator==(const StarChoicesMenuGeometry&) const = default;
};

// The pages of the menu: one for every option on one arc, else classSelectorStarChoicesPageCount.
int starChoicesMenuPageCount(int optionCount, bool showAllOptions);

// The page the menu opens on: that of the chosen option when asked for and there are pages,
// else the first.
int starChoicesMenuInitialPage(const QList<ClassSelectorStarChoiceOption>& options,
                               const std::optional<QString>& value, bool showAllOptions, bool openOnSelectedPage);

// One square of a page: an option (by its position in the list) or the pager, which is last and
// keyed "pager-" and the zero-based page.
struct StarChoicesMenuItem {
    QString key;
    std::optional<int> optionIndex;  // none for the pager
    double angleDegrees = 180;
    bool operator==(const StarChoicesMenuItem&) const = default;
};

// The squares of `page` (zero-based): every option on the only page, else five, and the pager
// while there are several pages. Square i of n sits at 240 - i × 120 / (n - 1) degrees (y grows
// downwards), a lone one at 180: from up left of the cell to down left of it.
QList<StarChoicesMenuItem> starChoicesMenuPageItems(const QList<ClassSelectorStarChoiceOption>& options, int page,
                                                    int pageCount);

// The top-left point of a 50 px square at `angleDegrees` when the menu has opened `progress` of
// the way (it overshoots 1 a little while the menu springs open), relative to the box.
QPointF starChoiceSquarePosition(const StarChoicesMenuGeometry& geometry, double angleDegrees, double progress);

}  // namespace sk
