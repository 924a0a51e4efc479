#include "app/data_start_failure.h"
#include "app/starting_window.h"
#include "borvstore/borv.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "data/locations/app_directories.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    sk::log(QStringLiteral("App starting..."), QStringLiteral("main"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quennet: Sheet Keeper"));
    QApplication::setOrganizationName(QStringLiteral("Quennet"));

    sk::StartingWindow window;
    window.show();

    const sk::SystemPlatformDirectories platform;
    const sk::AppDirectories directories(platform);
    const sk::SystemClock clock;
    std::unique_ptr<sk::DataLayer> dataLayer;
    try {
        dataLayer = sk::DataLayer::initialize(borv::Borv(), directories, clock, sk::qtEventDispatcher());
    } catch (const sk::DataLayerError& error) {
        sk::log(QStringLiteral("Start-up failed: ") + QString::fromUtf8(error.what()), QStringLiteral("main"),
                sk::LogLevel::severe);
        window.close();
        sk::showDataStartFailure(QString::fromUtf8(error.what()));
        return 1;
    }
    return QApplication::exec();
}
