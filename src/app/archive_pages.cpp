#include "app/archive_pages.h"

#include "app/list_page_seams.h"
#include "features/archive/archived_pages.h"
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
    pages.add(name, [made, &source, &container, &router, &desktop](const RoutePage&) -> QWidget* {
        return new ArchivedItemsPage(made([&container, &source] { container.invalidate(source); }),
                                     std::make_unique<PanelSources>(container), listViewSeams(container, desktop),
                                     listSeams(container, router));
    });
}

}  // namespace

void addArchivePages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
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
