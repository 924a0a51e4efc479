#pragma once

#include "domain/entities/attachment.h"
#include "domain/entities/saved_record_list.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/provider_family.h"
#include "state/providers/kit/stream_provider.h"
#include "state/providers/teaching_data_providers.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

// The saved records as the records screens, the class and student histories and the form library
// show them, followed live from the saved-record service. Active means neither deleted nor
// archived; every list is newest first and holds the store's shared records, never copies. Each stream logs "<name> starting..." when it starts and
// "<name>: emitted <n> records" per list (a family puts "(<key>)" after its name); a fetch that
// fails gives none as data with the error logged at level 1000. Lines go under "DataProviders".

// The active records.
extern const StreamProvider<SavedRecordList> allSavedRecordsStreamProvider;
// The same list under a name of its own.
extern const StreamProvider<SavedRecordList> savedRecordsStreamProvider;
// The active records read from files, and those filled here.
extern const StreamProvider<SavedRecordList> importedSavedRecordsStreamProvider;
extern const StreamProvider<SavedRecordList> manualSavedRecordsStreamProvider;
// Every record that is not deleted, archived ones included; and those filled here.
extern const StreamProvider<SavedRecordList> allSavedRecordsIncludingArchivedStreamProvider;
extern const StreamProvider<SavedRecordList> manualSavedRecordsIncludingArchivedStreamProvider;
// Only the archived records; logs its starting line and no count.
extern const StreamProvider<SavedRecordList> archivedSavedRecordsStreamProvider;

// Keyed by class id, template id: the active records saved for it.
extern const ProviderFamily<QString, StreamProvider<SavedRecordList>>
    savedRecordsByClassStreamProvider;
extern const ProviderFamily<QString, StreamProvider<SavedRecordList>>
    savedRecordsByTemplateStreamProvider;
// Keyed by student id: the active records whose frozen students name the student, each once
// however often it is named, so the history keeps a record after the live student or class changed.
// Every change of the records filters the whole list again.
extern const ProviderFamily<QString, StreamProvider<SavedRecordList>>
    savedRecordsByStudentStreamProvider;

// Keyed by record id: the record, archived or not, or none while it is missing or deleted; each
// emission logs "...: emitted record" or "...: emitted null".
extern const ProviderFamily<QString, StreamProvider<std::optional<SavedRecord>>> savedRecordStreamProvider;
// Keyed by record id: the record fetched once; none when it cannot be had.
extern const ProviderFamily<QString, FutureProvider<std::optional<SavedRecord>>> savedRecordProvider;
// Keyed by record id: the bytes of its single-record package. The size the record keeps when it
// has one; otherwise the package is measured once, stored on the record and queued for sync. None
// when neither gives a size.
extern const ProviderFamily<QString, FutureProvider<std::optional<std::int64_t>>>
    savedRecordVasoRecFileSizeProvider;

// Keyed by (field id, record entry id): the field's attachments with their blobs, in stored order,
// fetched once; empty when they cannot be read.
extern const ProviderFamily<FieldAttachmentsKey, FutureProvider<std::vector<AttachmentWithBlob>>>
    fieldAttachmentsWithBlobsProvider;

}  // namespace sk
