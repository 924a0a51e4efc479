#include "app/data_start_failure.h"
#include "borvstore/borv.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "data/locations/app_directories.h"
#include "state/settings/app_theme_settings_notifier.h"
#include "state/settings/starting_app_locale.h"
#include "ui/root/root_view.h"
#include "ui/texts/app_texts.h"
#include "ui/texts/text_set_installer.h"
#include "ui/theme/theme_installer.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    sk::log(QStringLiteral("App starting..."), QStringLiteral("main"));
    QApplication app(argc, argv);
    // The file-system name names the data folder ("Quennet/SheetKeeper"), so it stays plain; the
    // windows show the display name.
    QApplication::setOrganizationName(QStringLiteral("Quennet"));
    QApplication::setApplicationName(QStringLiteral("SheetKeeper"));
    QApplication::setApplicationDisplayName(sk::kAppWindowTitle);
    // Read before the first theme replaces the platform's palette.
    const bool desktopIsDark = sk::desktopPrefersDark();

    const sk::SystemPlatformDirectories platform;
    const sk::AppDirectories directories(platform);
    const sk::SystemClock clock;
    std::unique_ptr<sk::DataLayer> dataLayer;
    try {
        dataLayer = sk::DataLayer::initialize(borv::Borv(), directories, clock, sk::qtEventDispatcher());
    } catch (const sk::DataLayerError& error) {
        sk::log(QStringLiteral("Start-up failed: ") + QString::fromUtf8(error.what()), QStringLiteral("main"),
                sk::LogLevel::severe);
        sk::showDataStartFailure(QString::fromUtf8(error.what()));
        return 1;
    }

    sk::TextSetInstaller texts;
    texts.use(sk::readStartingAppLocale(dataLayer->appSettings(), QLocale::system()));
    sk::AppThemeSettingsNotifier theme(dataLayer->appSettings());
    sk::RootView window(theme, texts, desktopIsDark);
    window.show();
    return QApplication::exec();
}
