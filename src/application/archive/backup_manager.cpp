/*
 * Finds the backup folder and summarises the package files in it. getBackupInfo lists the folder
 * once, filters the entries through isSupportedBackupPath and keeps the newest as it goes. The
 * path is filled in only on the ways out that succeeded, so an empty path marks a failure.
 */
#include "application/archive/backup_manager.h"

#include "data/locations/app_directories.h"

#include <QDir>
#include <QFileInfo>

namespace sk {

QString BackupManager::backupDirectory() const {
    const auto data = directories_.getAppDataDirectory();
    if (data.isFailure()) return {};
    return QDir(data.value()).filePath(QStringLiteral("VASO_Scriba_Backups"));
}

bool BackupManager::isSupportedBackupPath(const QString& path) {
    const QString lower = path.toLower();
    for (const char* extension : {".kall", ".kapp", ".kfrm", ".kcls", ".kgrp", ".krcd"})
        if (lower.endsWith(QLatin1String(extension))) return true;
    return false;
}

QCoro::Task<BackupInfo> BackupManager::getBackupInfo() const {
    BackupInfo info;
    const QString folder = backupDirectory();
    if (folder.isEmpty()) co_return info;
    const QDir directory(folder);
    if (!directory.exists()) {
        info.backupDirectoryPath = folder;
        co_return info;
    }
    if (!directory.isReadable()) co_return info;
    std::optional<QFileInfo> newest;
    int count = 0;
    // QDir leaves out hidden files unless asked. Listing by name settles which of two files with
    // equal times is met first.
    for (const QFileInfo& entry : directory.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!isSupportedBackupPath(entry.filePath())) continue;
        const QDateTime modified = entry.lastModified();
        // One file without a valid time voids the whole answer, since the newest could no longer
        // be told.
        if (!modified.isValid()) co_return BackupInfo{};
        ++count;
        if (!newest || modified > newest->lastModified()) newest = entry;
    }
    info.hasBackups = newest.has_value();
    if (newest) {
        info.lastBackupAt = Timestamp::fromDateTime(newest->lastModified().toUTC());
        info.latestBackupFileName = newest->fileName();
    }
    info.backupDirectoryPath = folder;
    info.backupCount = count;
    co_return info;
}

}  // namespace sk
