/*
 * Fills the forms panel while a table form is open. The route says which table and column are
 * open, and the list of tables gives the table itself. The link to all forms and the table's main
 * tile come first, since they need nothing but the route. Once the table is found, its title is
 * refined with the class name, and the TP tile and subtopic tiles follow.
 */
#include "ui/panels/transit_table_panel.h"

#include "state/panels/subtopic_date_chip.h"
#include "state/transit/transit_topic_page_rules.h"
#include "ui/panels/panel_shared_entries.h"
#include "ui/panels/secondary_panel_texts.h"
#include "ui/texts/app_texts.h"

#include <algorithm>

namespace sk {
namespace {

// The pointer refers into `tables`, so it must not be used after that vector changes or goes.
const TransitTable* findTable(const std::vector<TransitTable>& tables, const QString& id) {
    const auto found = std::find_if(tables.cbegin(), tables.cend(), [&](const TransitTable& table) { return table.id == id; });
    return found == tables.cend() ? nullptr : &*found;
}

}  // namespace

SecondaryPanelContent buildTransitTablePanel(PanelScope& scope, const TransitTableRouteInfo& route,
                                             const AsyncValue<std::vector<TransitTable>>& tables) {
    const PanelNavigation& navigation = scope.navigation;
    SecondaryPanelContent content;
    content.title = SecondaryPanelTexts::formsHeading();
    content.artwork = PanelIcon::description;
    content.headerLink = allFormsEntry(navigation, false);
    SecondaryPanelItem primary;
    primary.icon = PanelIcon::tableChart;
    primary.title = SecondaryPanelTexts::transitForm();
    // A route with no column is the table's own page.
    primary.selected = !route.columnType.has_value();
    primary.onTap = navigation.goTo(QStringLiteral("/forms/table/") + route.tableId);

    // Null covers three cases: no data yet, a failed load and an id that is not in the list.
    const TransitTable* table = tables.hasData() ? findTable(tables.data(), route.tableId) : nullptr;
    if (tables.isLoading()) content.items = secondaryPanelLoadingItems(PanelIcon::description, 3);
    if (!table) {
        content.primaryTile = primary;
        return content;
    }

    // The group may be unloaded, or loaded but absent; both leave the optional empty, and the
    // label is then made without a class name.
    const auto& group = scope.data.classGroup(table->classGroupId);
    const std::optional<ClassGroup> classGroup = group.hasData() ? group.data() : std::nullopt;
    primary.title = transitTablePanelLabel(*table, classGroup ? std::optional(classGroup->name) : std::nullopt,
                                           SecondaryPanelTexts::transitForm());
    // This stores a copy, so the title has to be final before it.
    content.primaryTile = primary;

    // One selected page serves both the TP link and the subtopic list, so the two agree.
    const std::optional<QString> selectedPage = scope.data.transitSelectedTopicPage(table->id);
    SecondaryPanelItem tp;
    tp.icon = PanelIcon::autoGraph;
    tp.title = QStringLiteral("TP");
    tp.selected = route.columnType == QStringLiteral("tp");
    tp.onTap = navigation.goTo(transitTpRoute(*table, selectedPage));
    content.items.push_back(std::move(tp));

    const QString locale = AppTexts::localeName();
    for (const TransitSubtopic& subtopic : transitSubtopicsForSelectedPage(*table, selectedPage)) {
        SecondaryPanelItem tile;
        tile.icon = PanelIcon::subdirectoryArrow;
        tile.title = subtopic.label;
        tile.trailingChip = subtopicDateChipText(subtopic.tarikDate, locale).value_or(QString());
        // The column type is compared as well, since the id alone does not say that a subtopic is
        // open.
        tile.selected = route.columnType == QStringLiteral("subtopic") && route.columnId == subtopic.id;
        tile.onTap = navigation.goTo(QStringLiteral("/forms/table/") + table->id + QStringLiteral("/subpage/subtopic/") +
                                     subtopic.id);
        content.items.push_back(std::move(tile));
    }
    return content;
}

}  // namespace sk
