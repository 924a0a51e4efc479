#pragma once

#include "application/await_task.h"
#include "application/home/home_dashboard_service.h"
#include "application/home/home_dashboard_sync_payload.h"
#include "application/images/attachment_processing_service.h"
#include "application/images/image_compression_service.h"
#include "application/profile/app_profile_fixture.h"
#include "application/templates/refusing_settings_store.h"

#include <gtest/gtest.h>

namespace sk::test {

// The home dashboard service over the program's stored data in a temporary folder, with the
// attachment store and image processing the program gives it. Its outbox writes through a store
// that can refuse the outbox's keys, so a test can make the queue fail after the document was
// stored.
class HomeDashboardFixture : public AppProfileFixture {
protected:
    static inline const QString kOutboxPrefix = QStringLiteral("delta_sync.queue.");

    HomeDashboardFixture() { storedPayloads.add(kHomeDashboardDocumentKind, dashboard); }

    HomeDashboardService& service() { return dashboard; }
    HomeDashboardState storedDashboard() { return layer->homeDashboard().get().value(); }

    // The payloads of the queued "home_dashboard" upserts, oldest first.
    std::vector<Json> dashboardPayloads() const {
        std::vector<Json> payloads;
        for (const DeltaSyncQueuedMutation& change : queued())
            if (change.entityKind == "home_dashboard" && change.entityId == "singleton") payloads.push_back(change.payload);
        return payloads;
    }

    // Adds the picture through the service and answers the saved document.
    HomeDashboardState addedImage(const QByteArray& bytes, const QString& name) {
        auto added = awaitTask(dashboard.addImage(bytes, name));
        EXPECT_TRUE(added.isSuccess()) << (added.isSuccess() ? "" : toText(added.error()).toStdString());
        return added.isSuccess() ? added.value() : HomeDashboardState{};
    }

    // A note stored as it is, past the service.
    void storeNotes(std::vector<HomeTodoNote> notes) {
        HomeDashboardState state = storedDashboard();
        state.todoNotes = std::move(notes);
        ASSERT_TRUE(layer->homeDashboard().save(state).isSuccess());
    }
    HomeTodoNote note(const QString& id, const QString& text, bool completed = false) const {
        return HomeTodoNote{id, text, completed, clock.now(), clock.now()};
    }

    ImageCompressionService compression;
    AttachmentProcessingService processing{compression};
    RefusingSettingsStore outboxSettings{layer->appSettings()};
    OnlineSyncOutboxService dashboardOutbox{outboxSettings, session, outboxIds, clock};
    HomeDashboardService dashboard{HomeDashboardServiceParts{layer->homeDashboard(), attachments, processing,
                                                             usage.get(), dashboardOutbox, &layer->appSettings(),
                                                             session, ids, clock}};
};

}  // namespace sk::test
