#pragma once

namespace sk {

// The sizes of the home page's areas for the room it is given.
struct HomeLayout {
    static constexpr int kWideFromWidth = 960;
    static constexpr int kMaxFeaturedHeight = 300;
    static constexpr int kListPanelHeight = 300;
    static constexpr int kGap = 12;
    // The wide page's padding: 9 on either side, 12 above and 24 below.
    static constexpr int kWideSidePadding = 9;
    static constexpr int kWideTopPadding = 12;
    static constexpr int kWideBottomPadding = 24;
    // The compact page's padding on every side.
    static constexpr int kCompactPadding = 9;

    bool wide = false;
    int quickStartHeight = 0;  // wide only: the row of cards side by side
    int featuredHeight = 0;
    bool scrolls = true;  // the compact page always scrolls
    int listPanelHeight = kListPanelHeight;

    bool operator==(const HomeLayout&) const = default;
};

// The layout for a page of `width` by `height`: wide when the width is at least 960 and above
// the height. Wide: featured panels ceil(((width - 30) / 2) / ratio) high (at most 300); when the
// quick start, the featured row and 300 of list panels fit (the padding not counted) nothing
// scrolls and the list panels take the rest, else the page scrolls with panels 300 high. Compact:
// a featured page ceil((width - 26) / ratio) high (at most 300) and panels 300 high.
HomeLayout homeLayoutFor(int width, int height, int quickStartHeight, double featuredAspectRatio);

}  // namespace sk
