#pragma once

#include "application/archive/archive_import_preview.h"
#include "application/archive/archive_package_codec.h"
#include "application/archive/archive_package_types.h"
#include "application/localsync/local_sync_review_plan.h"
#include "domain/common/result.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace sk {

class AppProfileService;
class ClassGroupRepository;
class FormTemplateRepository;
class GroupRepository;
class ImportService;
class SavedRecordRepository;
class SectionArchiveService;

// Why no review could be built, in a sentence the Sync screen shows as it is: "Local Sync review
// requires a valid full backup archive.", the package reader's sentence for a backup or a child
// that cannot be read, or that the program's temporary folder cannot be used.
struct LocalSyncReviewError {
    QString message;

    bool operator==(const LocalSyncReviewError&) const = default;
};

inline QString toText(const LocalSyncReviewError& error) { return error.message; }

// What the review reads and imports through; everything must outlive the service.
struct LocalSyncReviewServiceParts {
    SectionArchiveService& archives;
    ImportService& imports;
    FormTemplateRepository& formTemplates;
    ClassGroupRepository& classGroups;
    GroupRepository& groups;
    SavedRecordRepository& savedRecords;
    AppProfileService& profile;
    // The program's own temporary folder, where the backup's child packages are extracted one at
    // a time while they are read.
    std::function<QString()> temporaryDirectory;
};

// Compares a received full backup with this device's data before anything is written, and then
// imports it with the teacher's choices. The backup is read from its file member by member, each
// child package extracted alone into a folder of its own in the temporary folder and removed
// when it has been read, whatever the outcome; nothing is stored by a review. Logs under
// "LocalSyncReviewService". Main thread only (the stores').
class LocalSyncReviewService {
public:
    explicit LocalSyncReviewService(LocalSyncReviewServiceParts parts);

    // The plan of a checked full backup (see the steps in the .cpp). Fails, and reads nothing,
    // when the preview has errors or is not a full backup; fails when the backup or one of its
    // children cannot be read. A local item that cannot be looked up adds a warning and a
    // conflict that keeps the local copy, its local time unknown.
    QCoro::Task<Result<LocalSyncReviewPlan, LocalSyncReviewError>> buildReview(ArchiveImportPreview preview,
                                                                               QString sourceLabel,
                                                                               QString sourceAddress);
    // The plan's backup imported in replace mode with its conflict overrides, every section
    // selected and usage counted as the package service does.
    QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> applyReview(LocalSyncReviewPlan plan);

private:
    LocalSyncReviewServiceParts parts_;
};

}  // namespace sk
