#pragma once

#include "application/settings/page_view_settings.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace sk {

// One choice of a toolbar's "Sort" sheet: the value handed back, its label and its Material icon.
struct ToolbarSortOption {
    QVariant value;
    QString label;
    QString icon;
    bool operator==(const ToolbarSortOption&) const = default;
};

// A sort choice of a list screen.
struct SortOptionConfig {
    PageSortOption value = PageSortOption::nameAsc;
    QString label;
    QString icon;
    bool operator==(const SortOptionConfig&) const = default;
};

// "Name (A-Z)", "Name (Z-A)", "Newest First", "Oldest First", in the installed language; each
// screen applies the chosen option to its own items.
std::vector<SortOptionConfig> buildStandardSortOptions();
// The choices as a toolbar offers them, the option's value as an int.
std::vector<ToolbarSortOption> toolbarSortOptions(const std::vector<SortOptionConfig>& options);

}  // namespace sk
