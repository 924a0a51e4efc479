/*
 * Supplies the sync settings page controller with inputs that a test can script. make() returns
 * lambdas that read the public fields at the moment of the call, so a test assigns a field and
 * then calls changed(), which runs the callback stored by the follow lambda. Setting pending holds
 * a sync cycle open until the test finishes it, and runFailure makes the start of a cycle throw.
 * The lambdas capture the object by its address, so it must stay in place and outlive whatever
 * uses them.
 */
#pragma once

#include "state/sync/sync_settings_page_controller.h"

#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <memory>
#include <stdexcept>

namespace sk::test {

// A cycle that ends when the test says so.
class PendingRun {
public:
    PendingRun() { promise_.start(); }
    void finish(AutomaticOnlineSyncRunDisposition disposition) {
        promise_.addResult(AutomaticOnlineSyncRunResult{disposition, std::nullopt, {}});
        promise_.finish();
    }
    QFuture<AutomaticOnlineSyncRunResult> future() { return promise_.future(); }

private:
    QPromise<AutomaticOnlineSyncRunResult> promise_;
};

// The coroutine owns its copy of the future, so the awaiting side holds no reference to the
// PendingRun.
inline QCoro::Task<AutomaticOnlineSyncRunResult> after(QFuture<AutomaticOnlineSyncRunResult> future) {
    co_return co_await future;
}

// What the sync settings page reads, held by the test, which calls `changed` after changing it;
// the operations act on it as automatic sync would, or fail as told.
class ScriptedSyncSettingsInputs {
public:
    SyncSettingsPageInputs make() {
        return SyncSettingsPageInputs{
            .account = [this] { return account; },
            .automaticSync = [this] { return sync; },
            .status = [this] { return status; },
            .invalidateStatus = [this] { ++statusInvalidations; },
            .runSyncNow = [this]() -> QCoro::Task<AutomaticOnlineSyncRunResult> {
                // This lambda is no coroutine itself, so the failure is thrown by the call and not
                // when a task is awaited; it also wins over a pending run.
                if (runFailure) throw std::runtime_error(runFailure->toStdString());
                if (pending) return after(pending->future());
                return []() -> QCoro::Task<AutomaticOnlineSyncRunResult> { co_return AutomaticOnlineSyncRunResult{}; }();
            },
            .refreshState = [this]() -> QCoro::Task<void> {
                ++refreshes;
                co_return;
            },
            .setAutomaticSyncEnabled = [this](bool enabled) -> QCoro::Task<void> {
                // Throws before the assignment, so a refused switch leaves the stored value as it
                // was and signals no change.
                if (switchRefused) throw std::runtime_error("StorageException(status: 500, reasonPhrase: the settings box is closed)");
                sync.automaticSyncEnabled = enabled;
                if (onChange) onChange();
                co_return;
            },
            .clearRecentActivity = [this]() -> QCoro::Task<void> {
                sync.recentActivity.clear();
                if (onChange) onChange();
                co_return;
            },
            .follow = [this](std::function<void()> change) -> std::shared_ptr<void> {
                onChange = std::move(change);
                return std::make_shared<int>(0);
            },
            .malayTexts = [this] { return malay; },
            .localSyncEnabled = false,
        };
    }
    // Needs a follower first: calling an empty std::function throws std::bad_function_call.
    void changed() { onChange(); }

    AsyncValue<AuthAccount> account = AsyncValue<AuthAccount>::loading();
    AutomaticOnlineSyncState sync;
    AsyncValue<std::optional<OnlineSyncStatus>> status = AsyncValue<std::optional<OnlineSyncStatus>>::loading();
    int statusInvalidations = 0;
    int refreshes = 0;
    std::optional<QString> runFailure;
    bool switchRefused = false;
    bool malay = false;
    std::unique_ptr<PendingRun> pending;
    std::function<void()> onChange;
};

}  // namespace sk::test
