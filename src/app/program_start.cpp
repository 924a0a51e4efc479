#include "app/program_start.h"

#include "app/account_gates.h"
#include "app/library_licenses.h"
#include "app/routed_pages.h"
#include "app/shell_frame.h"
#include "application/account/auth_redirect_registration.h"
#include "data/common/qt_event_dispatcher.h"
#include "state/providers/account_providers.h"
#include "state/providers/automatic_sync_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/kit/settled_value.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/settings_providers.h"
#include "state/providers/update_providers.h"
#include "state/startup/after_first_frame.h"
#include "state/startup/first_frame_probe.h"
#include "state/startup/license_registry.h"
#include "state/sync/online_sync_badge_feed.h"
#include "ui/root/app_icon.h"
#include "ui/root/window_geometry_keeper.h"
#include "ui/router/router_view.h"
#include "ui/shell/shell_pictures.h"
#include "ui/texts/app_texts.h"
#include "ui/texts/text_set_installer.h"
#include "ui/widgets/icons/picture_licenses.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <stdexcept>

namespace sk {
namespace {

// The worker addresses and the hosted backend of this build (cmake -DSK_...=...); empty by default.
const RuntimeAppConfig kBuildKeys{QStringLiteral(SK_PROFESSIONAL_SHOP_WORKER_URL), QStringLiteral(SK_ONLINE_SYNC_WORKER_URL),
                                  QStringLiteral(SK_HOSTED_BACKEND_URL),
                                  QStringLiteral(SK_HOSTED_BACKEND_PUBLISHABLE_KEY), QString()};

// The runtime configuration file named by the arguments or the environment; throws when the named
// file cannot be read.
std::optional<QByteArray> readNamedRuntimeConfigFile() {
    const std::optional<QString> path =
        runtimeConfigFilePath(QApplication::arguments(), qgetenv(kRuntimeConfigEnvironment));
    if (!path) return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(("Could not read " + *path).toStdString());
    return file.readAll();
}

// The update status once the check is over; none when it could not be had.
QCoro::Task<std::optional<AppUpdateStatus>> settledUpdateStatus(ProviderContainer& container) {
    QCoro::Task<AsyncValue<AppUpdateStatus>> settling = settledValue(container, appUpdateStatusProvider);
    const AsyncValue<AppUpdateStatus> status = co_await std::move(settling);
    if (!status.hasData()) co_return std::nullopt;
    co_return status.data();
}

// The automatic sync host forwards to the controller of the moment, read at each call.
void watchAutomaticSync(AutomaticOnlineSyncHost& host, ProviderContainer& container) {
    const auto controller = [&container]() -> AutomaticOnlineSyncController& {
        return container.read(automaticOnlineSyncControllerProvider);
    };
    // The first build of the host builds the controller, and with it its watchers.
    controller();
    AsyncState<AuthAccount>& account = container.read(authAccountProvider);
    host.watch({
        .bootstrap = [controller] { controller().bootstrap(); },
        .lifecycleChanged = [controller](AppLifecycleState state) { controller().handleLifecycleStateChanged(state); },
        .accessContextChanged = [controller] { controller().handleAccessContextChanged(); },
        .authAccount = [&account] { return account.value(); },
        .authAccountChanges = &account,
        .interactiveSignInInProgressFor =
            [&container](const QString& userId) {
                return container.read(accountServiceProvider).isInteractiveBootstrapInProgressFor(userId);
            },
        .sessionBootstrapInProgress =
            [&container] { return container.read(accountSessionBootstrapInProgressProvider).state(); },
    });
}

}  // namespace

void nameProgram() {
    // The file-system name names the data folder ("Quennet/SheetKeeper"), so it stays plain; the
    // windows show the display name.
    QApplication::setOrganizationName(QStringLiteral("Quennet"));
    QApplication::setApplicationName(QStringLiteral("SheetKeeper"));
    QApplication::setApplicationVersion(QStringLiteral(SK_APP_VERSION));
    QApplication::setApplicationDisplayName(kAppWindowTitle);
    QApplication::setWindowIcon(appIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("sheetkeeper"));
}

StartupSteps programStartupSteps(borv::BorvImpl& store, const AppDirectories& directories, const Clock& clock,
                                 HostedBackendClient& backend) {
    return StartupSteps{
        .readRuntimeConfig = readRuntimeAppConfigResource,
        .buildKeys = kBuildKeys,
        .registerAuthRedirect =
            [] {
                const QString home = QDir::homePath();
                const QString program = selectAuthRedirectExecutablePath(
                    QApplication::applicationFilePath(),
                    {home + QStringLiteral("/.local/bin"), QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin")},
                    QDir::tempPath());
                ensurePlatformAuthRedirectRegistration(
                    program, QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
                makeAuthRedirectTheDefaultHandler(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                                  QStringLiteral("/mimeapps.list"));
            },
        .backend = backend,
        .openDataLayer = [&] { return DataLayer::initialize(store, directories, clock, qtEventDispatcher()); },
        .readRuntimeConfigFile = readNamedRuntimeConfigFile,
        .directories = &directories,
    };
}

int showProgramWindow(ProviderContainer& container, DesktopSeam& desktop, bool desktopIsDark,
                      const ProgramSession& session) {
    container.read(licenseRegistryProvider).addCollector(programPictureLicenses);
    container.read(licenseRegistryProvider).addCollector(libraryLicenses);
    LocaleNotifier& locale = container.read(localeProvider);
    TextSetInstaller texts;
    texts.use(locale.state());
    // The router and its pages' makers outlive the window that shows them.
    AppRouter router(appRouteTable(), navigationFailureLog(container));
    const PageFactory pages = makeRoutedPages(container, router, desktop);
    // Read while the system's fonts are still being read on their own thread: the root view's
    // first text waits for those, and the shell's first frame would read these pictures itself.
    readShellPicturesAhead();
    RootView window(container.read(appThemeSettingsProvider), texts, desktopIsDark);
    QObject::connect(&locale, &LocaleNotifier::changed, &window, [&] { window.setLocale(locale.state()); });
    window.deeplinkLogger().watch(container.read(signInLinkSourceProvider));
    // The update check asks the hosted backend, whose first request loads the connections module:
    // after the first frame, so that its libraries are not mapped before the window is painted.
    const AfterFirstFrame updateCheck(
        [&] {
            window.updatePromptHost().watch({
                .readStatus = [&container] { return settledUpdateStatus(container); },
                .installController = &container.read(appUpdateInstallControllerProvider),
                .notifications = AppNotificationService(container.read(appNotificationHostControllerProvider)),
                .openUrl = [](const QUrl& address) { return QDesktopServices::openUrl(address); },
                .desktop = &desktop,
            });
        },
        std::chrono::seconds(1));
    // The session gate hears of a sign-in before the automatic sync host, so that its flag holds
    // sync off by the time the host looks.
    watchAccountGates(window, container, desktop);
    watchAutomaticSync(window.automaticSyncHost(), container);
    const OnlineSyncBadgeFeed syncBadge(container);
    window.showPage(new RouterView(router, pages, makeShellFrame(container, router, desktop)));
    router.go(AppRouter::kInitialLocation);
    keepWindowGeometry(window, container.read(appSettingsBoxProvider));
    const FirstFrameProbe firstFrame(window);
    window.show();
    ProgramWindow shown{window, router};
    return session(shown);
}

}  // namespace sk
