/*
 * Builds the entries that list panels have in common, so that their links, icons and selection are
 * alike. The archive, import and export paths are formed by adding a suffix to the caller's base
 * path, which must therefore come without a trailing slash. Selection is worked out once from the
 * current path, so the entries have to be built again after a navigation.
 */
#include "ui/panels/panel_shared_entries.h"

#include "state/panels/panel_path_match.h"
#include "ui/panels/secondary_panel_texts.h"

namespace sk {

SecondaryPanelItem allFormsEntry(const PanelNavigation& navigation, bool selectable) {
    const QString formsPath = QStringLiteral("/forms");
    SecondaryPanelItem link;
    link.icon = PanelIcon::list;
    link.iconAsset = QStringLiteral("assets/images/icons/icons8-Forms-All Forms.svg");
    link.title = SecondaryPanelTexts::allForms();
    // Only the exact path counts: on "/forms/archives" the entry is not selected, even when
    // selectable.
    link.selected = selectable && navigation.path() == formsPath;
    link.onTap = navigation.goTo(formsPath);
    return link;
}

SecondaryPanelItem archivedQuickLink(const PanelNavigation& navigation, const QString& basePath, std::int64_t count) {
    const QString path = basePath + QStringLiteral("/archives");
    SecondaryPanelItem link;
    link.icon = PanelIcon::archive;
    link.iconAsset = QStringLiteral("assets/images/icons/icons8-Archived.svg");
    link.title = SecondaryPanelTexts::archived();
    link.subtitle = SecondaryPanelTexts::archivedCount(count);
    link.selected = panelPathSelects(navigation.path(), path, PanelPathMatch::equals);
    link.onTap = navigation.goTo(path);
    return link;
}

PanelFooter importExportRow(const PanelNavigation& navigation, const QString& basePath, bool exportEnabled) {
    const QString importPath = basePath + QStringLiteral("/import");
    const QString exportPath = basePath + QStringLiteral("/bulk-export");
    PanelFooter footer;
    // Filled by position, so the values must follow the order in which the button declares its
    // members.
    footer.importButton = {QStringLiteral("Import"), PanelIcon::uploadFile,
                           QStringLiteral("assets/images/icons/icons8-Import.svg"),
                           navigation.path() == importPath, navigation.goTo(importPath)};
    footer.exportButton = {SecondaryPanelTexts::exportLabel(), PanelIcon::folderUpload,
                           QStringLiteral("assets/images/icons/icons8-Export.svg"), navigation.path() == exportPath,
                           exportEnabled ? navigation.goTo(exportPath) : std::function<void()>()};
    return footer;
}

}  // namespace sk
