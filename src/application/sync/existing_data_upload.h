#pragma once

#include "application/attachments/attachment_sync_queue.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/transit/transit_sync_payloads.h"
#include "data/repositories/attachment_link_repository.h"
#include "data/repositories/class_group_repository.h"
#include "data/repositories/form_template_repository.h"
#include "data/repositories/group_repository.h"
#include "data/repositories/saved_record_repository.h"
#include "data/repositories/student_repository.h"
#include "data/repositories/transit_sheet_repository.h"
#include "data/repositories/transit_table_repository.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"

#include <QSet>
#include <QString>

namespace sk {

// What the upload reads and where it queues, all outliving it.
struct ExistingDataUploadParts {
    ClassGroupRepository& classes;
    StudentRepository& students;
    GroupRepository& groups;
    FormTemplateRepository& templates;
    SavedRecordRepository& records;
    TransitTableRepository& transitTables;
    TransitSheetRepository& transitSheets;
    AttachmentLinkRepository& attachmentLinks;
    AttachmentSyncQueue& attachments;
    OnlineSyncOutboxService& outbox;
};

// Puts everything already on the device into the signed-in user's outbox, for a teacher who
// signs in on a device that holds data: online sync pushes it on its next cycle. Each entity goes
// with the payload its own writing service queues (the same builders, so nothing of a form's
// note, header or footer, a table's code or a sheet's per-page values is lost on the way), and
// the pictures go along: each student's avatar blob before the student, each record's attachment
// blobs (each blob once) and links after the record. Deleted items stay behind; archived ones go.
// Logs under "LoginDataCollisionDialog". Main thread only.
class ExistingDataUpload {
public:
    explicit ExistingDataUpload(ExistingDataUploadParts parts) : parts_(parts) {}

    // Queues, in this order: the live classes, each followed by its live students; the live
    // groups; the live form templates; the live saved records with their attachments; the live
    // transit tables, each followed by its sheet (queued under the table id) when it has one.
    // Answers how many upserts were queued. A kind that cannot be read, or an outbox that cannot
    // be written, ends the run with that failure; what was queued before it stays queued (each
    // upsert replaces any earlier one of its entity, so running it again queues no twins).
    Result<int, RepositoryError> enqueueAll();

private:
    Result<int, RepositoryError> enqueueClassesWithStudents();
    Result<int, RepositoryError> enqueueStudentsOf(const QString& classId);
    Result<int, RepositoryError> enqueueGroups();
    Result<int, RepositoryError> enqueueTemplates();
    Result<int, RepositoryError> enqueueRecordsWithAttachments();
    Result<int, RepositoryError> enqueueAttachmentsOf(const QString& recordId);
    Result<int, RepositoryError> enqueueTransitTables();
    // Queues the blob unless this run queued it already; 1 when it queued it now.
    Result<int, RepositoryError> enqueueBlobOnce(const QString& sha256);

    ExistingDataUploadParts parts_;
    TransitTableSyncPayloads tablePayloads_;
    QSet<QString> queuedBlobs_;
};

}  // namespace sk
