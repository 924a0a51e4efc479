#pragma once

#include "application/records/form_draft_service.h"
#include "application/records/record_package_sizer.h"
#include "application/records/record_template_reconstruction_service.h"
#include "application/records/saved_record_composition.h"
#include "application/records/saved_record_service.h"
#include "state/providers/kit/provider.h"

namespace sk {

// The services of drafts and saved records, each built once and handed to every reader; each
// logs "<name> created" under "DataProviders" before it builds.

extern const Provider<FormDraftService> formDraftServiceProvider;

// How a record's package size is measured: the length of the record package of that record
// alone, with its attachments and without "exportedFrom".
extern const Provider<const RecordPackageSizer> recordPackageSizerProvider;
// Composes new records: snapshots over the live groups and the draft's picked artwork, the clock's
// time and new ids.
extern const Provider<const SavedRecordComposer> savedRecordComposerProvider;
// The one writer of saved records, over an outbox of its own, counting in the usage statistics.
extern const Provider<SavedRecordService> savedRecordServiceProvider;

// Finds or makes again the form and class of a saved record, through the form template, class,
// student and draft services, so that what it creates is queued and counted like the teacher's own.
extern const Provider<SavedRecordReconstructionService> savedRecordReconstructionServiceProvider;

}  // namespace sk
