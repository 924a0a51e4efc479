#pragma once

#include "core/time/timestamp.h"

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace sk {

class AppDirectories;

// What the backup folder holds: whether it has package files, the newest one's time and name
// (without its folder), the folder's path (empty after a failure) and how many there are.
struct BackupInfo {
    bool hasBackups = false;
    std::optional<Timestamp> lastBackupAt;
    std::optional<QString> latestBackupFileName;
    QString backupDirectoryPath;
    int backupCount = 0;

    bool operator==(const BackupInfo&) const = default;
};

// Reports the state of the backup folder "VASO_Scriba_Backups" in the application data directory.
// Reads only: the folder is never created here. Main thread.
class BackupManager {
public:
    // `directories` must outlive the manager.
    explicit BackupManager(const AppDirectories& directories) : directories_(directories) {}

    // The folder's direct files whose name ends with a package extension in any letter case are
    // counted; the newest is the one with the strictly latest modification time (on equal times
    // the one listed first, by name, stays). A missing folder: no backups, count 0, its path.
    // Never fails: any failure gives no backups, no path and count 0.
    QCoro::Task<BackupInfo> getBackupInfo() const;

    // The backup folder's path (not created); empty when the data directory cannot be found.
    QString backupDirectory() const;
    // The path ends with ".kall", ".kapp", ".kfrm", ".kcls", ".kgrp" or ".krcd", case ignored.
    static bool isSupportedBackupPath(const QString& path);

private:
    const AppDirectories& directories_;
};

}  // namespace sk
