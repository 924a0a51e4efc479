#pragma once

#include "features/home/home_row_list.h"
#include "state/home/home_lists.h"
#include "state/home/home_screen_controller.h"
#include "state/home/home_timeline.h"

#include <QString>

#include <vector>

namespace sk {

// The painted rows of the home lists, worded in the installed language with times relative to `now`.
HomeListRow homeListRowOf(const HomeItemRow& row, const Timestamp& now);
std::vector<HomeListRow> homeListRowsOf(const std::vector<HomeItemRow>& rows, const Timestamp& now);
std::vector<HomeListRow> homeTimelineRowsOf(const std::vector<HomeTimelineEntry>& entries, const Timestamp& now);

// The Material icon of a section (its empty state's).
QString homeSectionIcon(HomeListSection section);

}  // namespace sk
