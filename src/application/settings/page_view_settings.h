#pragma once

#include "domain/common/json.h"

#include <QString>

#include <vector>

namespace sk {

// How a list screen sorts. Stored by name.
enum class PageSortOption { nameAsc, nameDesc, dateDesc, dateAsc };

// The list screens that keep view settings of their own, in this order.
enum class PageViewContext {
    formsHome,
    formsShopBasic,
    formsShopProfessional,
    formsShopCombined,
    formsArchives,
    classesHome,
    classesArchives,
    groupsHome,
    groupsArchives,
    formsExport,
    classesExport,
    groupsExport,
    historyForms,
    historyClasses,
    historyFormSubpage,
    historyClassSubpage,
    historyExport,
    recordsHome,
    recordsSaved,
    recordsImported,
    recordsArchives,
    recordsExport,
};

// Every context, in declaration order.
const std::vector<PageViewContext>& allPageViewContexts();
QString pageViewContextName(PageViewContext context);
// "page_view_settings_" followed by the context's name.
QString pageViewStorageKey(PageViewContext context);

QString pageSortOptionName(PageSortOption option);

// How one list screen is searched, sorted and laid out.
struct PageViewSettings {
    QString searchQuery;
    PageSortOption sortOption = PageSortOption::nameAsc;
    bool isGridView = false;

    // An empty search in list view, sorted by name; the history lists sort newest first.
    static PageViewSettings defaultFor(PageViewContext context);

    bool operator==(const PageViewSettings&) const = default;
};

// {"searchQuery", "sortOption" (its name), "isGridView"} in this order.
Json pageViewSettingsToJson(const PageViewSettings& settings);
// Missing or mistyped values read as their defaults; a sort option of another name reads as
// nameAsc (whatever the context).
PageViewSettings pageViewSettingsFromJson(const Json& json);

}  // namespace sk
