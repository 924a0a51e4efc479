/*
 * Keeps an attachment input in step with the store and carries out the user's adds, moves,
 * removals and caption edits. Reads replace the list in state_ through one setter that signals
 * only real differences, and the value reported to the host is derived from that list. Adding runs
 * as a coroutine: files are picked, cut to the free slots and handed over as one batch, whose
 * stored results come back through the watch on the field's links. The controller can be deleted
 * during a dialog or an await, so code that goes on afterwards checks a QPointer before it touches
 * a member.
 */
#include "state/fields/attachment_field_controller.h"

#include "application/attachments/attachment_service.h"
#include "application/errors/any_error.h"
#include "application/errors/user_facing_error.h"
#include "application/images/attachment_processing_service.h"
#include "core/logging/log.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace sk {
namespace {

const QString kControllerLogName = QStringLiteral("AttachmentFieldController");

// Ids in list order: comparing two of these shows an addition, a removal or a move, but not a
// changed caption.
QStringList linkIds(const std::vector<AttachmentWithBlob>& attachments) {
    QStringList ids;
    for (const AttachmentWithBlob& attachment : attachments) ids << attachment.link.id;
    return ids;
}

QString trimmedCaption(const std::optional<QString>& caption) { return caption.value_or(QString()).trimmed(); }

// An image of an image field on its way in, before its caption is asked.
struct PendingImage {
    PickedAttachmentFile file;
    QByteArray bytes;
};

}  // namespace

AttachmentFieldController::AttachmentFieldController(AttachmentFieldServices services,
                                                     AttachmentFieldPrompts& prompts, AttachmentFieldConfig config,
                                                     QStringList hostValue, QObject* parent)
    : QObject(parent),
      services_(services),
      prompts_(prompts),
      config_(std::move(config)),
      hostValue_(std::move(hostValue)) {
    connect(&services_.placeholders, &ProviderState::changed, this, &AttachmentFieldController::refreshPlaceholders);
    refreshPlaceholders();
    follow();
}

AttachmentFieldController::~AttachmentFieldController() {
    // The watch callback holds a bare `this`, so the subscription ends before the rest is torn
    // down.
    links_.cancel();
    services_.placeholders.clearForField(config_.fieldId, config_.recordEntryId);
}

QStringList AttachmentFieldController::value() const {
    QStringList hashes;
    for (const AttachmentWithBlob& attachment : state_.attachments) hashes << attachment.link.sha256;
    return hashes;
}

// Placeholders count so that files still being prepared hold their slot: with a maximum of 3, one
// stored and one in preparation leave 1 free.
int AttachmentFieldController::usedSlots() const {
    return int(state_.attachments.size()) + int(state_.placeholders.size());
}

// Goes below zero when a new configuration lowers the maximum under what is stored, 5 stored
// against 3 giving -2, so callers compare with less or greater, not with equality to 0.
int AttachmentFieldController::freeSlots() const { return config_.maxCount - usedSlots(); }

bool AttachmentFieldController::offersAdd() const { return config_.editable && freeSlots() > 0; }

bool AttachmentFieldController::mayAddNow() const { return loaded_ && !state_.busy && offersAdd(); }

bool AttachmentFieldController::showsCount() const {
    if (config_.maxCount > 1) return true;
    return config_.kind != AttachmentFieldKind::file && !state_.attachments.empty();
}

bool AttachmentFieldController::showsEmptyText() const { return !config_.editable && state_.attachments.empty(); }

// Goes by the blob's hash, not by where the attachment came from: one the user adds counts as a
// default too if its blob has the same hash.
bool AttachmentFieldController::isDefault(const AttachmentWithBlob& attachment) const {
    return config_.defaultHashes.contains(attachment.blob.sha256);
}

bool AttachmentFieldController::isLockedDefault(const AttachmentWithBlob& attachment) const {
    return !config_.allowDefaultEdits && isDefault(attachment);
}

bool AttachmentFieldController::hasLockedDefault() const {
    return std::any_of(state_.attachments.begin(), state_.attachments.end(),
                       [this](const AttachmentWithBlob& attachment) { return isLockedDefault(attachment); });
}

