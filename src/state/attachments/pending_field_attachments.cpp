/*
 * Keeps one list of placeholders for attachments in preparation and hands out the part that
 * belongs to a field. enqueue() appends, updatePrepared() fills in details, and removal and both
 * clears go through dropWhere(); each changes a copy that setState() stores and announces. Adding,
 * updating and removing act at once, while the clears go through runProviderMutationSafely() and
 * may run later. The per-field provider at the end watches the controller and filters its list.
 */
#include "state/attachments/pending_field_attachments.h"

#include "domain/text/byte_size_format.h"
#include "state/providers/infrastructure_providers.h"

#include <algorithm>

namespace sk {

template <class Matches>
void PendingFieldAttachmentsController::dropWhere(Matches matches) {
    QList<PendingFieldAttachment> next = state_;
    // removeIf gives the number removed; with none, the copy equals the state and there is nothing
    // to announce.
    if (next.removeIf(matches) == 0) return;
    setState(std::move(next));
}

QString PendingFieldAttachmentsController::enqueue(const QString& fileName, const QString& fieldId,
                                                   PendingFieldAttachmentKind kind, const QString& recordEntryId) {
    // Record "r1" and field "f2" at microsecond 1000 give "r1_f2_1000_0" for the first
    // placeholder. The counter only grows, so ids of one controller differ even when the time does
    // not.
    const QString id = recordEntryId + QLatin1Char('_') + fieldId + QLatin1Char('_') +
                       QString::number(clock_.now().microsecondsSinceEpoch()) + QLatin1Char('_') +
                       QString::number(nextPlaceholder_++);
    QList<PendingFieldAttachment> next = state_;
    next.append(PendingFieldAttachment{
        .id = id, .recordEntryId = recordEntryId, .fieldId = fieldId, .fileName = fileName, .kind = kind});
    setState(std::move(next));
    return id;
}

void PendingFieldAttachmentsController::updatePrepared(const QString& id, const std::optional<QString>& mimeType,
                                                       std::int64_t byteCount,
                                                       const std::optional<QByteArray>& thumbnailBytes) {
    QList<PendingFieldAttachment> next = state_;
    for (PendingFieldAttachment& placeholder : next) {
        if (placeholder.id != id) continue;
        placeholder.sizeLabel = formatByteSize(byteCount);
        // A missing type overwrites the earlier one, unlike the thumbnail below, which is replaced
        // only by a given one.
        placeholder.mimeType = mimeType;
        if (thumbnailBytes) placeholder.thumbnailBytes = thumbnailBytes;
    }
    // With an unknown id the copy is still equal to the state, and setState() drops it without a
    // signal.
    setState(std::move(next));
}

// Removing an id that is already gone is harmless, which PlaceholderEnd relies on: a clear may
// have dropped the placeholder while its task was still running.
void PendingFieldAttachmentsController::remove(const QString& id) {
    dropWhere([&id](const PendingFieldAttachment& placeholder) { return placeholder.id == id; });
}

void PendingFieldAttachmentsController::clearForRecord(const QString& recordEntryId) {
    // The id is captured by value and the controller through a QPointer, because the callable may
    // run after this call has returned, when the caller's string or the controller itself may no
    // longer exist.
    runProviderMutationSafely(
        [self = QPointer<PendingFieldAttachmentsController>(this), recordEntryId] {
            if (!self) return;
            self->dropWhere([&recordEntryId](const PendingFieldAttachment& placeholder) {
                return placeholder.recordEntryId == recordEntryId;
            });
        },
        {this, options_.frames});
}

void PendingFieldAttachmentsController::clearForField(const QString& fieldId, const QString& recordEntryId) {
    runProviderMutationSafely(
        [self = QPointer<PendingFieldAttachmentsController>(this), fieldId, recordEntryId] {
            if (!self) return;
            // Capturing by reference is enough here: dropWhere() uses the predicate before it
            // returns, while the outer callable's copies are alive.
            self->dropWhere([&](const PendingFieldAttachment& placeholder) {
                // Both ids must match, so the same field in another record entry keeps its
                // placeholders.
                return placeholder.recordEntryId == recordEntryId && placeholder.fieldId == fieldId;
            });
        },
        {this, options_.frames});
}

int PendingFieldAttachmentsController::countForField(const QString& fieldId, const QString& recordEntryId) const {
    return static_cast<int>(std::count_if(state_.cbegin(), state_.cend(), [&](const PendingFieldAttachment& p) {
        return p.recordEntryId == recordEntryId && p.fieldId == fieldId;
    }));
}

void PendingFieldAttachmentsController::setState(QList<PendingFieldAttachment> next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

const NotifierProvider<PendingFieldAttachmentsController> pendingFieldAttachmentsControllerProvider(
    "pendingFieldAttachmentsControllerProvider",
    [](Ref& ref) { return std::make_unique<PendingFieldAttachmentsController>(ref.read(clockProvider)); });

const ProviderFamily<std::pair<QString, QString>, Provider<const QList<PendingFieldAttachment>>>
    pendingFieldAttachmentsForFieldProvider(
        "pendingFieldAttachmentsForFieldProvider",
        [](Ref& ref, const std::pair<QString, QString>& key) {
            // Both halves of the key are QString, so a swapped pair compiles but looks for the
            // wrong ids; the field id comes first.
            const auto& [fieldId, recordEntryId] = key;
            auto placeholders = std::make_shared<QList<PendingFieldAttachment>>();
            // Watching, not just reading, the controller is what makes this list be built again
            // after a change.
            for (const PendingFieldAttachment& placeholder : ref.watch(pendingFieldAttachmentsControllerProvider).state()) {
                if (placeholder.fieldId == fieldId && placeholder.recordEntryId == recordEntryId)
                    placeholders->append(placeholder);
            }
            return std::shared_ptr<const QList<PendingFieldAttachment>>(std::move(placeholders));
        },
        ProviderOptions{.autoDispose = true});

}  // namespace sk
