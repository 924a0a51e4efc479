/*
 * Registers the makers of the bulk export page, the import page and the four archived-items pages.
 * The route's arguments choose the package kind, and for records the scope, each with a fallback
 * when the argument is missing or unknown. The makers read services from the container as a page
 * is made, while lists and refreshes go through callbacks that reach the container later. So the
 * container, the router and the desktop are held by reference in both makers and callbacks.
 */
#include "app/archive_pages.h"

#include "app/list_page_seams.h"
#include "features/archive/archive_bulk_export_screen.h"
#include "features/archive/archive_import_screen.h"
#include "ui/widgets/platform/file_picker.h"
#include "features/archive/archive_texts.h"
#include "features/archive/archived_pages.h"
#include "state/archive/archive_bulk_export_controller.h"
#include "state/maintenance/data_change_refresh.h"
#include "state/providers/backup_providers.h"
#include "state/providers/export_providers.h"
#include "state/providers/package_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/panels/panel_sources.h"
#include "state/providers/archive_list_providers.h"
#include "state/providers/saved_record_providers.h"
#include "state/providers/teaching_data_providers.h"

#include <memory>

namespace sk {
namespace {

// Adds the page under `name` for the kind that `made` gives with its retry invalidating `source`.
template <class Source>
void addArchivedPage(PageFactory& pages, const QString& name, ArchivedPageKind (*made)(std::function<void()>),
                     const Source& source, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    // `source` is captured by reference and used again at each retry, so it has to be a provider
    // object that lives as long as the pages, never a temporary.
    pages.add(name, [made, &source, &container, &router, &desktop](const RoutePage&) -> QWidget* {
        return new ArchivedItemsPage(made([&container, &source] { container.invalidate(source); }),
                                     std::make_unique<PanelSources>(container), listViewSeams(container, desktop),
                                     listSeams(container, router));
    });
}

// Leaves `into` as it was while the source has no data, so a list still loading or failed without
// data comes out empty here and not as an error.
template <class List>
void takeCurrent(const AsyncValue<List>& source, List& into) {
    if (source.hasData()) into = source.data();
}

// What the kind's source holds now, read without following it.
BulkExportItems currentBulkExportItems(ProviderContainer& container, ArchivePackageKind kind,
                                       RecordBulkSelectionScope scope) {
    // Just the list that belongs to `kind` is filled; the others stay empty.
    BulkExportItems items;
    switch (kind) {
        case ArchivePackageKind::forms:
            takeCurrent(container.read(formTemplatesIncludingArchivedStreamProvider).value(), items.forms);
            break;
        case ArchivePackageKind::classes:
            takeCurrent(container.read(classGroupsIncludingArchivedStreamProvider).value(), items.classes);
            break;
        case ArchivePackageKind::groups:
            takeCurrent(container.read(groupsIncludingArchivedStreamProvider).value(), items.groups);
            break;
        case ArchivePackageKind::records:
            // Records alone heed the scope: manualHistory reads the manual records, and allRecords
            // reads the full list. Both include archived ones.
            takeCurrent(container
                            .read(scope == RecordBulkSelectionScope::manualHistory
                                      ? manualSavedRecordsIncludingArchivedStreamProvider
                                      : allSavedRecordsIncludingArchivedStreamProvider)
                            .value(),
                        items.records);
            break;
        // These two kinds have no list to choose from, so the items stay empty. They are named
        // instead of caught by a default, which lets the compiler warn when a new kind is added.
        case ArchivePackageKind::profile:
        case ArchivePackageKind::master: break;
    }
    return items;
}

// "/<section>/bulk-export": the kind from the route, records listing all of them unless the route
// asks for the history alone.
void addBulkExportPage(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    pages.add(QStringLiteral("ArchiveBulkExportScreen"), [&container, &router, &desktop](const RoutePage& page) -> QWidget* {
        // A missing or unknown packageKind falls back to records, so the page can still be made.
        const ArchivePackageKind kind =
            archivePackageKindFromManifestValue(page.arguments.value(QStringLiteral("packageKind")))
                .value_or(ArchivePackageKind::records);
        // Just the exact text "manualHistory" narrows the scope; a missing argument or another
        // spelling gives allRecords.
        const RecordBulkSelectionScope scope =
            page.arguments.value(QStringLiteral("selectionScope")) == QStringLiteral("manualHistory")
                ? RecordBulkSelectionScope::manualHistory
                : RecordBulkSelectionScope::allRecords;
        // The controller gets a function and not a list, so each call reads what the providers
        // hold at that moment. `kind` and `scope` are captured by value because they are locals of
        // this maker.
        auto controller = std::make_unique<ArchiveBulkExportController>(
            kind, ArchiveBulkExportCollaborators{
                      container.read(sectionArchiveServiceProvider), container.read(exportServiceProvider),
                      container.read(appNotificationHostControllerProvider),
                      [&container, kind, scope] { return currentBulkExportItems(container, kind, scope); },
                      ArchiveTexts::bulkExport()});
        return new ArchiveBulkExportScreen(kind, scope, std::move(controller), std::make_unique<PanelSources>(container),
                                           listViewSeams(container, desktop), listSeams(container, router));
    });
}

// The six import routes: the kind and the route gone to afterwards are the route's own.
void addImportPage(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    // One picker is made at registration and shared by every import page. The maker's captured
    // pointer owns it, so it stays alive after this function returns, for as long as the maker is
    // kept.
    auto picker = std::make_shared<DesktopFilePicker>(desktop);
    pages.add(QStringLiteral("ArchiveImportScreen"), [&container, &router, &desktop, picker](const RoutePage& page) -> QWidget* {
        // The fallback differs from the bulk export's: without a known packageKind the import page
        // is made for master, not for records.
        const ArchivePackageKind kind =
            archivePackageKindFromManifestValue(page.arguments.value(QStringLiteral("packageKind")))
                .value_or(ArchivePackageKind::master);
        // The refresh takes the kind its caller passes, not the page's own `kind`. A saved backup
        // invalidates the backup info, which would otherwise still hold what was read before it.
        ArchiveImportCollaborators collaborators{
            .packages = container.read(sectionArchiveServiceProvider),
            .notifications = AppNotificationService(container.read(appNotificationHostControllerProvider)),
            .refresh = [&container](ArchivePackageKind imported) { refreshAfterDataChange(container, imported); },
            .backupSaved = [&container] { container.invalidate(backupInfoProvider); },
            .go = [&router](const QString& location) { router.go(location); },
        };
        // A route without returnRoute passes an empty string on to the screen.
        return new ArchiveImportScreen(kind, page.arguments.value(QStringLiteral("returnRoute")),
                                       std::move(collaborators), *picker, desktop);
    });
}

}  // namespace

void addArchivePages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    addBulkExportPage(pages, container, router, desktop);
    addImportPage(pages, container, router, desktop);
    // In each of these calls the name, the page kind and the source belong together: with another
    // kind's source, a retry would invalidate a list that the page does not show.
    addArchivedPage(pages, QStringLiteral("FormArchivesScreen"), formArchivesPage, combinedArchivedFormsProvider,
                    container, router, desktop);
    addArchivedPage(pages, QStringLiteral("ClassArchivesScreen"), classArchivesPage,
                    archivedClassGroupsStreamProvider, container, router, desktop);
    addArchivedPage(pages, QStringLiteral("GroupArchivesScreen"), groupArchivesPage, archivedGroupsStreamProvider,
                    container, router, desktop);
    addArchivedPage(pages, QStringLiteral("RecordArchivesScreen"), recordArchivesPage,
                    archivedSavedRecordsStreamProvider, container, router, desktop);
}

}  // namespace sk
