#include "app/data_start_failure.h"
#include "app/desktop_platform_forms.h"
#include "app/error_boundary_application.h"
#include "app/program_start.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "data/locations/app_directories.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/desktop/desktop_seam.h"

namespace {

const QString kMain = QStringLiteral("Main");

}  // namespace

int main(int argc, char* argv[]) {
    sk::log(QStringLiteral("App starting..."), kMain);
    sk::ErrorBoundaryApplication app(argc, argv);
    sk::nameProgram();
    // Read before the first theme replaces the platform's palette.
    const bool desktopIsDark = sk::desktopPrefersDark();
    // Video playback (libmpv) is loaded by the first video view, not here: it pulls in the whole
    // media stack, which only that screen needs.
    sk::log(QStringLiteral("Qt Widgets initialized"), kMain);

    const sk::SystemPlatformDirectories platform;
    const sk::AppDirectories directories(platform);
    const sk::SystemClock clock;
    sk::NotConfiguredHostedBackendClient backend;
    // What the screens and the exports ask of the desktop; they outlive the container.
    sk::SystemDesktop desktop;
    sk::DesktopPlatformForms platformForms(desktop, directories);
    sk::StartupSteps steps = sk::programStartupSteps(borv::Borv(), directories, clock, backend);
    steps.platformForms = platformForms.overrides();
    sk::StartedProgram program;
    try {
        program = sk::runStartupSequence(steps);
    } catch (const std::exception& error) {
        sk::log(QStringLiteral("Start-up failed: ") + QString::fromUtf8(error.what()), kMain, sk::LogLevel::severe);
        sk::showDataStartFailure(QString::fromUtf8(error.what()));
        return 1;
    }

    return sk::showProgramWindow(*program.container, desktop, desktopIsDark,
                                 [](sk::ProgramWindow&) { return QApplication::exec(); });
}