bool AttachmentFieldController::canReorder() const {
    return config_.editable && !hasLockedDefault() && state_.placeholders.isEmpty() && state_.attachments.size() > 1;
}

void AttachmentFieldController::reconfigure(AttachmentFieldConfig config, const QStringList& hostValue) {
    // After the swap `previous` names the owner to clean up, while the helpers called below
    // already work on the new one.
    const AttachmentFieldConfig previous = std::exchange(config_, std::move(config));
    const bool sameOwner =
        previous.recordEntryId == config_.recordEntryId && previous.fieldId == config_.fieldId;
    // A host that stores each reported value hands it back here. Matching it against value() stops
    // that echo from causing a reload, which would report the value again.
    const bool sameValue = hostValue == hostValue_ || hostValue == value();
    hostValue_ = hostValue;
    if (sameOwner && sameValue) {
        if (previous != config_) Q_EMIT changed();
        return;
    }
    services_.placeholders.clearForField(previous.fieldId, previous.recordEntryId);
    if (sameOwner) {
        reload();
    } else {
        // follow() resets loaded_, so no add can start until the new owner's list has arrived.
        follow();
        refreshPlaceholders();
    }
    if (previous != config_) Q_EMIT changed();
}

void AttachmentFieldController::follow() {
    // Makes the first delivery count as the load even when its ids equal those in state_, for
    // example when both lists are empty, so the value still gets reported.
    loaded_ = false;
    links_ = services_.attachments.watchFieldAttachments(config_.fieldId, config_.recordEntryId)
                 .listen([this](const std::vector<AttachmentLink>&) { onStoredLinks(); });
}

// The delivered links serve only as a signal: the list is read again because the state needs each
// link's blob as well. A move made here has already put its order in state_, so the watch's echo
// of it is dropped and the value is not reported twice.
void AttachmentFieldController::onStoredLinks() {
    const auto stored = services_.attachments.getAttachmentsForField(config_.fieldId, config_.recordEntryId);
    if (stored.isFailure()) return;
    // The first list is the load; after it only a change of the list counts, and a caption
    // changed elsewhere is picked up by the next load.
    if (loaded_ && linkIds(stored.value()) == linkIds(state_.attachments)) return;
    loaded_ = true;
    setAttachments(stored.value());
    reportValue();
}

void AttachmentFieldController::reload() {
    const auto stored = services_.attachments.getAttachmentsForField(config_.fieldId, config_.recordEntryId);
    if (stored.isFailure()) return;
    // A reload counts as the load too, so an add may start even if the watch has not delivered
    // yet.
    loaded_ = true;
    setAttachments(stored.value());
    reportValue();
}

// The one place that writes state_. It is assigned before the signal, so slots read the new state,
// and an equal state emits nothing.
void AttachmentFieldController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

void AttachmentFieldController::setAttachments(std::vector<AttachmentWithBlob> attachments) {
    State next = state_;
    next.attachments = std::move(attachments);
    setState(std::move(next));
}

void AttachmentFieldController::refreshPlaceholders() {
    State next = state_;
    next.placeholders.clear();
    for (const PendingFieldAttachment& placeholder : services_.placeholders.state()) {
        if (placeholder.fieldId == config_.fieldId && placeholder.recordEntryId == config_.recordEntryId)
            next.placeholders.append(placeholder);
    }
    setState(std::move(next));
}

void AttachmentFieldController::reportValue() { Q_EMIT valueChanged(value()); }

void AttachmentFieldController::tell(AttachmentFieldNoticeKind kind, const QString& name, const QString& detail) {
    Q_EMIT notice({kind, name, detail});
}

// The pointer reaches into state_.attachments and must not be used once the list has been
// replaced, so callers drop it before a dialog or a reload.
const AttachmentWithBlob* AttachmentFieldController::find(const QString& linkId) const {
    const auto found = std::find_if(state_.attachments.begin(), state_.attachments.end(),
                                    [&linkId](const AttachmentWithBlob& attachment) {
                                        return attachment.link.id == linkId;
                                    });
    return found == state_.attachments.end() ? nullptr : &*found;
}

