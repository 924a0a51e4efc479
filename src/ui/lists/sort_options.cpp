/*
 * Supplies the four standard sort choices and reshapes such choices into the generic entries a
 * toolbar shows, in the same order.
 */
#include "ui/lists/sort_options.h"

#include <QCoreApplication>

namespace sk {

// The labels are translated during the call, so a list built before a language switch keeps its
// old texts.
std::vector<SortOptionConfig> buildStandardSortOptions() {
    return {
        {PageSortOption::nameAsc, QCoreApplication::translate("StandardSortOptions", "Name (A-Z)"),
         QStringLiteral("sort_by_alpha")},
        {PageSortOption::nameDesc, QCoreApplication::translate("StandardSortOptions", "Name (Z-A)"),
         QStringLiteral("sort_by_alpha")},
        {PageSortOption::dateDesc, QCoreApplication::translate("StandardSortOptions", "Newest First"),
         QStringLiteral("schedule")},
        {PageSortOption::dateAsc, QCoreApplication::translate("StandardSortOptions", "Oldest First"),
         QStringLiteral("schedule")},
    };
}

std::vector<ToolbarSortOption> toolbarSortOptions(const std::vector<SortOptionConfig>& options) {
    std::vector<ToolbarSortOption> choices;
    choices.reserve(options.size());
    // The enum travels as a plain int inside the QVariant, so whoever gets the value back has to
    // cast it to PageSortOption.
    for (const SortOptionConfig& option : options)
        choices.push_back({QVariant::fromValue(int(option.value)), option.label, option.icon});
    return choices;
}

}  // namespace sk
