#pragma once

#include "application/archive/backup_work_folder.h"
#include "application/archive/zip_file_reader.h"
#include "core/time/timestamp.h"
#include "domain/common/result.h"
#include "domain/entities/group.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace sk {

// One child package of a full backup: its path in the backup and the file it was extracted to.
struct BackupChild {
    QString path;
    QString filePath;
};

// The backup's child packages (members named ".kfrm", ".kcls", ".kgrp", ".krcd" or ".kapp" in any
// letter case; a nested ".kall" is none), in member order, each inflated once into a file of its
// own in `folder` (a path listed twice: the later member, where the first stood). The ZIP reader's
// sentence when one cannot be read or written.
Result<std::vector<BackupChild>, QString> extractBackupChildren(ZipFileReader& members, const BackupWorkFolder& folder);

// The member at `path` inflated into the new file `filePath`. The ZIP reader's sentence when it
// cannot be read or written; what was written of it is left for the caller's folder to remove.
Result<Unit, QString> extractBackupMember(ZipFileReader& members, const QString& path, const QString& filePath);

// The bytes of an extracted child; none when they cannot be read.
std::optional<QByteArray> readBackupChild(const QString& filePath);

// What tells that a file is as it was: its size and its last modification time, to the file
// system's precision.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;

    bool operator==(const FileStamp&) const = default;
};

// None when the file cannot be looked at.
std::optional<FileStamp> fileStampOf(const QString& filePath);

// The groups of the first child named ".kgrp": none without one, or when it cannot be read.
std::vector<Group> backupGroupsOf(const std::vector<BackupChild>& children, const Timestamp& now);

}  // namespace sk
