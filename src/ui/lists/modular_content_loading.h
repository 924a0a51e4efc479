#pragma once

#include "ui/lists/sort_options.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QMargins>
#include <QWidget>

#include <functional>
#include <vector>

namespace sk {

class DesktopSeam;
class ModularSearchSortToolbar;

// The placeholder a list screen shows while it loads: `count` placeholder cards from the
// builder (asked with the grid flag off), 12 apart, in a smoothly scrolling list.
class ModularContentListSkeleton final : public QWidget {
    Q_OBJECT
public:
    using PlaceholderBuilder = std::function<QWidget*(int position, bool grid)>;

    ModularContentListSkeleton(PlaceholderBuilder placeholder, int count = 6, QMargins padding = {9, 0, 9, 0},
                               QWidget* parent = nullptr, const AnimationSeams& seams = AnimationSeams::system());
};

// The frame of a list screen while it loads: the search toolbar, shimmering and taking no input,
// with an empty search and the first sort choice selected, above the placeholder body.
class ModularContentLoadingView final : public QWidget {
    Q_OBJECT
public:
    ModularContentLoadingView(const QString& searchHint, const std::vector<SortOptionConfig>& sortOptions,
                              QWidget* placeholderBody, DesktopSeam& desktop, QWidget* parent = nullptr,
                              const AnimationSeams& seams = AnimationSeams::system());
    // The same for a list whose sort choices are its own.
    ModularContentLoadingView(const QString& searchHint, std::vector<ToolbarSortOption> sortOptions,
                              QWidget* placeholderBody, DesktopSeam& desktop, QWidget* parent = nullptr,
                              const AnimationSeams& seams = AnimationSeams::system());

    ModularSearchSortToolbar* searchToolbar() const { return toolbar_; }

private:
    ModularSearchSortToolbar* toolbar_;
};

}  // namespace sk