bool AttachmentFieldController::reorder(int from, int to) {
    if (!config_.editable) return false;
    if (hasLockedDefault()) {
        tell(AttachmentFieldNoticeKind::lockedReorder);
        return false;
    }
    const int count = int(state_.attachments.size());
    if (from == to || from < 0 || from >= count || to < 0 || to >= count) return false;
    std::vector<AttachmentWithBlob> before = state_.attachments;
    std::vector<AttachmentWithBlob> moved = before;
    AttachmentWithBlob taken = std::move(moved[std::size_t(from)]);
    // The item is taken out first, which shifts the later ones: in a, b, c, d a move from 0 to 2
    // leaves b, c, d and then gives b, c, a, d. As `to` is at most count - 1, the insert lands at
    // the end at the latest.
    moved.erase(moved.begin() + from);
    moved.insert(moved.begin() + to, std::move(taken));
    setAttachments(std::move(moved));
    if (!config_.reportsMovesOnceStored) reportValue();
    const auto stored =
        services_.attachments.reorderAttachments(config_.fieldId, linkIds(state_.attachments), config_.recordEntryId);
    if (stored.isFailure()) {
        if (config_.reportsMovesOnceStored) {
            // The store kept the old order, and so did the value reported last: nothing changed.
            setAttachments(std::move(before));
        } else {
            // The host has already been given the new order, so the stored one is read and
            // reported to take it back.
            reload();
        }
        tell(AttachmentFieldNoticeKind::reorderFailed);
        return false;
    }
    if (config_.reportsMovesOnceStored) reportValue();
    return true;
}

bool AttachmentFieldController::moveAttachment(const QString& linkId, int step) {
    if (!state_.placeholders.isEmpty() || state_.attachments.size() < 2) return false;
    const QStringList ids = linkIds(state_.attachments);
    const int from = int(ids.indexOf(linkId));
    if (from < 0) return false;
    // At either end the clamp gives back `from`, and reorder() then returns false without touching
    // the store. The size check above keeps the clamp's upper bound at 1 or more. Whether the
    // field is editable or locked is left to reorder().
    return reorder(from, std::clamp(from + step, 0, int(ids.size()) - 1));
}

void AttachmentFieldController::remove(const QString& linkId) {
    if (!config_.editable) return;
    const AttachmentWithBlob* attachment = find(linkId);
    if (!attachment) return;
    if (isLockedDefault(*attachment)) {
        tell(AttachmentFieldNoticeKind::lockedRemove);
        return;
    }
    // The confirmation may run an event loop in which this object is deleted or the list changes,
    // so `attachment` is not used after it.
    const QPointer<AttachmentFieldController> self(this);
    const bool confirmed = prompts_.confirmRemove(config_.kind);
    if (!self || !confirmed) return;
    // A link that is gone already needs no answer: the reload shows the store as it is.
    (void)services_.attachments.deleteLink(linkId);
    reload();
}

void AttachmentFieldController::open(const QString& linkId) {
    const AttachmentWithBlob* found = find(linkId);
    if (!found) return;
    // A copy, because a saved caption leads to a reload that replaces the list `found` points
    // into.
    const AttachmentWithBlob attachment = *found;
    const auto bytes = services_.attachments.readBlobBytes(attachment.blob.sha256);
    if (bytes.isFailure()) return;
    if (config_.kind == AttachmentFieldKind::file || !attachment.blob.isImage()) {
        showDetails(attachment, bytes.value());
    } else if (config_.captionsEnabled && config_.editable) {
        editCaption(attachment, bytes.value());
    } else {
        prompts_.viewImage(bytes.value(), attachment.link.originalFilename);
    }
}

