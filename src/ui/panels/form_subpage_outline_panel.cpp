/*
 * Builds the panel shown while one form is open. The state to outline comes from the registry if
 * the form's screen has registered one under this path, otherwise from the stored template or an
 * empty builder. That state becomes rows, and the row callbacks send jump and reorder requests to
 * the registry under the same path. Header, artwork and table tile are filled in before the state
 * is looked up, so they show even when there is no outline yet.
 */
#include "ui/panels/form_subpage_outline_panel.h"

#include "state/forms/form_subpage_panel_registry.h"
#include "ui/panels/form_outline_rows.h"
#include "ui/panels/panel_shared_entries.h"
#include "ui/panels/secondary_panel_texts.h"

#include <algorithm>

namespace sk {
namespace {

// The table form's own entry: its class and subject, "Table Form" while the tables load or when
// the table is gone.
SecondaryPanelItem tableFormEntry(PanelScope& scope, const QString& tableId) {
    SecondaryPanelItem entry;
    entry.icon = PanelIcon::tableChart;
    entry.title = FormOutlineTexts::tableForm();
    entry.onTap = scope.navigation.goTo(QStringLiteral("/forms/table/") + tableId);
    const auto& tables = scope.data.transitTablesIncludingArchived();
    // Title and tap action are set by now, so the entry works while the tables load or when the id
    // is not found.
    if (!tables.hasData()) return entry;
    const auto table = std::find_if(tables.data().cbegin(), tables.data().cend(),
                                    [&](const TransitTable& t) { return t.id == tableId; });
    if (table == tables.data().cend()) return entry;
    const auto& group = scope.data.classGroup(table->classGroupId);
    // A class still loading counts as no class, so the title falls back to the subject until the
    // class arrives.
    const std::optional<ClassGroup> classGroup = group.hasData() ? group.data() : std::nullopt;
    entry.title = transitOutlineLabel(classGroup ? std::optional(classGroup->name) : std::nullopt, table->subjectName);
    return entry;
}

// The state the outline shows: the registered one, else the empty builder of a new form, else one
// made from the stored template; none while there is nothing to show yet (`loading` tells why).
std::optional<FormSubpagePanelState> shownState(PanelScope& scope, const QString& path, bool& loading) {
    if (const auto& registered = scope.data.formSubpagePanel(path)) return *registered;
    // Tested before parsing, because this path parses to an empty template id that would then be
    // looked up in the store.
    if (path == kNewFormBuilderRoutePath) return FormSubpagePanelState{};
    const std::optional<FormOutlineRoute> route = parseFormOutlineRoute(path);
    if (!route) return std::nullopt;
    const auto& stored = scope.data.formTemplate(route->templateId);
    if (stored.isLoading()) {
        loading = true;
        return std::nullopt;
    }
    // A failed load and a missing template both end in a provisional outline without fields, not
    // in the loading state.
    const bool found = stored.hasData() && stored.data().has_value();
    return provisionalOutlineState(route->mode, found ? stored.data()->fields : QList<FormField>{});
}

PanelFormOutline panelOutlineOf(PanelScope& scope, const QString& path, const FormSubpagePanelState& state,
                           bool narrowToOnePage) {
    PanelFormOutline outline;
    outline.rows = buildFormOutlineRows(state, narrowToOnePage);
    FormSubpagePanelRegistryNotifier& registry = scope.data.formSubpagePanelRegistry();
    const PanelNavigation& navigation = scope.navigation;
    std::vector<FormSubpageOutlineEntry> entries;
    for (const FormOutlineRow& row : outline.rows) entries.push_back(row.entry);
    // The entries are copied, so a row index keeps meaning the row that was shown. Registry and
    // navigation are held by reference and must outlive the callback.
    outline.onActivate = [&registry, &navigation, path, entries](int row) {
        if (row < 0 || row >= int(entries.size())) return;
        registry.requestJump(path, entries[std::size_t(row)]);
        navigation.notifyNavigated();
    };
    // In other modes `onReorder` stays unset.
    if (state.mode == FormSubpagePanelMode::builder)
        outline.onReorder = [&registry, path](int oldIndex, int newIndex) {
            registry.requestReorder(path, oldIndex, newIndex);
        };
    return outline;
}

}  // namespace

SecondaryPanelContent buildFormSubpageOutlinePanel(PanelScope& scope) {
    const QString& path = scope.navigation.path();
    SecondaryPanelContent content;
    content.title = FormOutlineTexts::heading();
    content.artwork = PanelIcon::description;
    content.headerLink = allFormsEntry(scope.navigation, false);
    const std::optional<QString> tableId = transitFullFormTableId(path);
    if (tableId) content.primaryTile = tableFormEntry(scope, *tableId);

    bool loading = false;
    const std::optional<FormSubpagePanelState> state = shownState(scope, path, loading);
    if (loading) content.items = secondaryPanelLoadingItems(PanelIcon::description, 3);
    if (!state) return content;
    content.outline = panelOutlineOf(scope, path, *state, tableId.has_value());
    // The test is on rows, not fields: a lone preview row is enough to keep the note away.
    if (content.outline->rows.empty()) content.note = PanelListNote{FormOutlineTexts::noFields(), false};
    return content;
}

}  // namespace sk
