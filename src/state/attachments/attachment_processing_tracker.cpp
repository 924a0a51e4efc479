/*
 * Keeps a map of the media work in progress and answers whether work of a scope is pending.
 * begin() adds a task and end() removes it, each by changing a copy that setState() stores and
 * announces. Scopes match as whole strings, so the side that starts work and the side that asks
 * must build them the same way, which the helpers in AttachmentProcessingScope are for.
 */
#include "state/attachments/attachment_processing_tracker.h"

#include "state/providers/infrastructure_providers.h"

#include <algorithm>

namespace sk {

bool AttachmentProcessingState::hasPendingForAnyScope(const QSet<QString>& scopes) const {
    QSet<QString> asked;
    for (const QString& scope : scopes) {
        if (!scope.isEmpty()) asked.insert(scope);
    }
    // A set such as {""} ends up here with nothing left and so asks about all work.
    if (asked.isEmpty()) return hasPending();
    return std::any_of(tasks.cbegin(), tasks.cend(),
                       [&asked](const AttachmentProcessingTask& task) { return asked.contains(task.scope); });
}

namespace AttachmentProcessingScope {

QString formBuilder(const std::optional<QString>& templateId) {
    // All unsaved forms share the "new" scope, so work in one counts as pending for another.
    return QStringLiteral("form-builder:") + templateId.value_or(QStringLiteral("new"));
}

QString recordFill(const QString& recordId) { return QStringLiteral("record-fill:") + recordId; }

QString accountProfilePhoto(const std::optional<QString>& userId) {
    return QStringLiteral("account-profile-photo:") + userId.value_or(QStringLiteral("current"));
}

QString studentAvatar(const QString& studentId) { return QStringLiteral("student-avatar:") + studentId; }

}  // namespace AttachmentProcessingScope

bool mediaProcessingBlocksAction(const AttachmentProcessingState& state, const QString& scope) {
    if (scope.isEmpty()) return state.hasPending();
    return state.hasPendingForAnyScope({scope});
}

QString AttachmentProcessingTracker::begin(const QString& label, const QString& scope) {
    // The counter separates two starts within one microsecond, such as "photo-1000-0" and
    // "photo-1000-1".
    const QString key = label + QLatin1Char('-') + QString::number(clock_.now().microsecondsSinceEpoch()) +
                        QLatin1Char('-') + QString::number(nextTask_++);
    AttachmentProcessingState next = state_;
    next.tasks.insert(key, AttachmentProcessingTask{.scope = scope});
    setState(std::move(next));
    return key;
}

void AttachmentProcessingTracker::end(const QString& key) {
    if (!state_.tasks.contains(key)) return;
    AttachmentProcessingState next = state_;
    next.tasks.remove(key);
    setState(std::move(next));
}

void AttachmentProcessingTracker::setState(AttachmentProcessingState next) {
    if (next == state_) return;
    // Stored before the signal, so listeners that read state() see the new tasks.
    state_ = std::move(next);
    Q_EMIT changed();
}

const NotifierProvider<AttachmentProcessingTracker> attachmentProcessingTrackerProvider(
    "attachmentProcessingTrackerProvider",
    [](Ref& ref) { return std::make_unique<AttachmentProcessingTracker>(ref.read(clockProvider)); });

}  // namespace sk
