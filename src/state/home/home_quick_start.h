#pragma once

#include "state/home/home_lists.h"

#include <vector>

namespace sk {

// The numbered steps of the home page's quick start.
enum class HomeQuickStartKind { create, fill, view };

struct HomeQuickStartStep {
    static constexpr int kPlainHeight = 112;
    static constexpr int kPreviewHeight = 176;

    HomeQuickStartKind kind = HomeQuickStartKind::fill;
    int number = 1;
    std::vector<HomeItemRow> previews;  // at most 2
    QString route;

    int cardHeight() const { return previews.empty() ? kPlainHeight : kPreviewHeight; }
    bool operator==(const HomeQuickStartStep&) const = default;
};

// At most 2 form previews: the recent usage in order (each form once, with its code avatar), then
// the other active forms by update time, newest first. None without active forms.
std::vector<HomeItemRow> buildQuickStartFormPreviews(const std::vector<CombinedFormItem>& forms,
                                                     const std::vector<RecentFormUsage>& usage);
// The steps: "create" only without active forms, then "fill" with the form previews and "view"
// with the first 2 recent records, numbered from 1.
std::vector<HomeQuickStartStep> buildQuickStartSteps(const std::vector<CombinedFormItem>& forms,
                                                     const std::vector<RecentFormUsage>& usage,
                                                     const SavedRecordList& recentRecords);
// The height of the cards side by side: the tallest step's, at least 112.
int quickStartRowHeight(const std::vector<HomeQuickStartStep>& steps);

}  // namespace sk
