#pragma once

#include "application/activity/activity_log_service.h"
#include "application/recording_account_session.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/usage/usage_stats_service.h"
#include "borvstore/borv.h"
#include "borvstore/faulty_file_system.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "support/fake_platform_directories.h"
#include "support/fixed_uuid_source.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sk::test {

// The error of a failed result; none for a success.
template <class T, class E>
std::optional<E> errorOf(const Result<T, E>& result) {
    if (result.isSuccess()) return std::nullopt;
    return result.error();
}

// The program's stored data as start-up opens it, in a fresh temporary folder, over a file system
// that a test can make refuse a write; an outbox over its settings, with "u1" signed in, and the
// usage statistics and activity log that services record in. The services under test draw their
// ids from `ids`; the outbox, usage and activity services from ids of their own.
class DataLayerFixture : public ::testing::Test {
protected:
    DataLayerFixture() {
        platform.support = QString::fromStdString((home.path() / "support").string());
        platform.documents = QString::fromStdString((home.path() / "documents").string());
        platform.temporary = QString::fromStdString((home.path() / "tmp").string());
        QDir().mkpath(platform.support);
        QDir().mkpath(platform.documents);
        store = std::make_unique<borv::BorvImpl>(files);
        layer = DataLayer::initialize(*store, directories, clock, qtEventDispatcher());
        session.signIn("u1");
        outbox = std::make_unique<OnlineSyncOutboxService>(layer->appSettings(), session, outboxIds, clock);
        usage = std::make_unique<UsageStatsService>(layer->usageStats(), outboxIds, clock);
        activity = std::make_unique<ActivityLogService>(layer->activityLog(), *outbox, outboxIds, clock);
        storedPayloads.add(ActivityLogService::kDocumentKind, *activity);
    }

    // The next write to the file of the box fails half-way, as on a full disk ("classgroups",
    // "students", "groups", "formtemplates", "app_settings").
    void refuseNextWriteTo(const std::string& boxName) { files->failNextWriteTo = boxName + ".borv"; }
    // Every write to the file of the box fails from now on, until acceptWrites().
    void refuseEveryWriteTo(const std::string& boxName) { files->failEveryWriteTo = boxName + ".borv"; }
    void acceptWrites() { files->failEveryWriteTo.clear(); }

    // The queue as online sync reads it, with the payloads of what was queued without one taken
    // from the services in `storedPayloads`.
    std::vector<DeltaSyncQueuedMutation> queued() const {
        return OnlineSyncOutboxService(layer->appSettings(), session, readerIds, clock, &storedPayloads).loadPending();
    }

    // Each queued change as "<mutation> <kind> <id>", oldest first.
    QStringList queuedChanges() const {
        QStringList changes;
        for (const DeltaSyncQueuedMutation& change : queued())
            changes << change.mutationKind + ' ' + change.entityKind + ' ' + change.entityId;
        return changes;
    }

    // The titles of the activity log, newest first.
    QStringList activityTitles() const {
        QStringList titles;
        for (const ActivityLogEntry& entry : activity->getState().entries) titles << entry.title;
        return titles;
    }

    std::int64_t usageCount(const QString& counter) const { return usage->getState().counter(counter); }

    TempDir home;
    FakePlatformDirectories platform;
    AppDirectories directories{platform};
    ManualClock clock{Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000)};  // 2024-06-01T12:00Z
    FixedUuidSource ids;
    FixedUuidSource outboxIds;
    mutable FixedUuidSource readerIds;  // reading the queue draws none
    RecordingAccountSession session;
    std::shared_ptr<borv::test::FaultyFileSystem> files = std::make_shared<borv::test::FaultyFileSystem>();
    std::unique_ptr<borv::BorvImpl> store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<OnlineSyncOutboxService> outbox;
    std::unique_ptr<UsageStatsService> usage;
    std::unique_ptr<ActivityLogService> activity;
    // Where queued() takes the payloads of what was queued without one; a fixture of a service
    // that queues so adds the service.
    SyncPayloadSources storedPayloads;
};

}  // namespace sk::test
