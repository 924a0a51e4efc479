/*
 * Builds the program's folders, then the storage measurement and the backup manager on top of
 * them. Both watch the folders' provider, so an override of the folders reaches them both.
 */
#include "state/providers/backup_providers.h"

#include "data/locations/platform_directories.h"
#include "state/providers/service_provider.h"
#include "state/providers/service_providers.h"

namespace sk {

const Provider<const AppDirectories> appDirectoriesProvider =
    serviceProvider<const AppDirectories>("appDirectoriesProvider", [](Ref&) {
        // Static, so it is still there after this builder returns, for as long as any
        // AppDirectories made from it may need it.
        static const SystemPlatformDirectories platform;
        return std::make_shared<const AppDirectories>(platform);
    });

const Provider<const StorageCalculator> storageCalculatorProvider =
    serviceProvider<const StorageCalculator>("storageCalculatorProvider", [](Ref& ref) {
        const AppDirectories& directories = ref.watch(appDirectoriesProvider);
        return std::make_shared<const StorageCalculator>(directories, ref.watch(storageRecordReaderProvider));
    });

const Provider<const BackupManager> backupManagerProvider =
    serviceProvider<const BackupManager>("backupManagerProvider", [](Ref& ref) {
        return std::make_shared<const BackupManager>(ref.watch(appDirectoriesProvider));
    });

const FutureProvider<BackupInfo> backupInfoProvider("backupInfoProvider", [](Ref& ref) -> QCoro::Task<BackupInfo> {
    // Hands the manager's task on without waiting here, so `ref` is used only while the build
    // runs.
    return ref.watch(backupManagerProvider).getBackupInfo();
});

}  // namespace sk
