#pragma once

#include "core/time/clock.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider_state.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace sk {

// One piece of image or file work in progress, and what it belongs to.
struct AttachmentProcessingTask {
    QString scope;

    bool operator==(const AttachmentProcessingTask&) const = default;
};

// The work in progress of the whole program, by task key.
struct AttachmentProcessingState {
    QMap<QString, AttachmentProcessingTask> tasks;

    // Any work at all.
    bool hasPending() const { return !tasks.isEmpty(); }
    // Work of one of the scopes; blank scopes are left out, and a set with none left asks for
    // any work.
    bool hasPendingForAnyScope(const QSet<QString>& scopes) const;

    bool operator==(const AttachmentProcessingState&) const = default;
};

// The scope keys: what a piece of work belongs to, and what a screen guards.
namespace AttachmentProcessingScope {
// "form-builder:" + the template id, or "form-builder:new" for a form not saved yet.
QString formBuilder(const std::optional<QString>& templateId);
// "record-fill:" + the record id; a fill uses its draft record id ("draft:" + the template id).
QString recordFill(const QString& recordId);
// "account-profile-photo:" + the user id, or "account-profile-photo:current" without one.
QString accountProfilePhoto(const std::optional<QString>& userId);
QString studentAvatar(const QString& studentId);
}  // namespace AttachmentProcessingScope

// Whether a screen must refuse to save or leave: work of its scope is in progress, or, for an
// empty scope, any work anywhere.
bool mediaProcessingBlocksAction(const AttachmentProcessingState& state, const QString& scope);

// Counts the image and file work in progress (picking, cropping, compressing, storing), each
// piece under a label that names it and the scope it belongs to, so that the screen that started
// it refuses to save or close until it is done. Program-wide: work started on one screen is still
// counted when another asks. Every change replaces the state; main thread only.
class AttachmentProcessingTracker final : public ProviderState {
public:
    explicit AttachmentProcessingTracker(const Clock& clock) : clock_(clock) {}

    const AttachmentProcessingState& state() const { return state_; }

    // Registers work and gives its task key: the label, "-", the time in microseconds since the
    // epoch, "-" and a counter, so two pieces of work of one label never share a key.
    QString begin(const QString& label, const QString& scope);
    // Ends the work of the key; a key that is not registered changes nothing.
    void end(const QString& key);

    // Runs `work` (a callable giving a QCoro::Task) registered under the label and scope, and
    // ends it however the work finishes; a failure of the work is passed on.
    template <class Work>
    auto track(Work work, QString label, QString scope) -> std::invoke_result_t<Work&> {
        using Running = std::invoke_result_t<Work&>;
        // Held as a std::function, so the frame of the coroutine below never holds the caller's
        // own (often file-local) type.
        return trackWork<typename Running::value_type>(std::function<Running()>(std::move(work)), std::move(label),
                                                       std::move(scope));
    }

private:
    // Ends a task when the tracked work leaves, by a return or by a failure.
    struct TaskEnd {
        QPointer<AttachmentProcessingTracker> tracker;
        QString key;
        ~TaskEnd() {
            if (tracker) tracker->end(key);
        }
    };

    template <class Value>
    QCoro::Task<Value> trackWork(std::function<QCoro::Task<Value>()> work, QString label, QString scope) {
        const TaskEnd ending{this, begin(label, scope)};
        if constexpr (std::is_void_v<Value>) {
            co_await work();
        } else {
            co_return co_await work();
        }
    }

    void setState(AttachmentProcessingState next);

    const Clock& clock_;
    AttachmentProcessingState state_;
    std::uint64_t nextTask_ = 0;
};

// The tracker of the program, kept for the run.
extern const NotifierProvider<AttachmentProcessingTracker> attachmentProcessingTrackerProvider;

}  // namespace sk