void AttachmentFieldController::showDetails(const AttachmentWithBlob& attachment, const QByteArray& bytes) {
    AttachmentFileDetails details;
    details.fileName = attachment.link.originalFilename;
    if (attachment.blob.thumbnailSha256) {
        const auto thumbnail = services_.attachments.readThumbnailBytes(*attachment.blob.thumbnailSha256);
        if (thumbnail.isSuccess() && !thumbnail.value().isEmpty()) details.thumbnail = thumbnail.value();
    }
    details.formattedSize = attachment.formattedSize();
    details.mimeType = attachment.blob.mimeType;
    details.storedBytes = bytes.size();
    prompts_.showFileDetails(config_.kind, details);
}

void AttachmentFieldController::editCaption(const AttachmentWithBlob& attachment, const QByteArray& bytes) {
    if (isLockedDefault(attachment)) {
        tell(AttachmentFieldNoticeKind::lockedEdit);
        return;
    }
    const QPointer<AttachmentFieldController> self(this);
    const std::optional<QString> answer = askCaption(bytes, false, attachment.link.caption);
    // Cancelled: the stored caption stays. An emptied caption is an answer: it clears the stored one.
    if (!self || !answer || answer->trimmed() == trimmedCaption(attachment.link.caption)) return;
    if (services_.attachments.updateCaption(*answer, attachment.link.id).isFailure()) {
        tell(AttachmentFieldNoticeKind::captionFailed);
        return;
    }
    reload();
}

// A dialog that throws a std::exception ends like a cancelled one, with nullopt, plus a notice: an
// edit keeps the stored caption, and a new image is added without one.
std::optional<QString> AttachmentFieldController::askCaption(const QByteArray& bytes, bool isNew,
                                                             const std::optional<QString>& initial) {
    const QPointer<AttachmentFieldController> self(this);
    try {
        return prompts_.askCaption(bytes, isNew, initial);
    } catch (const std::exception& error) {
        const AnyError caught(error);
        log(QStringLiteral("caption dialog failed"), kControllerLogName, LogLevel::warning, caught.textForm());
        if (self) tell(AttachmentFieldNoticeKind::captionDialogFailed, {}, sanitizeUserFacingErrorMessage(caught.textForm()));
        return std::nullopt;
    }
}

// The definition sits here because one of its item types, PendingImage, is local to this file.
// With 2 slots free and 5 items, the first 2 stay in picking order and the notice is sent once. An
// empty result makes addBatch() return at once.
template <class T>
std::vector<T> AttachmentFieldController::limited(std::vector<T> items) {
    const int free = freeSlots();
    if (free < 1) {
        tell(AttachmentFieldNoticeKind::maxReached);
        return {};
    }
    if (int(items.size()) > free) {
        tell(AttachmentFieldNoticeKind::maxReached);
        items.resize(std::size_t(free));
    }
    return items;
}

QCoro::Task<> AttachmentFieldController::pick() {
    // Until the stored list has loaded, the free slots are not known.
    if (!config_.editable || state_.busy || !loaded_) co_return;
    if (freeSlots() < 1) {
        tell(AttachmentFieldNoticeKind::maxReached);
        co_return;
    }
    const QPointer<AttachmentFieldController> self(this);
    // Multiple choice depends on the maximum, not on the free slots, so more files may come back
    // than fit; limited() cuts them later.
    std::vector<PickedAttachmentFile> picked = prompts_.pickFiles(config_.kind, config_.maxCount > 1);
    if (!self || picked.empty()) co_return;
    auto adding = config_.kind == AttachmentFieldKind::image ? pickImages(std::move(picked))
                                                             : pickOthers(std::move(picked));
    co_await adding;
}

