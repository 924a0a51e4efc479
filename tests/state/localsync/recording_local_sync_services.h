/*
 * Local Sync services for tests: calls note what they were asked and give back the answers the
 * test put in public fields. Two gates can hold the download and the apply halfway, so a test can
 * look at the flow while it waits. Receive states and discovered hosts reach a watcher through
 * stored callbacks, and a watch lasts as long as the caller keeps the token it was given. An
 * answer has to be in place before the step that reads it.
 */
#pragma once

#include "state/localsync/local_sync_screen_services.h"

#include <coroutine>
#include <utility>

#include <optional>

namespace sk::test {

// Holds a flow at a step until the test lets it go.
class FlowGate {
public:
    // A closed gate suspends the coroutine and keeps its handle; an open one lets co_await go
    // straight on. The gate must outlive the wait, since the awaiter refers back to it.
    struct Awaiter {
        FlowGate& gate;
        bool await_ready() const noexcept { return !gate.closed; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept { gate.waiting_ = waiting; }
        void await_resume() const noexcept {}
    };
    // Gates start open, so a flow runs through unless the test sets this before the flow arrives.
    bool closed = false;
    Awaiter pass() { return Awaiter{*this}; }
    // Runs the held coroutine inside this call, up to its next suspension or its end. The gate is
    // marked open and the handle taken out first, so a flow that comes back to the gate passes,
    // and a call with no one waiting does nothing.
    void open() {
        closed = false;
        if (auto waiting = std::exchange(waiting_, {})) waiting.resume();
    }

private:
    // Room for one handle: one flow may wait at a gate at a time.
    std::coroutine_handle<> waiting_;
};

// Local Sync services that answer what the test scripted and record what they were asked.
class RecordingLocalSyncServices final : public LocalSyncScreenServices {
public:
    // Scripted answers.
    Result<LocalSyncHostSession, AnyError> hostAnswer = Success(LocalSyncHostSession{});
    // When set, startReceiveSession fails with it and pushes no state.
    std::optional<AnyError> receiveFailure;
    LocalSyncReceiveSession receiveSession;
    Result<LocalSyncDownloadResult, AnyError> downloadAnswer =
        Success(LocalSyncDownloadResult{QStringLiteral("/nonexistent/received.kall"), QStringLiteral("received.kall"),
                                        QStringLiteral("127.0.0.1:45877")});
    QStringList validationErrors;
    Result<LocalSyncReviewPlan, LocalSyncReviewError> planAnswer = Success(LocalSyncReviewPlan{});
    Result<ArchiveImportStats, ArchiveFormatError> applyAnswer = Success(ArchiveImportStats{});
    FlowGate downloadGate;
    FlowGate applyGate;

    // What was asked.
    int hostStarts = 0;
    int hostStops = 0;
    int receiveStarts = 0;
    int receiveStops = 0;
    QList<LocalSyncDownloadRequest> downloads;
    QList<LocalSyncReviewPlan> applied;
    int refreshes = 0;
    QString lastDeviceId;
    std::optional<LocalSyncDiscoveryRequest> discoveryRequest;
    std::function<void(const AsyncValue<LocalSyncReceiveState>&)> receiveListener;
    std::function<void(const AsyncValue<QList<LocalSyncDiscoveredHost>>&)> discoveryListener;
    // Weak ends of the watchers' tokens. They expire when the caller lets go, which is how a test
    // sees that a watch ended; the listener stays stored but gets no more pushes.
    std::weak_ptr<void> receiveHold;
    std::weak_ptr<void> discoveryHold;

    bool watchingReceiveState() const { return !receiveHold.expired(); }
    bool watchingDiscovery() const { return !discoveryHold.expired(); }
    void pushReceiveState(const LocalSyncReceiveState& state) {
        // Kept even with no watcher, because watchReceiveState starts a later one with it.
        current = state;
        if (watchingReceiveState()) receiveListener(AsyncValue<LocalSyncReceiveState>::data(state));
    }
    // Hosts pushed while no watch is alive are dropped, unlike receive states.
    void pushDiscovered(const QList<LocalSyncDiscoveredHost>& hosts) {
        if (watchingDiscovery()) discoveryListener(AsyncValue<QList<LocalSyncDiscoveredHost>>::data(hosts));
    }

    QCoro::Task<Result<LocalSyncHostSession, AnyError>> startHostSession(QString, QString deviceId, QString) override {
        ++hostStarts;
        lastDeviceId = deviceId;
        co_return hostAnswer;
    }
    void stopHostSession() override { ++hostStops; }
    Result<LocalSyncReceiveSession, AnyError> startReceiveSession(QString, QString deviceId, QString) override {
        ++receiveStarts;
        lastDeviceId = deviceId;
        if (receiveFailure) return Failure(*receiveFailure);
        // The listener hears of the session before the caller gets it back.
        pushReceiveState(LocalSyncReceiveState{receiveSession, std::nullopt});
        return Success(receiveSession);
    }
    void stopReceiveSession() override {
        ++receiveStops;
        pushReceiveState(LocalSyncReceiveState{});
    }
    QCoro::Task<Result<LocalSyncDownloadResult, AnyError>> downloadFromHostCandidates(
        QString, LocalSyncDownloadRequest request) override {
        // Noted before the gate, so the request can be read while the download is held. The answer
        // is read after the gate and may be changed until then.
        downloads << request;
        co_await downloadGate.pass();
        co_return downloadAnswer;
    }
    QCoro::Task<ArchiveImportPreview> validateFullBackup(QString filePath, QString) override {
        ArchiveImportPreview preview;
        preview.errors = validationErrors;
        preview.filePath = filePath;
        co_return preview;
    }
    // A scripted failure goes back unchanged. A scripted plan is copied and its preview, label and
    // address are replaced by the arguments, so values set there do not survive.
    QCoro::Task<Result<LocalSyncReviewPlan, LocalSyncReviewError>> buildReview(ArchiveImportPreview preview, QString label,
                                                                               QString address) override {
        if (!planAnswer.isSuccess()) co_return planAnswer;
        LocalSyncReviewPlan plan = planAnswer.value();
        plan.preview = preview;
        plan.sourceLabel = label;
        plan.sourceAddress = address;
        co_return Success(plan);
    }
    QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> applyReview(LocalSyncReviewPlan plan) override {
        applied << plan;
        co_await applyGate.pass();
        co_return applyAnswer;
    }
    void refreshAfterImport() override { ++refreshes; }

    std::shared_ptr<void> watchReceiveState(std::function<void(const AsyncValue<LocalSyncReceiveState>&)> onChange) override {
        receiveListener = std::move(onChange);
        auto hold = std::make_shared<int>(0);
        // Registered before the first callback, so the watch already counts as alive while that
        // callback runs.
        receiveHold = hold;
        receiveListener(AsyncValue<LocalSyncReceiveState>::data(current));
        return hold;
    }
    std::shared_ptr<void> watchDiscoveredHosts(
        LocalSyncDiscoveryRequest request,
        std::function<void(const AsyncValue<QList<LocalSyncDiscoveredHost>>&)> onChange) override {
        discoveryRequest = request;
        discoveryListener = std::move(onChange);
        auto hold = std::make_shared<int>(0);
        // No first value is sent here; the listener waits for pushDiscovered. The token's int is
        // never read, only its lifetime matters.
        discoveryHold = hold;
        return hold;
    }

private:
    LocalSyncReceiveState current;
};

}  // namespace sk::test
