/*
 * Chooses and fills the panel for the forms branch. A table route gets the table panel, a form's
 * own path gets the outline panel, and any other path gets the list of forms. The list takes its
 * tiles from the combined forms, while the archived count is added up separately from templates
 * and tables. Each tile and button carries a tap action made by the panel's navigation.
 */
#include "state/lists/combined_form_item.h"
#include "state/panels/panel_list_order.h"
#include "state/panels/panel_path_match.h"
#include "state/panels/transit_table_route.h"
#include "state/settings/list_order.h"
#include "ui/panels/form_subpage_outline_panel.h"
#include "ui/panels/panel_shared_entries.h"
#include "ui/panels/secondary_panel_builders.h"
#include "ui/panels/secondary_panel_texts.h"
#include "ui/panels/transit_table_panel.h"

#include <algorithm>

namespace sk {
namespace {

const QString kFormsPath = QStringLiteral("/forms");

QColor argbColor(const std::optional<std::int64_t>& argb) {
    // The cast keeps the low 32 bits, read as AARRGGBB: 0xFF336699 is opaque with red 0x33.
    // Without a value the colour is invalid, which differs from black.
    return argb ? QColor::fromRgba(static_cast<QRgb>(*argb)) : QColor();
}

SecondaryPanelItem formTile(const CombinedFormItem& item, const PanelNavigation& navigation) {
    SecondaryPanelItem tile;
    tile.icon = item.formTemplate() ? PanelIcon::description : PanelIcon::tableChart;
    const QString code = item.displayCode().value_or(QString());
    // An absent code and an empty one are treated alike: the avatar gets the title instead.
    tile.avatar = PanelCodeAvatar{code.isEmpty() ? item.displayTitle() : code, argbColor(item.displayColor())};
    tile.title = item.displayTitle();
    tile.titleMaxLines = 2;
    tile.pinned = item.isPinned();
    const QString path = item.openRoute();
    tile.selected = panelPathSelects(navigation.path(), path, PanelPathMatch::within);
    tile.onTap = navigation.goTo(path);
    return tile;
}

SecondaryPanelContent formsListPanel(PanelScope& scope, const AsyncValue<std::vector<CombinedFormItem>>& forms,
                                     std::int64_t archivedCount) {
    const PanelNavigation& navigation = scope.navigation;
    SecondaryPanelContent content;
    content.title = SecondaryPanelTexts::formsHeading();
    content.artwork = PanelIcon::description;
    content.headerLink = allFormsEntry(navigation, true);
    // A new table form is made on its own page; the panel closes before it opens.
    content.primaryButton =
        PanelButton{SecondaryPanelTexts::createTableForm(), PanelIcon::tableChart, navigation.goTo(kFormsPath + "/table/new")};
    // Beside it, the way to design another form in the builder.
    content.actionButton = PanelButton{SecondaryPanelTexts::createForm(), PanelIcon::add, navigation.goTo(kFormsPath + "/new")};
    // Stays 0 while loading, after an error and for an empty list, so the export button is then
    // decided as for no forms.
    std::size_t liveCount = 0;
    // Loading and error are ruled out first, because the branches below read `data()`.
    if (forms.isLoading()) {
        content.items = secondaryPanelLoadingItems(PanelIcon::description);
    } else if (forms.hasError()) {
        content.note = PanelListNote{SecondaryPanelTexts::formsLoadFailed(), true};
    } else if (forms.data().empty()) {
        content.note = PanelListNote{SecondaryPanelTexts::formsEmpty(), false};
    } else {
        liveCount = forms.data().size();
        const QStringList& stored = scope.data.listOrder(kFormsLibraryListKey);
        const PageViewSettings& view = scope.data.pageViewSettings(PageViewContext::formsHome);
        // Two passes: the stored order and the chosen sort option come first, then the metadata
        // order is applied to that result with each item's pinned mark.
        const auto ordered = applySecondaryMetadataOrder(orderCombinedFormItems(forms.data(), stored, view.sortOption),
                                                         [](const CombinedFormItem& item) { return item.isPinned(); },
                                                         nullptr);
        for (const CombinedFormItem& item : ordered) content.items.push_back(formTile(item, navigation));
    }
    content.quickLinks.push_back(archivedQuickLink(navigation, kFormsPath, archivedCount));
    content.footer = importExportRow(navigation, kFormsPath, panelExportEnabled(liveCount));
    return content;
}

}  // namespace

SecondaryPanelContent buildFormsPanel(PanelScope& scope) {
    // The lists are watched on every path, also while another panel shows in their place.
    const auto& forms = scope.data.combinedForms();
    const auto& tables = scope.data.transitTablesIncludingArchived();
    const auto& archivedForms = scope.data.archivedFormTemplates();
    const QString& path = scope.navigation.path();
    // Table routes are tried first, so a path that both tests accept goes to the table panel.
    if (const std::optional<TransitTableRouteInfo> route = parseTransitTableRoute(path))
        return buildTransitTablePanel(scope, *route, tables);
    if (isFormSubpagePath(path)) return buildFormSubpageOutlinePanel(scope);
    // A list without data adds 0, so the count can grow as the lists arrive. With 3 archived
    // templates and 2 archived tables among 5 it ends at 5.
    std::int64_t archivedCount = archivedForms.hasData() ? static_cast<std::int64_t>(archivedForms.data().size()) : 0;
    // This list holds live tables as well, so its size cannot be used.
    if (tables.hasData())
        archivedCount += std::count_if(tables.data().cbegin(), tables.data().cend(), [](const TransitTable& t) { return t.archived; });
    return formsListPanel(scope, forms, archivedCount);
}

}  // namespace sk
