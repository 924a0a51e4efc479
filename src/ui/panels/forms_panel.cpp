#include "state/panels/panel_list_order.h"
#include "state/panels/panel_path_match.h"
#include "state/panels/panel_source_providers.h"
#include "state/panels/transit_table_route.h"
#include "state/providers/archive_list_providers.h"
#include "state/providers/settings_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "ui/panels/panel_shared_entries.h"
#include "ui/panels/secondary_panel_builders.h"
#include "ui/panels/secondary_panel_texts.h"
#include "ui/panels/transit_table_panel.h"

#include <algorithm>

namespace sk {
namespace {

const QString kFormsPath = QStringLiteral("/forms");

// One entry of the combined list: a form template or a table form, with what the ordering reads.
struct CombinedFormEntry {
    QString id;
    QString name;
    Timestamp createdAt;
    bool isPinned = false;
    const FormTemplate* form = nullptr;
    const TransitTable* table = nullptr;
};

std::optional<ClassGroup> classOf(const std::vector<ClassGroup>& classes, const QString& id) {
    const auto found = std::find_if(classes.cbegin(), classes.cend(), [&](const ClassGroup& group) { return group.id == id; });
    return found == classes.cend() ? std::nullopt : std::optional(*found);
}

SecondaryPanelItem formTile(const CombinedFormEntry& entry, const std::vector<ClassGroup>& classes,
                            const PanelNavigation& navigation) {
    SecondaryPanelItem tile;
    QString path;
    if (entry.form) {
        const FormTemplate& form = *entry.form;
        tile.icon = PanelIcon::description;
        const QString code = form.code.value_or(QString());
        tile.avatar = PanelCodeAvatar{code.isEmpty() ? form.title : code,
                                      form.color ? QColor::fromRgba(*form.color) : QColor()};
        path = kFormsPath + QStringLiteral("/templates/") + form.id;
    } else {
        const TransitTable& table = *entry.table;
        const std::optional<ClassGroup> group = classOf(classes, table.classGroupId);
        tile.icon = PanelIcon::tableChart;
        QString code = table.tableCode.trimmed();
        if (code.isEmpty() && group && group->code) code = group->code->trimmed();
        if (code.isEmpty()) code = entry.name;
        QColor color;
        if (table.codeColorValue) {
            color = QColor::fromRgba(static_cast<QRgb>(*table.codeColorValue));
        } else if (group && group->color) {
            color = QColor::fromRgba(static_cast<QRgb>(*group->color));
        }
        tile.avatar = PanelCodeAvatar{code, color};
        path = kFormsPath + QStringLiteral("/table/") + table.id;
    }
    tile.title = entry.name;
    tile.titleMaxLines = 2;
    tile.pinned = entry.isPinned;
    tile.selected = panelPathSelects(navigation.path(), path, PanelPathMatch::within);
    tile.onTap = navigation.goTo(path);
    return tile;
}

SecondaryPanelItem allFormsLink(const PanelNavigation& navigation, bool selectable) {
    SecondaryPanelItem link;
    link.icon = PanelIcon::list;
    link.iconAsset = QStringLiteral("assets/images/icons/icons8-Forms-All Forms.svg");
    link.title = SecondaryPanelTexts::allForms();
    link.selected = selectable && navigation.path() == kFormsPath;
    link.onTap = navigation.goTo(kFormsPath);
    return link;
}

SecondaryPanelContent formsListPanel(PanelScope& scope, const AsyncValue<std::vector<FormTemplate>>& forms,
                                     const AsyncValue<std::vector<TransitTable>>& tables, std::int64_t archivedCount) {
    const PanelNavigation& navigation = scope.navigation;
    SecondaryPanelContent content;
    content.title = SecondaryPanelTexts::formsHeading();
    content.artwork = PanelIcon::description;
    content.headerLink = allFormsLink(navigation, true);
    // A new table form is made on its own page; the panel closes before it opens.
    content.primaryButton =
        PanelButton{SecondaryPanelTexts::createTableForm(), PanelIcon::tableChart, navigation.goTo(kFormsPath + "/table/new")};
    std::size_t liveCount = 0;
    if (forms.isLoading() || tables.isLoading()) {
        content.items = secondaryPanelLoadingItems(PanelIcon::description);
    } else if (forms.hasError() || tables.hasError()) {
        content.note = PanelListNote{SecondaryPanelTexts::formsLoadFailed(), true};
    } else {
        const auto& classes = scope.data.watch(classGroupsStreamProvider).value();
        const std::vector<ClassGroup> classList = classes.dataOr({});
        std::vector<CombinedFormEntry> entries;
        for (const FormTemplate& form : forms.data())
            entries.push_back({form.id, form.title, form.createdAt, form.isPinned, &form, nullptr});
        for (const TransitTable& table : tables.data()) {
            if (table.archived) continue;
            const std::optional<ClassGroup> group = classOf(classList, table.classGroupId);
            const QString label =
                transitTablePanelLabel(table, group ? std::optional(group->name) : std::nullopt, SecondaryPanelTexts::transitForm());
            entries.push_back({table.id, label, table.createdAt, table.isPinned, nullptr, &table});
        }
        liveCount = entries.size();
        if (entries.empty()) {
            content.note = PanelListNote{SecondaryPanelTexts::formsEmpty(), false};
        } else {
            const QStringList& order = scope.data.watch(listOrderForProvider(QStringLiteral("forms_library")));
            const PageViewSettings& view = scope.data.watch(pageViewSettingsProvider(PageViewContext::formsHome));
            const auto ordered = applySecondaryMetadataOrder(orderPanelList(std::move(entries), order, view.sortOption),
                                                             [](const CombinedFormEntry& e) { return e.isPinned; }, nullptr);
            for (const CombinedFormEntry& entry : ordered) content.items.push_back(formTile(entry, classList, navigation));
        }
    }
    content.quickLinks.push_back(archivedQuickLink(navigation, kFormsPath, archivedCount));
    content.footer = importExportRow(navigation, kFormsPath, panelExportEnabled(liveCount));
    return content;
}

// The builder's outline of the form being built or filled stands here once the builder exists.
SecondaryPanelContent formOutlinePlaceholder(const PanelNavigation& navigation) {
    SecondaryPanelContent content;
    content.title = SecondaryPanelTexts::formsHeading();
    content.artwork = PanelIcon::description;
    content.headerLink = allFormsLink(navigation, false);
    content.note = PanelListNote{SecondaryPanelTexts::formOutlineComing(), false};
    return content;
}

}  // namespace

SecondaryPanelContent buildFormsPanel(PanelScope& scope) {
    // The three lists are watched on every path, also while another panel shows in their place.
    const auto& forms = scope.data.watch(formTemplatesStreamProvider).value();
    const auto& tables = scope.data.watch(transitTablesIncludingArchivedStreamProvider).value();
    const auto& archivedForms = scope.data.watch(archivedFormTemplatesStreamProvider).value();
    const QString& path = scope.navigation.path();
    if (const std::optional<TransitTableRouteInfo> route = parseTransitTableRoute(path))
        return buildTransitTablePanel(scope, *route, tables);
    if (isFormSubpagePath(path)) return formOutlinePlaceholder(scope.navigation);
    std::int64_t archivedCount = archivedForms.hasData() ? static_cast<std::int64_t>(archivedForms.data().size()) : 0;
    if (tables.hasData())
        archivedCount += std::count_if(tables.data().cbegin(), tables.data().cend(), [](const TransitTable& t) { return t.archived; });
    return formsListPanel(scope, forms, tables, archivedCount);
}

}  // namespace sk
