/*
 * Splits the home page's room into area heights, by pure arithmetic on the size given.
 */
#include "state/home/home_layout.h"

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

int featuredHeightFor(double width, double ratio) {
    return std::min(HomeLayout::kMaxFeaturedHeight, int(std::ceil(width / ratio)));
}

}  // namespace

// At 1000 by 800 with a quick start of 100 and ratio 2, each featured panel is 485 wide and 243
// high, so `above` is 100 + 12 + 243 + 12 = 367. As 800 is at least 667, nothing scrolls and the
// list panels get 800 - 12 - 24 - 367 = 397.
HomeLayout homeLayoutFor(int width, int height, int quickStartHeight, double featuredAspectRatio) {
    HomeLayout layout;
    layout.wide = width >= HomeLayout::kWideFromWidth && width > height;
    if (!layout.wide) {
        // The carousel's page is inset 4 on either side within the page's padding.
        layout.featuredHeight = featuredHeightFor(width - 2 * HomeLayout::kCompactPadding - 8, featuredAspectRatio);
        return layout;
    }
    layout.quickStartHeight = quickStartHeight;
    const double featuredWidth = (width - 2 * HomeLayout::kWideSidePadding - HomeLayout::kGap) / 2.0;
    layout.featuredHeight = featuredHeightFor(featuredWidth, featuredAspectRatio);
    const int above = quickStartHeight + HomeLayout::kGap + layout.featuredHeight + HomeLayout::kGap;
    layout.scrolls = height < above + HomeLayout::kListPanelHeight;
    if (!layout.scrolls)
        layout.listPanelHeight = height - HomeLayout::kWideTopPadding - HomeLayout::kWideBottomPadding - above;
    return layout;
}

}  // namespace sk
