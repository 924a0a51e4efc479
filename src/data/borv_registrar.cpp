/*
 * Gives a store the adapters for the program's record types. A single function pairs each record
 * type with its adapter, and a small template makes the adapter and registers it, so the list
 * below is the one place to extend when a record type is added.
 */
#include "data/borv_registrar.h"

#include "data/models/account_profile_photo_model.h"
#include "data/models/attachment_blob_model.h"
#include "data/models/attachment_link_model.h"
#include "data/models/class_group_model.h"
#include "data/models/class_snapshot_model.h"
#include "data/models/form_draft_model.h"
#include "data/models/form_field_model.h"
#include "data/models/form_template_model.h"
#include "data/models/group_model.h"
#include "data/models/legacy_sync_records.h"
#include "data/models/record_entry_model.h"
#include "data/models/saved_record_model.h"
#include "data/models/school_logo_model.h"
#include "data/models/student_model.h"
#include "data/models/template_snapshot_model.h"
#include "data/models/transit_sheet_model.h"
#include "data/models/transit_table_model.h"

#include <memory>

namespace sk {
namespace {

// Neither Record nor Adapter appears in the parameter list, so both must be named in each call,
// the record first. The adapter is made without arguments and therefore needs a default
// constructor.
template <class Record, class Adapter>
void add(borv::BorvImpl& store) {
    store.registerAdapter<Record>(std::make_shared<Adapter>());
}

}  // namespace

// Nothing here discovers types by itself: a stored type gets its adapter only through its own
// line. Dropping a line leaves that type without an adapter, also for records that are already
// stored.
void BorvRegistrar::registerAdapters(borv::BorvImpl& store) {
    add<AccountProfilePhotoModel, AccountProfilePhotoModelAdapter>(store);
    add<AttachmentBlobModel, AttachmentBlobModelAdapter>(store);
    add<AttachmentLinkModel, AttachmentLinkModelAdapter>(store);
    add<ClassGroupModel, ClassGroupModelAdapter>(store);
    add<ClassSnapshotModel, ClassSnapshotModelAdapter>(store);
    add<DeviceIdentity, DeviceIdentityAdapter>(store);
    add<FieldSnapshotModel, FieldSnapshotModelAdapter>(store);
    add<FormDraftModel, FormDraftModelAdapter>(store);
    add<FormFieldModel, FormFieldModelAdapter>(store);
    add<FormTemplateModel, FormTemplateModelAdapter>(store);
    add<GroupModel, GroupModelAdapter>(store);
    add<MutationQueueEntry, MutationQueueEntryAdapter>(store);
    add<RecordEntryModel, RecordEntryModelAdapter>(store);
    add<RetiredSchoolBrandingModel, RetiredSchoolBrandingModelAdapter>(store);
    add<SavedRecordModel, SavedRecordModelAdapter>(store);
    add<SchoolLogoModel, SchoolLogoModelAdapter>(store);
    add<StudentModel, StudentModelAdapter>(store);
    add<StudentSnapshotModel, StudentSnapshotModelAdapter>(store);
    add<SyncState, SyncStateAdapter>(store);
    add<TemplateSnapshotModel, TemplateSnapshotModelAdapter>(store);
    add<TransitTableModel, TransitTableModelAdapter>(store);
    add<TransitSheetModel, TransitSheetModelAdapter>(store);
}

}  // namespace sk
