/*
 * Changes the home dashboard, a single document of notes and images that is loaded, edited in
 * memory and stored again as a whole. Every change ends in saveState, which stores the document
 * and then queues it for sync; usage is counted only once that succeeded. The queue entry names
 * just the document, and storedPayload builds its content when asked. Image bytes lie in the
 * attachment store, and the document refers to them by hash. Watching may also queue images stored
 * earlier, once per user.
 */
#include "application/home/home_dashboard_service.h"

#include "application/home/home_dashboard_sync_payload.h"
#include "core/logging/log.h"

#include <QSet>

#include <algorithm>
#include <exception>

namespace sk {
namespace {

const QString kHomeDashboardServiceLog = QStringLiteral("HomeDashboardService");
// There is one dashboard document, so its outbox entries all share this id, and storedPayload
// answers for no other.
const QString kSingletonId = QStringLiteral("singleton");

// Serves notes by id and images by sha256 through a pointer to member. Gives end() when nothing
// matches; the iterator points into the list and must not be used after an insertion or removal
// there.
template <class Items, class Id>
auto findById(Items& items, const Id& wanted, const QString& id) {
    return std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.*wanted == id; });
}

}  // namespace

// Each call tries the backfill, which returns early once the user's marker is set. Its failures do
// not hold back the watch.
SharedWatch<HomeDashboardState> HomeDashboardService::watchState() {
    enqueueLegacyImageSyncBackfillIfNeeded();
    return parts_.repository.watch();
}

Result<HomeDashboardState, HomeDashboardError> HomeDashboardService::addTodo(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return Failure(HomeDashboardError::invalidInput);
    HomeDashboardState state = loadCurrentState();
    const Timestamp stamp = now();
    // Kept as a local, so its id and text are at hand for the usage count after the save.
    const HomeTodoNote note{parts_.ids.next(), trimmed, false, stamp, stamp};
    // New notes go to the front of the list.
    state.todoNotes.insert(state.todoNotes.begin(), note);
    state.updatedAt = stamp;
    auto saved = saveState(state);
    if (saved.isSuccess()) recordUsage([&](UsageStatsService& usage) { usage.recordHomeNoteCreated(note.id, note.text); });
    return saved;
}

Result<HomeDashboardState, HomeDashboardError> HomeDashboardService::updateTodo(const QString& id, const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return Failure(HomeDashboardError::invalidInput);
    HomeDashboardState state = loadCurrentState();
    const auto note = findById(state.todoNotes, &HomeTodoNote::id, id);
    if (note == state.todoNotes.end()) return Failure(HomeDashboardError::notFound);
    const Timestamp stamp = now();
    // The iterator points into state, so this edits the very document that is saved below.
    note->text = trimmed;
    note->updatedAt = stamp;
    state.updatedAt = stamp;
    auto saved = saveState(state);
    if (saved.isSuccess()) recordUsage([&](UsageStatsService& usage) { usage.recordHomeNoteUpdated(id, trimmed); });
    return saved;
}

// Flips the flag in either direction; the note keeps its place, and no usage is counted.
Result<HomeDashboardState, HomeDashboardError> HomeDashboardService::toggleTodo(const QString& id) {
    HomeDashboardState state = loadCurrentState();
    const auto note = findById(state.todoNotes, &HomeTodoNote::id, id);
    if (note == state.todoNotes.end()) return Failure(HomeDashboardError::notFound);
    const Timestamp stamp = now();
    note->isCompleted = !note->isCompleted;
    note->updatedAt = stamp;
    state.updatedAt = stamp;
    return saveState(state);
}

Result<HomeDashboardState, HomeDashboardError> HomeDashboardService::deleteTodo(const QString& id) {
    HomeDashboardState state = loadCurrentState();
    const auto found = findById(state.todoNotes, &HomeTodoNote::id, id);
    if (found == state.todoNotes.end()) return Failure(HomeDashboardError::notFound);
    // A copy, because the removal below invalidates the iterator while the usage count still needs
    // the text.
    const HomeTodoNote removed = *found;
    std::erase_if(state.todoNotes, [&](const HomeTodoNote& note) { return note.id == id; });
    state.updatedAt = now();
    auto saved = saveState(state);
    if (saved.isSuccess())
        recordUsage([&](UsageStatsService& usage) { usage.recordHomeNoteDeleted(removed.id, removed.text); });
    return saved;
}

