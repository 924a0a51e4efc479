#pragma once

#include "features/onboarding/onboarding_fixture.h"
#include "features/settings/widgets/secondary_panel_wallpaper_card.h"
#include "state/notifications/app_notification_service.h"
#include "state/panels/panel_source_providers.h"
#include "state/providers/service_providers.h"
#include "ui/router/app_router.h"
#include "ui/texts/text_set_installer.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/platform/scripted_file_picker.h"

#include <QApplication>
#include <QDeadlineTimer>

namespace sk::test {

// The settings pages' holders over a real store whose writes can be refused, a desktop and a
// file picker answered ahead, the program's router, and the language following the stored locale
// as the main window makes it follow.
class SettingsScreenFixture : public OnboardingFixture {
protected:
    SettingsScreenFixture() {
        QObject::connect(&locale(), &ProviderState::changed, [this] { texts.use(locale().state()); });
    }

    StartupPreferencesNotifier& startup() { return container->read(startupPreferencesProvider); }
    AttachmentService& attachments() { return container->read(attachmentServiceProvider); }
    AppNotificationService notificationService() { return AppNotificationService(notifications()); }

    WallpaperCardSeams wallpaperSeams() {
        return {wallpaper(),
                [this](const QString& sha256) -> std::optional<QByteArray> {
                    const auto& bytes = container->read(secondaryPanelWallpaperImageBytesProvider(sha256)).value();
                    return bytes.hasData() ? bytes.data() : std::nullopt;
                },
                picker};
    }

    // Shows `widget` in a window of its own, `size` big.
    template <class W>
    W& show(std::unique_ptr<W>& widget, QSize size) {
        widget->resize(size);
        widget->show();
        QApplication::setActiveWindow(widget.get());
        QApplication::processEvents();
        return *widget;
    }

    // Turns of the event loop until `done` holds, each waiting up to 10 ms for events (a picture
    // decoded or compressed in another thread), for at most 10 s: bounded by time, not by turns,
    // since turns that find events waiting pass at once while a loaded machine's workers lag.
    template <class Done>
    static bool waitUntil(Done done) {
        const QDeadlineTimer deadline(10'000);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return done();
    }

    // The warning shown now; none when no warning shows.
    std::optional<QString> shownWarning() {
        const auto& active = notifications().state().active;
        if (!active || active->request.type != AppNotificationType::warning) return std::nullopt;
        return active->request.message;
    }

    TextSetInstaller texts;
    RecordingDesktop desktop;
    ScriptedFilePicker picker;
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};
};

}  // namespace sk::test
