#include "app/data_start_failure.h"
#include "app/error_boundary_application.h"
#include "app/routed_pages.h"
#include "app/shell_frame.h"
#include "application/account/auth_redirect_registration.h"
#include "borvstore/borv.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/locations/app_directories.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/settings_providers.h"
#include "state/startup/first_frame_probe.h"
#include "state/startup/license_registry.h"
#include "state/startup/startup_sequence.h"
#include "ui/root/app_icon.h"
#include "ui/root/root_view.h"
#include "ui/root/window_geometry_keeper.h"
#include "ui/router/router_view.h"
#include "ui/texts/app_texts.h"
#include "ui/texts/text_set_installer.h"
#include "ui/theme/theme_installer.h"
#include "ui/video/mpv_runtime.h"
#include "ui/widgets/icons/picture_licenses.h"

#include <QStandardPaths>

namespace {

const QString kMain = QStringLiteral("Main");

// The worker addresses and the hosted backend of this build (cmake -DSK_...=...); empty by default.
const sk::RuntimeAppConfig kBuildWorkerKeys{QStringLiteral(SK_PROFESSIONAL_SHOP_WORKER_URL),
                                            QStringLiteral(SK_ONLINE_SYNC_WORKER_URL)};
const sk::HostedBackendSettings kBuildBackend{QStringLiteral(SK_HOSTED_BACKEND_URL),
                                              QStringLiteral(SK_HOSTED_BACKEND_PUBLISHABLE_KEY)};

}  // namespace

int main(int argc, char* argv[]) {
    sk::log(QStringLiteral("App starting..."), kMain);
    sk::ErrorBoundaryApplication app(argc, argv);
    // The file-system name names the data folder ("Quennet/SheetKeeper"), so it stays plain; the
    // windows show the display name.
    QApplication::setOrganizationName(QStringLiteral("Quennet"));
    QApplication::setApplicationName(QStringLiteral("SheetKeeper"));
    QApplication::setApplicationDisplayName(sk::kAppWindowTitle);
    QApplication::setWindowIcon(sk::appIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("sheetkeeper"));
    // Read before the first theme replaces the platform's palette.
    const bool desktopIsDark = sk::desktopPrefersDark();
    sk::loadMpvRuntime();
    sk::log(QStringLiteral("Qt Widgets initialized"), kMain);

    const sk::SystemPlatformDirectories platform;
    const sk::AppDirectories directories(platform);
    const sk::SystemClock clock;
    sk::NotConfiguredHostedBackendClient backend;
    const sk::StartupSteps steps{
        .readRuntimeConfig = sk::readRuntimeAppConfigResource,
        .buildKeys = kBuildWorkerKeys,
        .registerAuthRedirect =
            [] {
                sk::ensurePlatformAuthRedirectRegistration(
                    QApplication::applicationFilePath(),
                    QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
            },
        .backend = backend,
        .backendSettings = kBuildBackend,
        .openDataLayer =
            [&] { return sk::DataLayer::initialize(borv::Borv(), directories, clock, sk::qtEventDispatcher()); },
    };
    sk::StartedProgram program;
    try {
        program = sk::runStartupSequence(steps);
    } catch (const std::exception& error) {
        sk::log(QStringLiteral("Start-up failed: ") + QString::fromUtf8(error.what()), kMain, sk::LogLevel::severe);
        sk::showDataStartFailure(QString::fromUtf8(error.what()));
        return 1;
    }

    program.container->read(sk::licenseRegistryProvider).addCollector(sk::programPictureLicenses);
    sk::LocaleNotifier& locale = program.container->read(sk::localeProvider);
    sk::TextSetInstaller texts;
    texts.use(locale.state());
    // The router and its pages' makers outlive the window that shows them.
    sk::AppRouter router(sk::appRouteTable(), sk::navigationFailureLog(*program.container));
    const sk::PageFactory pages = sk::makeRoutedPages(*program.container, router);
    sk::RootView window(program.container->read(sk::appThemeSettingsProvider), texts, desktopIsDark);
    QObject::connect(&locale, &sk::LocaleNotifier::changed, &window, [&] { window.setLocale(locale.state()); });
    window.showPage(new sk::RouterView(router, pages, sk::makeShellFrame(*program.container, router)));
    router.go(sk::AppRouter::kInitialLocation);
    sk::keepWindowGeometry(window, program.container->read(sk::appSettingsBoxProvider));
    const sk::FirstFrameProbe firstFrame(window);
    window.show();
    return QApplication::exec();
}