Result<HomeDashboardState, HomeDashboardError> HomeDashboardService::clearCompletedTodos() {
    HomeDashboardState state = loadCurrentState();
    // Counted before the removal, after which it would be 0.
    const int completed = state.completedTodoCount();
    std::erase_if(state.todoNotes, [](const HomeTodoNote& note) { return note.isCompleted; });
    state.updatedAt = now();
    auto saved = saveState(state);
    // With nothing completed the document is still saved with a new updatedAt, but no action is
    // counted.
    if (saved.isSuccess() && completed > 0) {
        recordUsage([&](UsageStatsService& usage) {
            // One action stands for the whole batch: three completed notes give a single event
            // with count "3" and a counter delta of 3.
            UsageActionDetails details;
            details.metadata = {{QStringLiteral("count"), QString::number(completed)}};
            details.counterDeltas.add(QStringLiteral("home_notes_deleted"), completed);
            usage.recordAction(UsageEventKind::deleted, UsageSubjectKind::homeNote, kCompletedNotesLabel, details);
        });
    }
    return saved;
}

// Both parameters are taken by value, so they live in the coroutine and outlast the wait; a
// reference could dangle by then.
QCoro::Task<Result<HomeDashboardState, HomeDashboardError>> HomeDashboardService::addImage(QByteArray bytes,
                                                                                          QString displayName) {
    if (displayName.trimmed().isEmpty()) co_return Failure(HomeDashboardError::invalidInput);
    const auto prepared = co_await parts_.processing.prepareImage(std::move(bytes));
    if (prepared.isFailure()) co_return Failure(HomeDashboardError::invalidImage);
    // The blob is stored before the document, so that no saved document refers to bytes that were
    // never stored.
    const auto blob = parts_.attachments.storeBlob(prepared.value().bytes, prepared.value().mimeType,
                                                   prepared.value().thumbnailBytes);
    if (blob.isFailure()) co_return Failure(HomeDashboardError::storageError);

    // Loaded only after the wait. A state read before it could miss a change made meanwhile and
    // undo it on saving.
    HomeDashboardState state = loadCurrentState();
    const Timestamp stamp = now();
    const auto existing = findById(state.images, &HomeDashboardImage::sha256, blob.value().sha256);
    // Settled now, because the insertion below may invalidate the iterator and the usage count
    // asks again later.
    const bool alreadyShown = existing != state.images.end();
    // All are switched off first, so that the added image ends up as the only active one.
    for (HomeDashboardImage& image : state.images) image.isActive = false;
    if (alreadyShown) {
        // A picture already listed gets no second entry: it keeps its place and its creation time
        // and becomes active under the new name.
        existing->displayName = displayName;
        existing->mimeType = blob.value().mimeType;
        // When the new blob brings no thumbnail, the known one stays.
        if (blob.value().thumbnailSha256) existing->thumbnailSha256 = blob.value().thumbnailSha256;
        existing->isActive = true;
        existing->updatedAt = stamp;
    } else {
        state.images.insert(state.images.begin(), HomeDashboardImage{blob.value().sha256, displayName,
                                                                     blob.value().mimeType,
                                                                     blob.value().thumbnailSha256, true, stamp, stamp});
    }
    state.updatedAt = stamp;
    auto saved = saveState(state);
    if (saved.isSuccess()) {
        const QString sha256 = blob.value().sha256;
        recordUsage([&](UsageStatsService& usage) {
            if (alreadyShown)
                usage.recordHomeImageActivated(sha256, displayName);
            else
                usage.recordHomeImageAdded(sha256, displayName);
        });
    }
    co_return saved;
}

Result<HomeDashboardState, HomeDashboardError> HomeDashboardService::setActiveImage(const QString& sha256) {
    HomeDashboardState state = loadCurrentState();
    const auto chosen = findById(state.images, &HomeDashboardImage::sha256, sha256);
    if (chosen == state.images.end()) return Failure(HomeDashboardError::notFound);
    const Timestamp stamp = now();
    // One pass switches the chosen image on and the others off. Only the chosen one gets a new
    // updatedAt.
    for (HomeDashboardImage& image : state.images) image.isActive = image.sha256 == sha256;
    chosen->updatedAt = stamp;
    const QString displayName = chosen->displayName;
    state.updatedAt = stamp;
    auto saved = saveState(state);
    if (saved.isSuccess())
        recordUsage([&](UsageStatsService& usage) { usage.recordHomeImageActivated(sha256, displayName); });
    return saved;
}

// Removes the entry from the document only; the blob in the attachment store is not touched here.
Result<HomeDashboardState, HomeDashboardError> HomeDashboardService::deleteImage(const QString& sha256) {
    HomeDashboardState state = loadCurrentState();
    const auto found = findById(state.images, &HomeDashboardImage::sha256, sha256);
    if (found == state.images.end()) return Failure(HomeDashboardError::notFound);
    const HomeDashboardImage removed = *found;
    std::erase_if(state.images, [&](const HomeDashboardImage& image) { return image.sha256 == sha256; });
    const Timestamp stamp = now();
    // Keeps one image active while there are any. Deleting the active B from A, B, C makes A
    // active; deleting an inactive image leaves the active one alone. The test for an empty list
    // guards front().
    if (!state.images.empty() && !state.activeImage()) {
        state.images.front().isActive = true;
        state.images.front().updatedAt = stamp;
    }
    state.updatedAt = stamp;
    auto saved = saveState(state);
    if (saved.isSuccess())
        recordUsage([&](UsageStatsService& usage) { usage.recordHomeImageDeleted(sha256, removed.displayName); });
    return saved;
}

