#include "app/data_start_failure.h"
#include "app/desktop_platform_forms.h"
#include "app/error_boundary_application.h"
#include "app/font_database_warm_up.h"
#include "app/keychain_credential_store.h"
#include "app/program_start.h"
#include "application/account/http_hosted_backend_client.h"
#include "application/account/sign_in_link_relay.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "core/time/system_time_zone.h"
#include "core/time/timer_source.h"
#include "data/locations/app_directories.h"
#include "state/startup/after_first_frame.h"
#include "ui/theme/theme_installer.h"
#include "state/providers/infrastructure_providers.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon_font.h"

#include <QDesktopServices>

#include <unistd.h>

namespace {

const QString kMain = QStringLiteral("Main");

// The system's fonts, which the first window's text waits for, can be read only after fontconfig's
// configuration. The loader calls the program's .preinit_array before every library's constructors
// (over a millisecond of them), so the configuration's read starts there.
void startReadingFontConfiguration(int, char**, char** environment) {
    // The C library points `environ` at the environment in its own constructor, after this: the
    // read looks up HOME, the XDG folders and FONTCONFIG_* from its first moment.
    environ = environment;
    sk::FontConfigurationRead::startAhead();
}
[[gnu::section(".preinit_array"), gnu::used]] void (*startAtLoad)(int, char**, char**) =
    startReadingFontConfiguration;

// Takes over the read started at load.
const sk::FontConfigurationRead fontConfiguration;

}  // namespace

int main(int argc, char* argv[]) {
    sk::readSystemTimeZoneOnce();
    sk::log(QStringLiteral("App starting..."), kMain);
    sk::ErrorBoundaryApplication app(argc, argv);
    const sk::FontDatabaseWarmUp fonts(fontConfiguration);
    sk::nameProgram();
    // Read before the first theme replaces the platform's palette.
    const bool desktopIsDark = sk::desktopPrefersDark();
    // Video playback (libmpv) is loaded by the first video view, not here: it pulls in the whole
    // media stack, which only that screen needs.
    sk::log(QStringLiteral("Qt Widgets initialized"), kMain);

    const sk::SystemPlatformDirectories platform;
    const sk::AppDirectories directories(platform);
    const sk::SystemClock clock;

    // One copy per user and data folder takes the sign-in links: a second one started with a link
    // hands it over and ends before it opens any store.
    const QString dataFolder = directories.getAppDataDirectory().getOrElse([](const auto&) { return QString(); });
    const QString relayName = sk::SignInLinkRelay::serverNameFor(qEnvironmentVariable("USER"), dataFolder);
    const std::optional<QUrl> startLink = sk::signInLinkInArguments(QApplication::arguments());
    if (startLink && sk::SignInLinkRelay::forwardToRunningCopy(relayName, *startLink)) {
        sk::log(QStringLiteral("Sign-in link handed to the running copy"), kMain);
        return 0;
    }
    sk::SignInLinkSource links;
    links.setInitialLink(startLink);
    sk::SignInLinkRelay relay(links);

    sk::KeychainCredentialStore credentials(QStringLiteral("Quennet Sheet Keeper ") + dataFolder);
    sk::EventLoopTimerSource timers;
    sk::HttpHostedBackendClient backend(credentials, clock, timers,
                                        [](const QUrl& page) { return QDesktopServices::openUrl(page); });
    QObject::connect(&links, &sk::SignInLinkSource::linkArrived, &backend,
                     [&backend](const QUrl& link) { backend.takeSignInLink(link); });
    // The link the program started with waits until the kept sign-in is restored.
    QObject::connect(
        &backend, &sk::HostedBackendClient::restored, &backend,
        [&] {
            if (const std::optional<QUrl> link = links.initialLink()) backend.takeSignInLink(*link);
        },
        Qt::SingleShotConnection);
    // What the screens and the exports ask of the desktop; they outlive the container.
    sk::SystemDesktop desktop;
    sk::DesktopPlatformForms platformForms(desktop, directories);
    sk::StartupSteps steps = sk::programStartupSteps(borv::Borv(), directories, clock, backend);
    steps.platformForms = platformForms.overrides();
    steps.platformForms.push_back(sk::signInLinkSourceProvider.overrideWith(links));
    sk::StartedProgram program;
    try {
        program = sk::runStartupSequence(steps);
    } catch (const std::exception& error) {
        sk::log(QStringLiteral("Start-up failed: ") + QString::fromUtf8(error.what()), kMain, sk::LogLevel::severe);
        sk::showDataStartFailure(QString::fromUtf8(error.what()));
        return 1;
    }

    return sk::showProgramWindow(*program.container, desktop, desktopIsDark, [&](sk::ProgramWindow&) {
        // Listening makes the socket's file in the temporary folder and renames it into place, which
        // waits for the disk (1 to 5 ms): done once the first frame is painted rather than before
        // the window's first turn hands over to the shell. A second copy started before then starts
        // as a copy of its own, as two copies started at the same moment always could.
        const sk::AfterFirstFrame listening(
            [&relay, &relayName] {
                if (relay.listen(relayName)) {
                    sk::log(QStringLiteral("Sign-in links are taken from other copies"), kMain);
                } else {
                    sk::log(QStringLiteral("Sign-in links cannot be handed over"), kMain, sk::LogLevel::warning);
                }
            },
            std::chrono::seconds(1));
        // The shell's first text waits for the system's fonts while they are still being read on
        // their own thread. The icon font needs only fontconfig's configuration, so it is then made
        // meanwhile rather than in the first frame after them; Qt's list of the fonts takes longer
        // after the configuration than the icon font and the way to that first text, so the wait
        // for the configuration here costs nothing.
        if (!fonts.isRead()) {
            fontConfiguration.wait();
            sk::readMaterialIconFontAhead();
        }
        return QApplication::exec();
    });
}
