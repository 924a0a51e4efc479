#include "ui/root/window_geometry_keeper.h"

#include "core/logging/log.h"
#include "state/settings/window_geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace sk {
namespace {

// The free area of the screen the window stands on (most of it), else of the main screen.
QRect availableAreaFor(const QWidget& window) {
    QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Fits the window, with its frame, to the screen's free area: the frame's size is known only once
// the window is shown, so this runs before and again then. A maximised or full-screen window is
// the window system's.
void fitWindowToScreen(QWidget& window, bool centre) {
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QRect available = availableAreaFor(window);
    if (!available.isValid()) return;
    const QRect client = window.geometry(), frame = window.frameGeometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QRect fitted = fittedWindowGeometry(client, available - margins, centre);
    if (fitted != client) window.setGeometry(fitted);
}

// Fits the watched window to the screen again when it first shows, and stores its geometry each
// time it closes.
class WindowGeometrySaver final : public QObject {
public:
    WindowGeometrySaver(QWidget& window, AppSettingsStore& settings) : QObject(&window), settings_(settings) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto& window = *static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            fitWindowToScreen(window, false);
        } else if (event->type() == QEvent::Close) {
            const auto written = writeStoredWindowGeometry(settings_, window.saveGeometry());
            if (written.isFailure())
                log(QStringLiteral("Unable to store the window geometry: ") + toText(written.error()),
                    QStringLiteral("WindowGeometry"), LogLevel::warning);
        }
        return false;
    }

private:
    AppSettingsStore& settings_;
    bool shown_ = false;
};

}  // namespace

QRect fittedWindowGeometry(QRect window, const QRect& available, bool centre) {
    window.setSize(window.size().boundedTo(available.size()));
    if (centre) {
        window.moveCenter(available.center());
        return window;
    }
    if (window.right() > available.right()) window.moveRight(available.right());
    if (window.bottom() > available.bottom()) window.moveBottom(available.bottom());
    if (window.left() < available.left()) window.moveLeft(available.left());
    if (window.top() < available.top()) window.moveTop(available.top());
    return window;
}

void keepWindowGeometry(QWidget& window, AppSettingsStore& settings) {
    const std::optional<QByteArray> stored = readStoredWindowGeometry(settings);
    const bool restored = stored && window.restoreGeometry(*stored);
    fitWindowToScreen(window, !restored);
    new WindowGeometrySaver(window, settings);
}

}  // namespace sk
