/*
 * Holds the unsaved edits of a profile picture dialog and turns them into one save request. Each
 * edit copies the state, changes the copy and hands it to setState, which signals only a real
 * difference. The wanted source is stored as asked and checked against the available pictures when
 * it is read, so removing a picture needs no clean-up elsewhere. A pick also registers with the
 * shared tracker, whose changes are passed on as this object's own signal because busy() depends
 * on them.
 */
#include "features/account/photo/account_profile_photo_edit_controller.h"

#include "state/attachments/attachment_processing_tracker.h"

#include <QFile>
#include <QFileInfo>

namespace sk {
namespace {

// The picked file's bytes: none when it is over the limit, cannot be read or is empty.
std::optional<QByteArray> readPickedProfilePhotoFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > AccountProfilePhotoEditController::kMaxPickedFileBytes) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Asks for one byte more than the limit, so a file that grew after the size check is still
    // noticed: 52,428,801 bytes read means too large.
    QByteArray bytes = file.read(AccountProfilePhotoEditController::kMaxPickedFileBytes + 1);
    if (bytes.isEmpty() || bytes.size() > AccountProfilePhotoEditController::kMaxPickedFileBytes) return std::nullopt;
    return bytes;
}

}  // namespace

AccountProfilePhotoEditController::AccountProfilePhotoEditController(AuthAccount account,
                                                                     std::optional<AccountProfilePhoto> stored,
                                                                     AttachmentProcessingTracker& tracker)
    : account_(std::move(account)), stored_(std::move(stored)), tracker_(tracker) {
    // Runs after the account and the stored photo are set, as normalising reads both. A stored
    // choice whose picture is gone thus starts on one that exists, or on none.
    state_.wantedSource = normalizeSelectedSource(stored_ ? stored_->source : AccountProfilePhotoSource::none);
    connect(&tracker_, &ProviderState::changed, this, &AccountProfilePhotoEditController::changed);
}

bool AccountProfilePhotoEditController::hasExistingCustomImage() const {
    // A stored picture counts only with a non-empty hash.
    return stored_ && stored_->customImageSha256 && !stored_->customImageSha256->isEmpty();
}

// The order matters: a new pick wins over everything, and a removal hides the stored picture
// without touching stored_.
bool AccountProfilePhotoEditController::hasCustomImage() const {
    if (state_.pickedBytes) return true;
    if (state_.removed) return false;
    return hasExistingCustomImage();
}

// Custom and online stand in for each other, and none is the last resort. With custom wanted, the
// picture removed and an online photo present, the result is online. A wish for none is kept as it
// is.
AccountProfilePhotoSource AccountProfilePhotoEditController::normalizeSelectedSource(
    AccountProfilePhotoSource wanted) const {
    if (wanted == AccountProfilePhotoSource::custom && !hasCustomImage())
        return hasOnlinePhoto() ? AccountProfilePhotoSource::online : AccountProfilePhotoSource::none;
    if (wanted == AccountProfilePhotoSource::online && !hasOnlinePhoto())
        return hasCustomImage() ? AccountProfilePhotoSource::custom : AccountProfilePhotoSource::none;
    return wanted;
}

QString AccountProfilePhotoEditController::processingScope() const {
    return AttachmentProcessingScope::accountProfilePhoto(account_.isSignedIn() ? account_.userId : std::nullopt);
}

bool AccountProfilePhotoEditController::busy() const {
    // The tracker part also covers work begun by others under the same scope, not just this
    // object's pick.
    return state_.picking || tracker_.state().hasPendingForAnyScope({processingScope()});
}

void AccountProfilePhotoEditController::pick(const PickFile& pickFile, const CropSquare& crop) {
    // Stops a second pick from starting while the callbacks of the first are still running.
    if (state_.picking) return;
    State picking = state_;
    picking.picking = true;
    picking.pickFailed = false;
    setState(std::move(picking));
    const QString scope = processingScope();
    const QString task = tracker_.begin(scope, scope);
    // Copied after the picking state was set, so pickFailed is already cleared; a cancelled file
    // choice or crop then ends with just picking turned off.
    State next = state_;
    next.picking = false;
    try {
        if (const std::optional<QString> path = pickFile()) {
            const std::optional<QByteArray> bytes = readPickedProfilePhotoFile(*path);
            if (!bytes) {
                next.pickFailed = true;
            } else if (const std::optional<QByteArray> cropped = crop(*bytes); cropped && !cropped->isEmpty()) {
                next.pickedBytes = *cropped;
                next.removed = false;
                // The picked bytes, the cleared removal and the source change together in one
                // setState, so listeners see no half-made pick.
                next.wantedSource = AccountProfilePhotoSource::custom;
            }
        }
    } catch (const std::exception&) {
        next.pickFailed = true;
    }
    // The tracker's work ends while picking is still set, so busy() stays true until the result is
    // in place.
    tracker_.end(task);
    setState(std::move(next));
}

// Drops a fresh pick as well as marking the stored picture for removal; the earlier pick does not
// come back.
void AccountProfilePhotoEditController::removeCustomImage() {
    State next = state_;
    next.pickedBytes.reset();
    next.removed = true;
    next.wantedSource = hasOnlinePhoto() ? AccountProfilePhotoSource::online : AccountProfilePhotoSource::none;
    next.pickFailed = false;
    setState(std::move(next));
}

// Stores the source even if it is unavailable now; selectedSource() makes up for that on reading.
void AccountProfilePhotoEditController::select(AccountProfilePhotoSource source) {
    State next = state_;
    next.wantedSource = source;
    next.pickFailed = false;
    setState(std::move(next));
}

std::optional<AccountProfilePhotoSaveRequest> AccountProfilePhotoEditController::save() const {
    if (state_.picking) return std::nullopt;
    // Uses the normalised source, so the request does not name a picture that is missing. The
    // picked bytes go along even when another source is selected.
    const AccountProfilePhotoSource source = selectedSource();
    return AccountProfilePhotoSaveRequest{
        .selectedSource = source,
        .onlinePhotoUrl = account_.onlineProfilePhotoUrl,
        .customImageBytes = state_.pickedBytes,
        .customImageProfile = AttachmentImageProfile::standard,
        .removeCustomImage = state_.removed,
        .clearSelection = source == AccountProfilePhotoSource::none,
    };
}

void AccountProfilePhotoEditController::setState(State next) {
    // An equal state ends here without a signal, which spares listeners needless updates, for
    // example when the same source is selected twice.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
