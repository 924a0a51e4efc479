#include "ui/lists/sort_options.h"

#include <QCoreApplication>

namespace sk {

std::vector<SortOptionConfig> buildStandardSortOptions() {
    const auto text = [](const char* source) { return QCoreApplication::translate("StandardSortOptions", source); };
    return {
        {PageSortOption::nameAsc, text("Name (A-Z)"), QStringLiteral("sort_by_alpha")},
        {PageSortOption::nameDesc, text("Name (Z-A)"), QStringLiteral("sort_by_alpha")},
        {PageSortOption::dateDesc, text("Newest First"), QStringLiteral("schedule")},
        {PageSortOption::dateAsc, text("Oldest First"), QStringLiteral("schedule")},
    };
}

std::vector<ToolbarSortOption> toolbarSortOptions(const std::vector<SortOptionConfig>& options) {
    std::vector<ToolbarSortOption> choices;
    choices.reserve(options.size());
    for (const SortOptionConfig& option : options)
        choices.push_back({QVariant::fromValue(int(option.value)), option.label, option.icon});
    return choices;
}

}  // namespace sk
