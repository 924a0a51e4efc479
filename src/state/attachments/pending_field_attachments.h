#pragma once

#include "core/time/clock.h"
#include "state/frame/safe_provider_mutation.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider.h"
#include "state/providers/kit/provider_family.h"
#include "state/providers/kit/provider_state.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace sk {

enum class PendingFieldAttachmentKind { image, file };

// A placeholder of an attachment still being prepared: shown by the attachment inputs and the
// note images, and counted against their limits, until the stored attachment takes its place.
struct PendingFieldAttachment {
    // The record entry id, "_", the field id, "_", the time in microseconds since the epoch, "_"
    // and a counter of the placeholders added before it.
    QString id;
    QString recordEntryId;  // for a fill, its draft record id
    QString fieldId;
    QString fileName;  // shown while nothing else is known
    PendingFieldAttachmentKind kind = PendingFieldAttachmentKind::image;
    // Known once the bytes are prepared.
    std::optional<QString> sizeLabel;
    std::optional<QString> mimeType;
    std::optional<QByteArray> thumbnailBytes;

    bool operator==(const PendingFieldAttachment&) const = default;
};

// The placeholders of the whole program, across records and fields, in the order they were
// added. Kept in memory only. Every change replaces the list; main thread only.
class PendingFieldAttachmentsController final : public ProviderState {
public:
    struct Options {
        // How clears are deferred past a frame build (tests give their own scheduler).
        PostFrameScheduler* frames = &QueuedPostFrameScheduler::instance();
    };

    explicit PendingFieldAttachmentsController(const Clock& clock) : PendingFieldAttachmentsController(clock, {}) {}
    PendingFieldAttachmentsController(const Clock& clock, Options options) : clock_(clock), options_(options) {}

    const QList<PendingFieldAttachment>& state() const { return state_; }

    // Appends a placeholder without size, type or thumbnail; gives its id.
    QString enqueue(const QString& fileName, const QString& fieldId, PendingFieldAttachmentKind kind,
                    const QString& recordEntryId);
    // The placeholder shows the prepared bytes' size, type and thumbnail (its own thumbnail stays
    // when none is given). An unknown id changes nothing.
    void updatePrepared(const QString& id, const std::optional<QString>& mimeType, std::int64_t byteCount,
                        const std::optional<QByteArray>& thumbnailBytes);
    void remove(const QString& id);
    // Drop every placeholder of the record entry (of its field); asked for during a frame build,
    // the change runs after it, and not at all once the controller is gone. Nothing changes when
    // nothing matches.
    void clearForRecord(const QString& recordEntryId);
    void clearForField(const QString& fieldId, const QString& recordEntryId);
    int countForField(const QString& fieldId, const QString& recordEntryId) const;

    // Runs `task` (a callable taking the placeholder id and giving a QCoro::Task) while a
    // placeholder stands for its attachment: the task calls updatePrepared once the bytes are
    // known and stores the attachment; the placeholder goes however the task finishes, and a
    // failure of the task is passed on after that.
    template <class Task>
    auto withPendingAttachment(Task task, QString fileName, QString fieldId, PendingFieldAttachmentKind kind,
                               QString recordEntryId) -> std::invoke_result_t<Task&, const QString&> {
        using Running = std::invoke_result_t<Task&, const QString&>;
        // Held as a std::function, so the frame of the coroutine below never holds the caller's
        // own (often file-local) type.
        return runWithPlaceholder<typename Running::value_type>(
            std::function<Running(const QString&)>(std::move(task)), std::move(fileName), std::move(fieldId), kind,
            std::move(recordEntryId));
    }

private:
    struct PlaceholderEnd {
        QPointer<PendingFieldAttachmentsController> controller;
        QString id;
        ~PlaceholderEnd() {
            if (controller) controller->remove(id);
        }
    };

    template <class Value>
    QCoro::Task<Value> runWithPlaceholder(std::function<QCoro::Task<Value>(const QString&)> task, QString fileName,
                                          QString fieldId, PendingFieldAttachmentKind kind, QString recordEntryId) {
        const PlaceholderEnd ending{this, enqueue(fileName, fieldId, kind, recordEntryId)};
        if constexpr (std::is_void_v<Value>) {
            co_await task(ending.id);
        } else {
            co_return co_await task(ending.id);
        }
    }

    void setState(QList<PendingFieldAttachment> next);
    template <class Matches>
    void dropWhere(Matches matches);

    const Clock& clock_;
    Options options_;
    QList<PendingFieldAttachment> state_;
    std::uint64_t nextPlaceholder_ = 0;
};

extern const NotifierProvider<PendingFieldAttachmentsController> pendingFieldAttachmentsControllerProvider;

// The placeholders of one field of one record entry, keyed by (field id, record entry id), in
// list order; built again after every change of the list.
extern const ProviderFamily<std::pair<QString, QString>, Provider<const QList<PendingFieldAttachment>>>
    pendingFieldAttachmentsForFieldProvider;

}  // namespace sk
