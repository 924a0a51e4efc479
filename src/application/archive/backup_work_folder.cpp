/*
 * Wraps a QTemporaryDir, which makes a uniquely named folder and deletes it when the unique_ptr
 * lets go of it.
 */
#include "application/archive/backup_work_folder.h"

#include <QTemporaryDir>

namespace sk {

std::optional<BackupWorkFolder> BackupWorkFolder::create(const QString& temporaryDirectory) {
    if (temporaryDirectory.isEmpty()) return std::nullopt;
    auto folder = std::make_unique<QTemporaryDir>(temporaryDirectory + QStringLiteral("/backup-XXXXXX"));
    if (!folder->isValid()) return std::nullopt;
    return BackupWorkFolder(std::move(folder));
}

BackupWorkFolder::BackupWorkFolder(std::unique_ptr<QTemporaryDir> folder) : folder_(std::move(folder)) {}
// Defaulted here, not in the header, because unique_ptr needs the complete QTemporaryDir to delete
// it, and the header only declares it.
BackupWorkFolder::BackupWorkFolder(BackupWorkFolder&&) noexcept = default;
BackupWorkFolder& BackupWorkFolder::operator=(BackupWorkFolder&&) noexcept = default;
BackupWorkFolder::~BackupWorkFolder() = default;

QString BackupWorkFolder::filePath(const QString& name) const { return folder_->filePath(name); }

}  // namespace sk
