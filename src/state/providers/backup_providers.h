#pragma once

#include "application/archive/backup_manager.h"
#include "application/storage/storage_calculator.h"
#include "data/locations/app_directories.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/provider.h"

namespace sk {

// The program's folders over the system's (the data directory, the per-user temporary folder);
// tests override it with folders of their own.
extern const Provider<const AppDirectories> appDirectoriesProvider;
// The storage overview's measurement over those folders and the records it reads; full backups
// estimate their size with it.
extern const Provider<const StorageCalculator> storageCalculatorProvider;
extern const Provider<const BackupManager> backupManagerProvider;
// What the backup folder holds, read when first asked after creation or invalidation: the data
// management screen invalidates it after a full backup or a deletion, the archive import screen
// after a safety backup.
extern const FutureProvider<BackupInfo> backupInfoProvider;

}  // namespace sk
