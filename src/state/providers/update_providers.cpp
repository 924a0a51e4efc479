/*
 * Builds the update check, the installer and the controller that runs installs. The status
 * provider asks the check service for its answer, while the controller works through the
 * installer, which reaches the desktop only by the operations given to it here.
 */
#include "state/providers/update_providers.h"

#include "application/update/file_manager_reveal.h"
#include "data/locations/program_temporary_folder.h"
#include "state/providers/service_provider.h"

#include <QDesktopServices>
#include <QDir>

namespace sk {

const Provider<AppUpdateService> appUpdateServiceProvider =
    serviceProvider<AppUpdateService>("appUpdateServiceProvider", [](Ref& ref) {
        return std::make_shared<AppUpdateService>(ref.watch(supabaseClientProvider).settings(),
                                                  ref.watch(timerSourceProvider));
    });

const FutureProvider<AppUpdateStatus> appUpdateStatusProvider(
    "appUpdateStatusProvider",
    [](Ref& ref) -> QCoro::Task<AppUpdateStatus> { return ref.watch(appUpdateServiceProvider).checkForUpdates(); });

const Provider<AppUpdateInstallerService> appUpdateInstallerServiceProvider =
    serviceProvider<AppUpdateInstallerService>("appUpdateInstallerServiceProvider", [](Ref& ref) {
        // Both operations are functions, so the temporary folder is worked out at each call and
        // not when the installer is built.
        AppUpdateInstallerOperations operations{
            .temporaryDirectory = [] { return programTemporaryFolder(QDir::tempPath()); },
            .showInFileManager =
                [](QString path) {
                    // The folder opener is passed in, which leaves `revealInFileManager` to decide
                    // whether and when to call it.
                    return revealInFileManager(std::move(path), [](const QUrl& folder) {
                        return QDesktopServices::openUrl(folder);
                    });
                },
        };
        auto installer = std::make_shared<AppUpdateInstallerService>(ref.watch(clockProvider), ref.watch(timerSourceProvider),
                                                                     std::move(operations));
        // The callback holds its own share of the installer, so the object still exists when
        // `dispose` is called, even if no reader keeps it.
        ref.onDispose([installer] { installer->dispose(); });
        return installer;
    });

const NotifierProvider<AppUpdateInstallController> appUpdateInstallControllerProvider(
    "appUpdateInstallControllerProvider", [](Ref& ref) {
        return std::make_unique<AppUpdateInstallController>(ref.watch(appUpdateInstallerServiceProvider));
    });

}  // namespace sk
