#include "ui/root/window_geometry_keeper.h"

#include "core/logging/log.h"
#include "state/settings/window_geometry.h"

#include <QEvent>
#include <QWidget>

namespace sk {
namespace {

// Stores the watched window's geometry when it closes.
class WindowGeometrySaver final : public QObject {
public:
    WindowGeometrySaver(QWidget& window, AppSettingsStore& settings) : QObject(&window), settings_(settings) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            const auto written = writeStoredWindowGeometry(settings_, static_cast<QWidget*>(watched)->saveGeometry());
            if (written.isFailure())
                log(QStringLiteral("Unable to store the window geometry: ") + toText(written.error()),
                    QStringLiteral("WindowGeometry"), LogLevel::warning);
        }
        return false;
    }

private:
    AppSettingsStore& settings_;
};

}  // namespace

void keepWindowGeometry(QWidget& window, AppSettingsStore& settings) {
    if (const std::optional<QByteArray> stored = readStoredWindowGeometry(settings)) window.restoreGeometry(*stored);
    new WindowGeometrySaver(window, settings);
}

}  // namespace sk
