/*
 * Gives each list page its own stored view settings: the search text, the sort order and the grid
 * or list choice. A page's context supplies its storage key and its starting settings, and the
 * JSON functions convert the settings themselves. Nothing is read from or written to a store here;
 * the caller combines the key with the JSON.
 */
#include "application/settings/page_view_settings.h"

#include "domain/common/enum_names.h"
#include "domain/common/json_reader.h"

namespace sk {
namespace {

// The names are part of the storage keys, so changing one would cut that page off from its stored
// settings. The row order is the order allPageViewContexts returns.
constexpr EnumNames<PageViewContext, 22> kContexts{{
    {PageViewContext::formsHome, "formsHome"},
    {PageViewContext::formsShopBasic, "formsShopBasic"},
    {PageViewContext::formsShopProfessional, "formsShopProfessional"},
    {PageViewContext::formsShopCombined, "formsShopCombined"},
    {PageViewContext::formsArchives, "formsArchives"},
    {PageViewContext::classesHome, "classesHome"},
    {PageViewContext::classesArchives, "classesArchives"},
    {PageViewContext::groupsHome, "groupsHome"},
    {PageViewContext::groupsArchives, "groupsArchives"},
    {PageViewContext::formsExport, "formsExport"},
    {PageViewContext::classesExport, "classesExport"},
    {PageViewContext::groupsExport, "groupsExport"},
    {PageViewContext::historyForms, "historyForms"},
    {PageViewContext::historyClasses, "historyClasses"},
    {PageViewContext::historyFormSubpage, "historyFormSubpage"},
    {PageViewContext::historyClassSubpage, "historyClassSubpage"},
    {PageViewContext::historyExport, "historyExport"},
    {PageViewContext::recordsHome, "recordsHome"},
    {PageViewContext::recordsSaved, "recordsSaved"},
    {PageViewContext::recordsImported, "recordsImported"},
    {PageViewContext::recordsArchives, "recordsArchives"},
    {PageViewContext::recordsExport, "recordsExport"},
}};

// Stored inside each page's JSON. A name that no longer matches a row reads back as nameAsc.
constexpr EnumNames<PageSortOption, 4> kSortOptions{{
    {PageSortOption::nameAsc, "nameAsc"},
    {PageSortOption::nameDesc, "nameDesc"},
    {PageSortOption::dateDesc, "dateDesc"},
    {PageSortOption::dateAsc, "dateAsc"},
}};

}  // namespace

const std::vector<PageViewContext>& allPageViewContexts() {
    // Collected from the table once, on the first call, so a context added to the table appears
    // here without further work.
    static const std::vector<PageViewContext> contexts = [] {
        std::vector<PageViewContext> all;
        for (const auto& [context, name] : kContexts) all.push_back(context);
        return all;
    }();
    return contexts;
}

QString pageViewContextName(PageViewContext context) { return nameIn(kContexts, context); }

QString pageViewStorageKey(PageViewContext context) {
    // For example, formsHome is kept under "page_view_settings_formsHome".
    return QStringLiteral("page_view_settings_") + pageViewContextName(context);
}

QString pageSortOptionName(PageSortOption option) { return nameIn(kSortOptions, option); }

PageViewSettings PageViewSettings::defaultFor(PageViewContext context) {
    PageViewSettings settings;
    // The two history lists start sorted by dateDesc; the other pages, history subpages included,
    // keep the sort order a new PageViewSettings has.
    if (context == PageViewContext::historyForms || context == PageViewContext::historyClasses)
        settings.sortOption = PageSortOption::dateDesc;
    return settings;
}

Json pageViewSettingsToJson(const PageViewSettings& settings) {
    Json json = Json::object();
    json["searchQuery"] = toJson(settings.searchQuery);
    // Stored by name rather than by number, so reordering the enum does not change what stored
    // settings mean.
    json["sortOption"] = toJson(pageSortOptionName(settings.sortOption));
    json["isGridView"] = settings.isGridView;
    return json;
}

PageViewSettings pageViewSettingsFromJson(const Json& json) {
    const JsonReader in(json);
    PageViewSettings settings;
    settings.searchQuery = in.text("searchQuery", QString());
    settings.sortOption =
        valueIn(kSortOptions, in.text("sortOption", QString())).value_or(PageSortOption::nameAsc);
    settings.isGridView = in.flag("isGridView", false);
    return settings;
}

}  // namespace sk