// `picked` is taken by value so that it lives in the coroutine's frame while the reads are
// awaited.
QCoro::Task<> AttachmentFieldController::pickImages(std::vector<PickedAttachmentFile> picked) {
    const QPointer<AttachmentFieldController> self(this);
    std::vector<PendingImage> images;
    for (PickedAttachmentFile& file : picked) {
        auto reading = file.read();
        std::optional<QByteArray> bytes = co_await reading;
        if (!self) co_return;
        if (bytes && !bytes->isEmpty()) images.push_back({std::move(file), std::move(*bytes)});
    }
    // Every picked image is offered for cropping, even those that will not fit.
    if (config_.cropsImages()) {
        std::vector<PendingImage> cropped;
        for (PendingImage& image : images) {
            const AttachmentCropRequest request{config_.cropTitle.value_or(image.file.name), config_.cropRatio(),
                                                config_.cropMaxOutputDimension, config_.forceSquareCrop};
            std::optional<QByteArray> result = prompts_.cropImage(image.bytes, request);
            if (!self) co_return;
            if (result && !result->isEmpty()) cropped.push_back({std::move(image.file), std::move(*result)});
        }
        images = std::move(cropped);
    }
    // Comes after cropping, so images dropped there use up no slot, and before the captions, so
    // none is asked for an image that will not be added.
    images = limited(std::move(images));
    std::vector<AttachmentBatchItem> items;
    for (PendingImage& image : images) {
        std::optional<QString> caption;
        if (config_.captionsEnabled) {
            caption = askCaption(image.bytes, true, std::nullopt);
            if (!self) co_return;
        }
        // Blank text is passed on as no caption; a cancelled dialog also leaves it unset, and the
        // image is added all the same.
        if (caption && caption->trimmed().isEmpty()) caption.reset();
        items.push_back({std::move(image.file), std::move(image.bytes), std::move(caption)});
    }
    auto adding = addBatch(std::move(items));
    co_await adding;
}

QCoro::Task<> AttachmentFieldController::pickOthers(std::vector<PickedAttachmentFile> picked) {
    const QPointer<AttachmentFieldController> self(this);
    // Cut before reading, so files beyond the free slots are neither read nor asked a caption.
    picked = limited(std::move(picked));
    std::vector<AttachmentBatchItem> items;
    if (config_.kind == AttachmentFieldKind::file) {
        // Each file is read when its turn comes, under its placeholder.
        for (PickedAttachmentFile& file : picked) items.push_back({std::move(file), std::nullopt, std::nullopt});
    } else {
        for (PickedAttachmentFile& file : picked) {
            auto reading = file.read();
            std::optional<QByteArray> bytes = co_await reading;
            if (!self) co_return;
            if (!bytes || bytes->isEmpty()) continue;
            std::optional<QString> caption;
            if (config_.captionsEnabled && !AttachmentProcessingService::isPdfFilename(file.name)) {
                caption = askCaption(*bytes, true, std::nullopt);
                if (!self) co_return;
                if (caption && caption->trimmed().isEmpty()) caption.reset();
            }
            items.push_back({std::move(file), std::move(bytes), std::move(caption)});
        }
    }
    auto adding = addBatch(std::move(items));
    co_await adding;
}

QCoro::Task<> AttachmentFieldController::addBatch(std::vector<AttachmentBatchItem> items) {
    // Returns before busy is set, so a pick that left nothing emits no change.
    if (items.empty()) co_return;
    const QPointer<AttachmentFieldController> self(this);
    State busy = state_;
    busy.busy = true;
    setState(std::move(busy));
    // The batch gets its own items and a notice callback guarded by the QPointer, so it can run on
    // after the controller is gone.
    AttachmentBatch batch{services_, config_.kind, config_.recordEntryId, config_.fieldId,
                          config_.preserveOriginalBytes, std::move(items),
                          [self](const AttachmentFieldNotice& notice) {
                              if (self) Q_EMIT self->notice(notice);
                          },
                          config_.trackerLabel};
    // Starts from the state as it is now, not from the copy made before the batch: attachments and
    // placeholders may have changed meanwhile, and the old copy would undo that. It captures the
    // QPointer, not `this`, so it does nothing once the controller is gone.
    const auto endBusy = [self] {
        if (!self) return;
        State idle = self->state_;
        idle.busy = false;
        self->setState(std::move(idle));
    };
    try {
        auto running = runAttachmentBatch(std::move(batch));
        co_await running;
    } catch (...) {
        // Clears busy on failure too; left set, it would make pick() and mayAddNow() refuse every
        // later add.
        endBusy();
        throw;
    }
    endBusy();
}

}  // namespace sk
