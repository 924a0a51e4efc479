#pragma once

#include "application/archive/backup_children.h"
#include "application/archive/section_archive_service.h"
#include "application/import/import_service.h"

#include <QString>

#include <cstdint>

namespace sk {

// What the check of a full backup's file found in its records child (which passed it): the
// backup's path and stamp when the check began, the child's path in the backup, and the check's
// answer, whose records were counted (`recordCount`), not kept.
struct SectionArchiveService::CheckedBackupRecords {
    QString backupPath;
    FileStamp stamp;
    QString childPath;
    ImportResult checked;
    std::int64_t recordCount = 0;
};

}  // namespace sk
