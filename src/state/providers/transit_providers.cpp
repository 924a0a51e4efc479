/*
 * Connects the transit tables' service, exports and live lists to the screens. The three list
 * providers share `tablesStream`, which watches the one table service and differs only in how
 * archived tables are treated; the sheet provider watches the same service for a single table. The
 * last two families hold small values per table id, through which the editor and its neighbouring
 * pages pass state to each other.
 */
#include "state/providers/transit_providers.h"

#include "application/export/pdf/pdf_document_factory.h"
#include "core/logging/log.h"
#include "state/providers/export_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/private_outbox.h"
#include "state/providers/kit/stream_source.h"

namespace sk {
namespace {

// Logs the start, then follows the service's watch stream. `archivedOnly` filters what that stream
// brings, so it needs `includeArchived` true as well; with false there would be no archived tables
// left to keep. For tables A, B (archived) and C, false gives A and C, true gives all three, and
// true with `archivedOnly` gives B.
StreamSource<std::vector<TransitTable>> tablesStream(Ref& ref, const char* name, bool includeArchived,
                                                     bool archivedOnly = false) {
    log(QString::fromLatin1(name) + " starting", kTransitProvidersLog);
    auto tables = ref.watch(transitTableServiceProvider).watchAllTables(includeArchived);
    if (!archivedOnly) return listenTo(std::move(tables));
    return listenTo(std::move(tables).map([](std::vector<TransitTable>&& all) {
        // Erases within the list that was handed in and moves it on, so the tables are not copied
        // at each change.
        std::erase_if(all, [](const TransitTable& table) { return !table.archived; });
        return std::move(all);
    }));
}

}  // namespace

const Provider<TransitTableService> transitTableServiceProvider(
    "transitTableServiceProvider",
    [](Ref& ref) {
        TransitTableRepository& tables = ref.watch(transitTableRepositoryProvider);
        TransitSheetRepository& sheets = ref.watch(transitSheetRepositoryProvider);
        ClassGroupRepository& classes = ref.watch(classGroupRepositoryProvider);
        return withPrivateOutbox<TransitTableService>(ref, [&](OnlineSyncOutboxService& outbox) {
            return TransitTableService(tables, sheets, classes, outbox, ref.watch(uuidSourceProvider),
                                       ref.watch(clockProvider));
        });
    },
    {.creationLog = kTransitProvidersLog});

const Provider<const TransitTableExportService> transitTableExportServiceProvider(
    "transitTableExportServiceProvider",
    [](Ref& ref) {
        struct Owned {
            // Members are built in declaration order, so `documents` is ready when the service is
            // given it. The save dialog and the clock are only borrowed and have to outlive this
            // struct.
            Owned(ExportSaveDialog& saveDialog, const Clock& clock) : service({documents, saveDialog, clock}) {}
            pdf::PdfDocumentFactory documents;
            TransitTableExportService service;  // goes after what it uses
        };
        ExportSaveDialog& saveDialog = ref.watch(exportSaveDialogProvider);
        const Clock& clock = ref.watch(clockProvider);
        const auto owned = std::make_shared<Owned>(saveDialog, clock);
        // Points at the service but owns the whole `Owned`, so the document factory lives as long
        // as a reader holds the service.
        return std::shared_ptr<const TransitTableExportService>(owned, &owned->service);
    },
    {.creationLog = kTransitProvidersLog});

const StreamProvider<std::vector<TransitTable>> transitTablesStreamProvider(
    "transitTablesStreamProvider", [](Ref& ref) { return tablesStream(ref, "transitTablesStreamProvider", false); });

const StreamProvider<std::vector<TransitTable>> transitTablesIncludingArchivedStreamProvider(
    "transitTablesIncludingArchivedStreamProvider",
    [](Ref& ref) { return tablesStream(ref, "transitTablesIncludingArchivedStreamProvider", true); });

const StreamProvider<std::vector<TransitTable>> archivedTransitTablesStreamProvider(
    "archivedTransitTablesStreamProvider",
    [](Ref& ref) { return tablesStream(ref, "archivedTransitTablesStreamProvider", true, true); });

const ProviderFamily<QString, StreamProvider<std::optional<TransitSheet>>> transitSheetStreamProvider(
    "transitSheetStreamProvider", [](Ref& ref, const QString& tableId) {
        log("transitSheetStreamProvider starting for " + tableId, kTransitProvidersLog);
        return listenTo(ref.watch(transitTableServiceProvider).watchSheet(tableId));
    });

const ProviderFamily<QString, NotifierProvider<ValueNotifier<std::optional<QString>>>>
    transitSelectedTopicPageProvider("transitSelectedTopicPageProvider",
                                     [](Ref&, const QString&) {
                                         // Each table id gets a notifier of its own, made with no
                                         // topic page chosen.
                                         return std::make_unique<ValueNotifier<std::optional<QString>>>();
                                     },
                                     {.autoDispose = true});

// Leaves out the `autoDispose` option used above: the columns have to wait here between the
// edit-table page handing them back and the editor taking them.
const ProviderFamily<QString, NotifierProvider<ValueNotifier<std::optional<QList<TransitTableEditTableColumnDraft>>>>>
    transitEditTableResultProvider("transitEditTableResultProvider", [](Ref&, const QString&) {
        return std::make_unique<ValueNotifier<std::optional<QList<TransitTableEditTableColumnDraft>>>>();
    });

}  // namespace sk
