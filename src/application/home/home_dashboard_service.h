#pragma once

#include "application/account/account_session.h"
#include "application/attachments/attachment_service.h"
#include "application/home/home_dashboard_error.h"
#include "application/images/attachment_processing_service.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/sync/sync_payload_source.h"
#include "application/usage/usage_stats_service.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/app_settings_store.h"
#include "data/repositories/settings_document_repository.h"
#include "domain/common/result.h"
#include "domain/entities/app_state/home_dashboard_state.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

namespace sk {

// What HomeDashboardService works over; everything must outlive the service. The outbox is the
// service's own; the settings box (for the image backfill's marker) and the usage statistics may
// be absent.
struct HomeDashboardServiceParts {
    HomeDashboardRepository& repository;
    AttachmentService& attachments;
    const AttachmentProcessingService& processing;
    UsageStatsService* usage;
    OnlineSyncOutboxService& outbox;
    AppSettingsStore* settings;
    const AccountSession& session;
    UuidSource& ids;
    const Clock& clock;
};

// Every change of the teacher's home dashboard (to-do notes and timetable images): it checks the
// input, stores picture bytes as attachment blobs, saves the whole document through the
// repository (which keeps at most one image active), queues the document for online sync without
// its payload, and counts usage. The outbox takes the payload from here when its queue is read
// (storedPayload: the whole stored document with the bytes of every image), so a save costs the
// same however many images the dashboard holds; a queued upsert replaces the one before it, so
// the other side only ever received the latest document anyway. A change loads the stored document, changes it with
// `updatedAt` now (UTC) and saves it. Once the document is stored the change has succeeded: a
// failed queue is logged and the next change queues the whole document again, and usage counting
// never fails a change. A failed save queues and counts nothing. Main thread only; callers let
// one change end before they start the next.
class HomeDashboardService final : public SyncPayloadSource {
public:
    // "home_dashboard.image_sync_backfill." + user id: true once that user's images were queued.
    static inline const QString kImageSyncBackfillKeyPrefix = QStringLiteral("home_dashboard.image_sync_backfill.");
    static inline const QString kCompletedNotesLabel = QStringLiteral("Completed notes");

    explicit HomeDashboardService(HomeDashboardServiceParts parts) : parts_(parts) {}
    HomeDashboardService(const HomeDashboardService&) = delete;
    HomeDashboardService& operator=(const HomeDashboardService&) = delete;

    // The stored document now, then again after every change of its key. Each call first queues,
    // once per signed-in user, the images stored before images travelled with the document (see
    // the .cpp); it is called once per listener.
    SharedWatch<HomeDashboardState> watchState();

    // A new note first in the list, its text trimmed; `invalidInput` for a blank text.
    Result<HomeDashboardState, HomeDashboardError> addTodo(const QString& text);
    // The first note of that id takes the trimmed text; `invalidInput` for a blank text,
    // `notFound` without such a note.
    Result<HomeDashboardState, HomeDashboardError> updateTodo(const QString& id, const QString& text);
    // Flips the first note of that id; counts no usage.
    Result<HomeDashboardState, HomeDashboardError> toggleTodo(const QString& id);
    // Removes every note of that id.
    Result<HomeDashboardState, HomeDashboardError> deleteTodo(const QString& id);
    // Removes the completed notes; the document is saved (with a new `updatedAt`) also when none
    // was completed, and usage is counted only when some were.
    Result<HomeDashboardState, HomeDashboardError> clearCompletedTodos();

    // Prepares the picture (the standard profile), stores it as a blob and makes it the one active
    // image: an image of the same content keeps its place and takes the name, otherwise a new image
    // comes first. `invalidInput` for a blank name (a name is stored as given, untrimmed),
    // `invalidImage`, `storageError`. The blob stays stored when a later step fails.
    QCoro::Task<Result<HomeDashboardState, HomeDashboardError>> addImage(QByteArray bytes, QString displayName);
    // Makes the image of that hash the one active image.
    Result<HomeDashboardState, HomeDashboardError> setActiveImage(const QString& sha256);
    // Drops the images of that hash; when the active one went, the first remaining becomes
    // active. The blob and its files stay in the attachment store.
    Result<HomeDashboardState, HomeDashboardError> deleteImage(const QString& sha256);

    // The sync payload of the stored document with its image bytes (homeDashboardSyncPayload);
    // none for another kind or id and when the document cannot be read.
    std::optional<Json> storedPayload(const QString& entityKind, const QString& entityId) const override;

private:
    // The stored document; the empty one (stamped now) when it cannot be read.
    HomeDashboardState loadCurrentState() const;
    Result<HomeDashboardState, HomeDashboardError> saveState(const HomeDashboardState& state);
    template <class Record>
    void recordUsage(Record record);
    void enqueueLegacyImageSyncBackfillIfNeeded();
    Timestamp now() const { return parts_.clock.now().toUtc(); }

    HomeDashboardServiceParts parts_;
};

}  // namespace sk
