#pragma once

#include "application/connected_form_samples.h"
#include "application/sync/online_sync_fixture.h"
#include "state/sync/automatic_online_sync_controller.h"

#include <QCoreApplication>

#include <memory>
#include <optional>

namespace sk::test {

// Hints as a test hands them in: the users watched and the subscriptions still open.
class HandedHints final : public OnlineSyncRealtimeHintService {
public:
    WatchSubscription watchHintsForUser(const QString& userId, WatchHandlers<OnlineSyncRealtimeHint> handlers) override {
        watchedUsers.append(userId);
        auto live = std::make_shared<WatchHandlers<OnlineSyncRealtimeHint>>(std::move(handlers));
        current = live;
        return WatchSubscription(live, [this, live] {
            if (current.lock() == live) current.reset();
        });
    }
    bool subscribed() const { return !current.expired(); }
    void send(const OnlineSyncRealtimeHint& hint) {
        if (const auto live = current.lock()) live->onValue(hint);
    }

    QStringList watchedUsers;
    std::weak_ptr<WatchHandlers<OnlineSyncRealtimeHint>> current;
};

// The controller over online sync as the program puts it together against the local test backend
// (the applier records the pages and writes the applied revision as the real one does), the
// stored data's real boxes and keys, time on the manual clock and timers, and hints handed in.
// The teacher is signed in.
class AutomaticOnlineSyncControllerFixture : public OnlineSyncFixture {
protected:
    AutomaticOnlineSyncControllerFixture() {
        signIn();
        applier.beforeApply = [this] {
            if (duringApply) duringApply();
        };
    }

    void makeController() {
        controller = std::make_unique<AutomaticOnlineSyncController>(AutomaticOnlineSyncControllerParts{
            .coordinator = *coordinator,
            .sync = *sync,
            .account = account,
            .outbox = syncOutbox,
            .settings = layer->appSettings(),
            .hints = hints,
            .timers = timers,
            .clock = clock,
            .authAccount = [this] { return authAccount; },
            .sessionBootstrapInProgress = [this] { return sessionBootstrapInProgress; },
            .invalidate = [this](const ProviderBase& provider) { invalidated.append(provider.name()); },
            .boxChanges = [this](const QString& box) { return layer->boxChangesOf(box); },
            .settingChanges = [this](const QString& key) { return layer->appSettingChangesOf(key); },
            .usableConnection =
                [this] {
                    ++connectivityAsks;
                    return std::optional<bool>(true);
                },
        });
    }

    // Makes the controller, bootstraps it and lets its first attempt run.
    void startController() {
        makeController();
        awaitOrThrow(controller->bootstrap());
        runDueCycles(AutomaticOnlineSyncController::kBootstrapDelay.count());
    }

    // Moves time on by `ms`, then lets every cycle started on the way end.
    void runDueCycles(std::int64_t ms = 0) {
        timers.advanceMilliseconds(ms);
        settle();
    }
    // Lets queued change events arrive and running cycles end.
    void settle() {
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
            processEventsUntil([this] { return !controller || !controller->syncInProgress(); });
        }
    }

    int pushes() { return backend.routes().requestCount(SyncRoutes::pushFunction); }
    int pulls() { return backend.routes().requestCount(SyncRoutes::pullFunction); }
    int statusChecks() { return backend.routes().requestCount(SyncRoutes::statusFunction); }

    void setLastApplied(std::int64_t revision) {
        ASSERT_TRUE(layer->appSettings()
                        .write(AutomaticOnlineSyncCoordinator::kLastAppliedRevisionKey, SettingValue::ofInteger(revision))
                        .isSuccess());
    }
    // A form saved as its service does: the store, then the outbox.
    void saveForm(const QString& id) {
        ASSERT_TRUE(layer->formTemplates().create(templateWith(id, {})).isSuccess());
        ASSERT_TRUE(syncOutbox.enqueueUpsert(id, QStringLiteral("form_template"), Json{{"id", id.toStdString()}}).isSuccess());
    }
    QStringList queuedKinds() {
        QStringList kinds;
        for (const DeltaSyncQueuedMutation& change : syncOutbox.loadPending()) kinds << change.entityKind;
        return kinds;
    }

    AsyncValue<AuthAccount> signedInAs(const QString& userId) {
        AuthAccount signedIn;
        signedIn.userId = userId;
        return AsyncValue<AuthAccount>::data(signedIn);
    }

    HandedHints hints;
    AsyncValue<AuthAccount> authAccount = signedInAs(teacherId);
    bool sessionBootstrapInProgress = false;
    int connectivityAsks = 0;
    QStringList invalidated;
    std::function<void()> duringApply;
    std::unique_ptr<AutomaticOnlineSyncController> controller;
};

}  // namespace sk::test
