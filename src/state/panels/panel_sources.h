#pragma once

#include "application/settings/page_view_settings.h"
#include "application/settings/secondary_panel_wallpaper_settings.h"
#include "domain/entities/app_state/home_dashboard_state.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"
#include "domain/entities/group.h"
#include "domain/entities/saved_record_list.h"
#include "domain/entities/transit/transit_table.h"
#include "state/forms/form_subpage_panel_state.h"
#include "state/lists/combined_form_item.h"
#include "state/panels/shop_catalog_entry.h"
#include "state/providers/kit/async_value.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sk {

class FormSubpagePanelRegistryNotifier;
class ProviderContainer;
class RecordFolderNotifier;

// Everything the shell's secondary panels show, for one panel. A panel builds its whole content
// between `beginBuild` and `endBuild`, reading what it shows through the calls below; each value it
// read is followed until a later build no longer reads it, and every change of one runs `onChange`,
// so the panel is built again after a change of exactly what it showed. A value a new build reads
// again keeps its subscription, so one that is dropped without listeners lives on between builds.
//
// The references handed out live until the next build ends. Made by the program's wiring over the
// provider container, so that a panel never sees the container itself. Main thread only.
class PanelSources {
public:
    // `providers` must outlive the sources.
    explicit PanelSources(ProviderContainer& providers);
    ~PanelSources();
    PanelSources(const PanelSources&) = delete;
    PanelSources& operator=(const PanelSources&) = delete;

    // Runs after each change of a value the last build read.
    void setOnChange(std::function<void()> onChange);
    void beginBuild();
    void endBuild();

    // Home: the dashboard, which the panel only asks about whether it has loaded.
    const AsyncValue<HomeDashboardState>& homeDashboard();

    // Forms: the library's items (forms and table forms), its archived templates and every
    // transit table, archived ones included.
    const AsyncValue<std::vector<CombinedFormItem>>& combinedForms();
    const AsyncValue<std::vector<FormTemplate>>& archivedFormTemplates();
    // Each form's Link IDs.
    const QHash<QString, QStringList>& formConnectionLinkIds();
    const AsyncValue<std::vector<TransitTable>>& transitTablesIncludingArchived();
    // The topic page the table's editor shows, or none.
    const std::optional<QString>& transitSelectedTopicPage(const QString& tableId);
    const AsyncValue<std::optional<ClassGroup>>& classGroup(const QString& classId);
    // The outline a form screen registered under its route path (none before it registers), one
    // stored template followed live (none once it is missing), and the outline registry itself,
    // which the panel sends jumps and reorders to (not followed: its route's state is).
    const std::optional<FormSubpagePanelState>& formSubpagePanel(const QString& routePath);
    const AsyncValue<std::optional<FormTemplate>>& formTemplate(const QString& templateId);
    FormSubpagePanelRegistryNotifier& formSubpagePanelRegistry();

    // Shop: the catalog's starter forms.
    const AsyncValue<std::vector<ShopCatalogEntry>>& templateCatalog();

    // Classes and groups: the live lists, the archived ones and each class's student count.
    const AsyncValue<std::vector<ClassGroup>>& classGroups();
    const AsyncValue<std::vector<ClassGroup>>& archivedClassGroups();
    const AsyncValue<std::int64_t>& studentCount(const QString& classId);
    const AsyncValue<std::vector<Group>>& groups();
    const AsyncValue<std::vector<Group>>& archivedGroups();
    // One group followed live (none once it is missing or deleted), the same fetched once until it
    // is invalidated, the form fields that use it (fetched once), and every group's Link IDs.
    const AsyncValue<std::optional<Group>>& group(const QString& groupId);
    const AsyncValue<std::optional<Group>>& fetchedGroup(const QString& groupId);
    const AsyncValue<std::vector<GroupUsage>>& groupUsage(const QString& groupId);
    const QHash<QString, QStringList>& groupConnectionLinkIds();

    // Records: the browser's folder (its entries move it) and the record lists it counts.
    RecordFolderNotifier& recordFolder();
    const AsyncValue<SavedRecordList>& manualSavedRecords();
    const AsyncValue<SavedRecordList>& importedSavedRecords();
    const AsyncValue<SavedRecordList>& allSavedRecords();
    const AsyncValue<SavedRecordList>& archivedSavedRecords();

    // The archive tools: every archived form and table form, and each section's items with the
    // archived ones (deleted ones left out).
    const AsyncValue<std::vector<CombinedFormItem>>& combinedArchivedForms();
    const AsyncValue<std::vector<FormTemplate>>& formTemplatesIncludingArchived();
    const AsyncValue<std::vector<ClassGroup>>& classGroupsIncludingArchived();
    const AsyncValue<std::vector<Group>>& groupsIncludingArchived();
    const AsyncValue<SavedRecordList>& savedRecordsIncludingArchived();
    const AsyncValue<SavedRecordList>& manualSavedRecordsIncludingArchived();

    // What every list panel orders by: the teacher's stored order of a list key and a page's view
    // settings.
    const QStringList& listOrder(const QString& listKey);
    const PageViewSettings& pageViewSettings(PageViewContext context);

    // The panel's wallpaper and, keyed by its SHA-256, the custom picture's bytes.
    const SecondaryPanelWallpaperSettings& wallpaper();
    const AsyncValue<std::optional<QByteArray>>& wallpaperImageBytes(const QString& sha256);

private:
    class Watcher;
    std::unique_ptr<Watcher> watcher_;
};

}  // namespace sk
