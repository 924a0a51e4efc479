#pragma once

#include "application/update/app_update_installer_service.h"
#include "application/update/app_update_service.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider.h"
#include "state/update/app_update_install_controller.h"

namespace sk {

// The update check over the hosted backend's address and publishable key, with an HTTP client of
// its own and 20 s for the manifest.
extern const Provider<AppUpdateService> appUpdateServiceProvider;
// The update status, checked once per container unless invalidated.
extern const FutureProvider<AppUpdateStatus> appUpdateStatusProvider;
// The installer, with an HTTP client of its own (closed when the container goes), the program's
// own temporary folder and the desktop's file manager. The Windows launch and the Android
// hand-over are not wired: nothing downloaded is ever started here.
extern const Provider<AppUpdateInstallerService> appUpdateInstallerServiceProvider;
// The install runs and their states, starting idle.
extern const NotifierProvider<AppUpdateInstallController> appUpdateInstallControllerProvider;

}  // namespace sk
