#pragma once

#include "application/transit/export/transit_table_export_service.h"
#include "application/transit/transit_table_service.h"
#include "domain/entities/transit/transit_paste_grid.h"
#include "domain/entities/transit/transit_sheet.h"
#include "domain/entities/transit/transit_table.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider.h"
#include "state/providers/kit/provider_family.h"
#include "state/providers/kit/stream_provider.h"
#include "state/providers/kit/value_notifier.h"

#include <QString>

#include <optional>
#include <vector>

namespace sk {

// The transit tables' providers; each logs under "TransitProviders".

// The one writer of transit tables and sheets, over an outbox of its own; logs
// "transitTableServiceProvider created".
extern const Provider<TransitTableService> transitTableServiceProvider;

// The exports of whole tables: one constant service for the run, with the widgets' save dialog
// and a font theme of its own; logs "transitTableExportServiceProvider created".
extern const Provider<const TransitTableExportService> transitTableExportServiceProvider;

// The live tables in id order, followed live: those not archived, all of them, the archived ones.
// Each logs "<name> starting" when it starts.
extern const StreamProvider<std::vector<TransitTable>> transitTablesStreamProvider;
extern const StreamProvider<std::vector<TransitTable>> transitTablesIncludingArchivedStreamProvider;
extern const StreamProvider<std::vector<TransitTable>> archivedTransitTablesStreamProvider;

// Keyed by table id: the table's sheet, or none while it has none; logs
// "transitSheetStreamProvider starting for <tableId>".
extern const ProviderFamily<QString, StreamProvider<std::optional<TransitSheet>>> transitSheetStreamProvider;

// Keyed by transit table id: the topic page the table's editor shows, or none. The editor sets
// it and the secondary panel reads it; it is dropped with its value when no screen listens.
extern const ProviderFamily<QString, NotifierProvider<ValueNotifier<std::optional<QString>>>>
    transitSelectedTopicPageProvider;

// Keyed by transit table id: the columns the edit-table page handed back, until the table's editor
// below it takes them (and clears them) to stage them. None while nothing waits.
extern const ProviderFamily<QString, NotifierProvider<ValueNotifier<std::optional<QList<TransitTableEditTableColumnDraft>>>>>
    transitEditTableResultProvider;

}  // namespace sk
