/*
 * Applies a profile photo choice step by step: find the app photo's hash, find the hash to show,
 * save the document naming both, then clean up old pictures and queue the change for sync. The
 * state goes to loading first and ends at the new document or back at the previous photo. The
 * helpers report failure by throwing, and the hashes they stored are collected so that the entry
 * point can take them back. The notifier may be destroyed during a wait, so the steps use a copy
 * of the parts and reach the notifier only through a guarded pointer.
 */
#include "state/account/account_profile_photo_notifier.h"

#include "application/account/capped_download.h"
#include "application/connections/http_client.h"
#include "application/profile/app_profile_state.h"
#include "application/settings/settings_document_sync.h"
#include "core/logging/log.h"

#include <QPointer>

#include <exception>
#include <memory>

namespace sk {
namespace {

const QString kAccountProfilePhotoLog = QStringLiteral("AccountProfilePhotoNotifier");
const QString kAccountProfilePhotoKind = QStringLiteral("account_profile_photo");

using PhotoState = AsyncValue<std::optional<AccountProfilePhoto>>;

// Does not return, so code after a check that ends here can rely on the checked value.
[[noreturn]] void refuse(const QString& message) { throw AccountProfilePhotoActionException(message); }

}  // namespace

AccountProfilePhotoNotifier::AccountProfilePhotoNotifier(PhotoState current, AccountProfilePhotoParts parts)
    : parts_(parts), state_(std::move(current)) {}

// The request is taken by value and lives in this coroutine's frame, which keeps the references
// given to the helper coroutines valid across their waits.
QCoro::Task<void> AccountProfilePhotoNotifier::applySelection(AccountProfilePhotoSaveRequest request) {
    const QPointer<AccountProfilePhotoNotifier> self(this);
    const AccountProfilePhotoParts parts = parts_;
    // Must come before the state turns to loading, because readCurrentPhoto prefers the value held
    // in the state.
    const std::optional<AccountProfilePhoto> previous = readCurrentPhoto();
    setState(PhotoState::loading());
    const QStringList previousHashes = previous ? previous->referencedBlobSha256s() : QStringList();
    QStringList stored;

    std::optional<AccountProfilePhoto> next;
    std::exception_ptr failure;
    try {
        // The app photo comes first: choosing the custom source needs its hash, which may be one
        // stored just now.
        const std::optional<QString> customImageSha256 =
            co_await resolveCustomImageSha256(parts, request, previous, stored);
        const SelectedImage selected = co_await resolveSelectedImage(parts, request, customImageSha256, stored);
        const Timestamp now = parts.clock.now().toUtc();
        // The creation time is carried over from the previous photo. With a photo created at 9:00
        // and a new choice at 10:00, the document says created 9:00 and updated 10:00; a first
        // photo gets the same time twice.
        next = AccountProfilePhoto{customImageSha256, selected.imageSha256, selected.source,
                                   previous ? previous->createdAt.toUtc() : now, now};
        if (parts.photos.update(*next).isFailure()) refuse(AccountProfilePhotoActionException::kNotSaved);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The previous photo stays in force, so its pictures must survive even when this call
        // stored the same content again under the same hash. If the previous photo names A and
        // this call stored A and B, only B is offered for deletion. The result is ignored so that
        // the first failure is the one thrown.
        for (const QString& sha256 : stored)
            if (!previousHashes.contains(sha256)) (void)parts.profile.deleteBlobIfUnreferenced(sha256);
        if (self) self->setState(PhotoState::data(previous));
        std::rethrow_exception(failure);
    }

    // The document is stored and names its pictures: what follows cannot undo the choice.
    cleanupRemovedBlobs(parts.profile, previousHashes, next->referencedBlobSha256s());
    // The queued change carries the document's own update time, so both agree.
    enqueueSettingsDocumentStamped(parts.outbox, next->updatedAt, kSettingsDocumentEntityId, kAccountProfilePhotoKind,
                                   Json{{"value", accountProfilePhotoToJson(*next)}}, kAccountProfilePhotoLog);
    if (self) self->setState(PhotoState::data(next));
}

std::optional<AccountProfilePhoto> AccountProfilePhotoNotifier::readCurrentPhoto() const {
    // A state that holds data but no photo also falls through to the repository. A failed read
    // counts as no photo: the creation time then starts anew and no old picture is cleaned up.
    if (state_.hasData() && state_.data()) return state_.data();
    auto stored = parts_.photos.get();
    return stored.isSuccess() ? stored.value() : std::nullopt;
}

QCoro::Task<std::optional<QString>> AccountProfilePhotoNotifier::resolveCustomImageSha256(
    AccountProfilePhotoParts parts, const AccountProfilePhotoSaveRequest& request,
    const std::optional<AccountProfilePhoto>& current, QStringList& stored) {
    // New bytes win over the wish to remove the app photo, and empty bytes count as none. Without
    // new bytes the current hash is dropped or kept.
    if (request.customImageBytes && !request.customImageBytes->isEmpty()) {
        const QString sha256 = co_await storeProcessedImage(parts, *request.customImageBytes, request.customImageProfile,
                                                            AccountProfilePhotoActionException::kNotPrepared);
        stored << sha256;
        co_return sha256;
    }
    if (request.removeCustomImage || !current) co_return std::nullopt;
    co_return current->customImageSha256;
}

QCoro::Task<AccountProfilePhotoNotifier::SelectedImage> AccountProfilePhotoNotifier::resolveSelectedImage(
    AccountProfilePhotoParts parts, const AccountProfilePhotoSaveRequest& request,
    const std::optional<QString>& customImageSha256, QStringList& stored) {
    // Clearing wins over the selected source. It affects only the picture shown: the app photo's
    // hash resolved before still goes into the document and can be selected later.
    if (request.clearSelection || request.selectedSource == AccountProfilePhotoSource::none)
        co_return SelectedImage{std::nullopt, AccountProfilePhotoSource::none};
    if (request.selectedSource == AccountProfilePhotoSource::custom) {
        if (!customImageSha256 || customImageSha256->isEmpty()) refuse(AccountProfilePhotoActionException::kNoAppPhoto);
        co_return SelectedImage{customImageSha256, AccountProfilePhotoSource::custom};
    }
    const QString address = request.onlinePhotoUrl.value_or(QString()).trimmed();
    if (address.isEmpty()) refuse(AccountProfilePhotoActionException::kNoOnlinePhoto);
    QByteArray bytes = co_await fetchOnlinePhotoBytes(parts.timers, address);
    const QString sha256 = co_await storeProcessedImage(parts, std::move(bytes), AttachmentImageProfile::standard,
                                                        AccountProfilePhotoActionException::kNotAnImage);
    stored << sha256;
    co_return SelectedImage{sha256, AccountProfilePhotoSource::online};
}

QCoro::Task<QString> AccountProfilePhotoNotifier::storeProcessedImage(AccountProfilePhotoParts parts, QByteArray bytes,
                                                                      AttachmentImageProfile profile,
                                                                      QString notAnImage) {
    const auto prepared = co_await parts.processing.prepareImage(std::move(bytes), profile);
    // Only bytes that are no image get the caller's sentence; other preparation failures share a
    // general one.
    if (prepared.isFailure())
        refuse(prepared.error() == AttachmentProcessingError::invalidImage ? notAnImage
                                                                           : AccountProfilePhotoActionException::kNotPrepared);
    const auto blob =
        parts.attachments.storeBlob(prepared.value().bytes, prepared.value().mimeType, prepared.value().thumbnailBytes);
    if (blob.isFailure()) refuse(AccountProfilePhotoActionException::kNotStored);
    co_return blob.value().sha256;
}

QCoro::Task<QByteArray> AccountProfilePhotoNotifier::fetchOnlinePhotoBytes(TimerSource& timers, QString address) {
    const QUrl url(address, QUrl::StrictMode);
    // A relative address such as "photos/me.png" can be a valid QUrl, so the scheme and the
    // authority are checked as well.
    if (!url.isValid() || url.scheme().isEmpty() || url.authority().isEmpty())
        refuse(AccountProfilePhotoActionException::kInvalidUrl);
    HttpClient http;
    const CappedDownload download = co_await downloadCapped(http, url, timers, kDownloadTimeLimit, kMaxOnlinePhotoBytes);
    if (download.ending == CappedDownload::Ending::timedOut) refuse(AccountProfilePhotoActionException::kTimedOut);
    // Only 200 to 299 counts as success. A 204 passes here and, having no body, is refused below
    // as empty.
    if (download.ending != CappedDownload::Ending::answered || download.status < 200 || download.status > 299) {
        log(QStringLiteral("fetchOnlinePhotoBytes failed status=") + QString::number(download.status),
            kAccountProfilePhotoLog, LogLevel::warning);
        refuse(AccountProfilePhotoActionException::kDownloadFailed);
    }
    // A missing content type is let through, and the image preparation then decides. " Image/PNG"
    // passes after trimming and lowering, while "text/html" is refused.
    if (!download.contentType.isEmpty() && !download.contentType.trimmed().toLower().startsWith("image/"))
        refuse(AccountProfilePhotoActionException::kNotAnImage);
    if (download.body.isEmpty()) refuse(AccountProfilePhotoActionException::kEmpty);
    co_return download.body;
}

void AccountProfilePhotoNotifier::cleanupRemovedBlobs(AppProfileService& profile, const QStringList& previous,
                                                      const QStringList& next) {
    for (const QString& sha256 : previous) {
        // With A and B named before and B and C now, only A is offered for deletion.
        if (next.contains(sha256)) continue;
        const auto deleted = profile.deleteBlobIfUnreferenced(sha256);
        if (deleted.isFailure() && deleted.error() == AttachmentError::storageError)
            log("cleanupRemovedBlobs failed sha256=" + sha256, kAccountProfilePhotoLog, LogLevel::warning,
                toText(deleted.error()));
    }
}

void AccountProfilePhotoNotifier::setState(PhotoState next) {
    // An equal state is not announced, so listeners hear real changes only.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