HomeDashboardState HomeDashboardService::loadCurrentState() const {
    auto stored = parts_.repository.get();
    return stored.isSuccess() ? std::move(stored.value()) : HomeDashboardState::empty(now());
}

// Stores first and queues second, because the entry's content is read back from the repository.
// The caller gets the document as the repository returned it, also when queueing failed.
Result<HomeDashboardState, HomeDashboardError> HomeDashboardService::saveState(const HomeDashboardState& state) {
    auto saved = parts_.repository.save(state);
    if (saved.isFailure()) return Failure(homeDashboardErrorOf(saved.error()));
    const HomeDashboardState& document = saved.value();
    // The payload, which carries every image's bytes, is taken when the outbox is read.
    const auto queued = parts_.outbox.enqueueUpsertOfStored(kSingletonId, kHomeDashboardDocumentKind);
    // The document stands: the next change queues it again.
    if (queued.isFailure())
        log(QStringLiteral("saveState follow-up failed step=outbox"), kHomeDashboardServiceLog, LogLevel::warning,
            toText(queued.error()));
    return Success(document);
}

// Supplies the content for the entry queued by saveState, from the document as it stands at the
// time of the call, so it includes changes made after queueing. A failed read gives none, like a
// foreign kind or id.
std::optional<Json> HomeDashboardService::storedPayload(const QString& entityKind, const QString& entityId) const {
    if (entityKind != kHomeDashboardDocumentKind || entityId != kSingletonId) return std::nullopt;
    const auto stored = parts_.repository.get();
    if (stored.isFailure()) return std::nullopt;
    return homeDashboardSyncPayload(stored.value(), homeDashboardImageBlobsPayload(stored.value(), parts_.attachments));
}

// Runs after the change is stored, so whatever the usage service throws is logged and stopped
// here; otherwise a stored change would look failed to the caller.
template <class Record>
void HomeDashboardService::recordUsage(Record record) {
    if (!parts_.usage) return;
    try {
        record(*parts_.usage);
    } catch (const std::exception& error) {
        log(QStringLiteral("recordUsage failed"), kHomeDashboardServiceLog, LogLevel::warning,
            QString::fromUtf8(error.what()));
    } catch (...) {
        log(QStringLiteral("recordUsage failed"), kHomeDashboardServiceLog, LogLevel::warning);
    }
}

// Images stored before images travelled with the document never reached the outbox with their
// bytes; the first watch of each signed-in user queues them once. It waits for every image's
// blob to be readable (a blob still arriving), so a marker is set only once all of them went.
void HomeDashboardService::enqueueLegacyImageSyncBackfillIfNeeded() {
    // Without settings the marker could not be kept, and every watch would queue the images again.
    if (!parts_.settings) return;
    const std::optional<QString> userId = parts_.session.currentUserId();
    if (!userId || userId->isEmpty()) return;
    const QString markerKey = kImageSyncBackfillKeyPrefix + *userId;
    const auto marker = parts_.settings->read(markerKey);
    // A marker that cannot be read ends the attempt as well; the next watch tries again.
    if (marker.isFailure() || marker.value().flag() == true) return;
    const auto stored = parts_.repository.get();
    if (stored.isFailure()) return;
    const HomeDashboardState& state = stored.value();
    if (!state.images.empty()) {
        // Distinct hashes are counted, since entries may share a blob. Three images with two
        // hashes need two blobs; with only one readable, the call returns without a marker.
        QSet<QString> hashes;
        for (const HomeDashboardImage& image : state.images) hashes.insert(image.sha256);
        Json imageBlobs = homeDashboardImageBlobsPayload(state, parts_.attachments);
        if (imageBlobs.size() < static_cast<std::size_t>(hashes.size())) return;
        // Unlike in saveState, the payload with the image bytes is built and handed over now.
        const auto queued = parts_.outbox.enqueueUpsert(kSingletonId, kHomeDashboardDocumentKind,
                                                        homeDashboardSyncPayload(state, std::move(imageBlobs)));
        if (queued.isFailure()) {
            log(QStringLiteral("imageSyncBackfill failed step=outbox"), kHomeDashboardServiceLog, LogLevel::warning,
                toText(queued.error()));
            return;
        }
    }
    // Written last, so that a failed queueing is tried again on the next watch. A dashboard
    // without images gets its marker at once, having nothing to send.
    const auto marked = parts_.settings->write(markerKey, SettingValue::ofFlag(true));
    if (marked.isFailure())
        log(QStringLiteral("imageSyncBackfill failed step=marker"), kHomeDashboardServiceLog, LogLevel::warning,
            toText(marked.error()));
}

}  // namespace sk
