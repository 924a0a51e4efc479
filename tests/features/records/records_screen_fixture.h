/*
 * Gives the records tests a screen wired to the real services of a fresh container, and helpers to
 * store records and read the state back. The screen, the helpers and the test all reach the same
 * services, so a record stored with keep arrives on an open screen once settle has run. The screen
 * refers to members of the fixture and therefore has to go before it, which a local variable of
 * the test body does.
 */
#pragma once

#include "application/records/saved_record_service.h"
#include "features/records/records_screen.h"
#include "state/lists/bulk_selection_notifier.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/import_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/records/record_folder_notifier.h"
#include "state/records/records_browser_sources.h"
#include "state/settings/page_view_settings_notifier.h"
#include "support/manual_timer_source.h"
#include "ui/router/app_router.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>

#include <memory>

namespace sk::test {

// The records screen over the real services and streams of a fresh data layer, with the desktop,
// the timers and the animations of the test.
class RecordsScreenFixture : public ProviderGraphFixture {
protected:
    // The screen shown; `settled`: after its streams delivered and its animations ended.
    std::unique_ptr<RecordsScreen> makeScreen(QSize size = {720, 640}, bool settled = true) {
        ModularViewSeams view{container->read(pageViewSettingsNotifierProvider), container->read(listEditModeProvider),
                              container->read(bulkSelectionProvider),          container->read(listOrderProvider),
                              container->read(itemOverridesProvider),          desktop};
        RecordsScreenSeams seams{view,   notifications(), router, timers, records(), clock, animation.seams()};
        seams.imports = &container->read(importServiceProvider);
        auto screen = std::make_unique<RecordsScreen>(std::make_unique<RecordsBrowserSources>(*container), seams);
        screen->resize(size);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        // Without this the event loop has not been run here, so the caller sees the screen as it
        // is while its streams are still loading.
        if (settled) settle();
        return screen;
    }
    void settle() {
        // The condition is never met, so the wait runs to its own limit and gives the streams time
        // to deliver. Only then are the animations moved on by three seconds, as a delivery can
        // start one, and the last line handles the events that follow. The manual `timers` are not
        // advanced here.
        spinUntil([] { return false; });
        animation.advanceMilliseconds(3000);
        QApplication::processEvents();
    }

    // Stores a record of `source` of the template `templateId` titled `title` for `className`,
    // saved `minutesAgo` before the clock's now, with a student.
    SavedRecord keep(const QString& id, const QString& templateId, const QString& title, std::int64_t minutesAgo,
                     RecordSource source = RecordSource::manual, const QString& className = QStringLiteral("5 Amanah"),
                     const QString& student = QStringLiteral("Siti Aminah"), std::optional<QString> reference = {}) {
        SavedRecord record;
        record.id = id;
        record.templateRefId = templateId;
        record.templateSnapshot.title = title;
        // One minute is 60,000,000 microseconds, so 5 minutes ago is 300,000,000 before now. A
        // negative number gives a time to come: -90 saves the record an hour and a half ahead of
        // the clock.
        record.savedAt = Timestamp::fromMicrosecondsSinceEpoch(clock.now().microsecondsSinceEpoch() -
                                                               minutesAgo * 60'000'000);
        record.source = source;
        record.status = RecordStatus::complete;
        record.classSnapshot = ClassSnapshot{className};
        record.students = {StudentSnapshot{.id = id + "-s1", .displayName = student, .studentCode = "S1"}};
        record.sourceReference = std::move(reference);
        // A size is filled in so that the record counts as measured already; a record 3 minutes
        // old gets 3603.
        record.vasoRecFileSizeBytes = 3'600 + minutesAgo;
        return records().upsertSavedRecord(record).value();
    }

    SavedRecordService& records() { return container->read(savedRecordServiceProvider); }
    RecordFolderNotifier& folder() { return container->read(recordFolderProvider); }
    BulkSelectionNotifier& selection() { return container->read(bulkSelectionProvider); }
    AppNotificationHostController& notifications() { return container->read(appNotificationHostControllerProvider); }
    QString shownNotification() {
        const auto& active = notifications().state().active;
        return active ? active->request.message : QString();
    }
    QStringList liveRecordIds() {
        // The ids keep the order of the service, and the tests compare them newest first.
        const auto live = records().getAllSavedRecords();
        QStringList ids;
        for (const SharedSavedRecord& record : live.value()) ids << record->id;
        return ids;
    }

    ManualTimerSource timers{clock};
    ManualAnimation animation;
    AppRouter router{appRouteTable(), {}};
    RecordingDesktop desktop;
};

}  // namespace sk::test
