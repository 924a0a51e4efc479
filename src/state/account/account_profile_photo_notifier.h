#pragma once

#include "application/attachments/attachment_service.h"
#include "application/images/attachment_processing_service.h"
#include "application/profile/app_profile_service.h"
#include "application/sync/online_sync_outbox_service.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"
#include "data/repositories/account_profile_photo_repository.h"
#include "state/providers/kit/async_value.h"
#include "state/providers/kit/provider_state.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace sk {

// A new profile photo choice, as the photo editor (or the sign-in gate) makes it.
struct AccountProfilePhotoSaveRequest {
    AccountProfilePhotoSource selectedSource = AccountProfilePhotoSource::none;
    std::optional<QString> onlinePhotoUrl;     // the signed-in account's online photo
    std::optional<QByteArray> customImageBytes;  // a newly picked app photo
    AttachmentImageProfile customImageProfile = AttachmentImageProfile::standard;
    bool removeCustomImage = false;  // forget the current app photo
    bool clearSelection = false;     // show no photo
};

// Why a photo choice could not be applied: one sentence for the teacher.
class AccountProfilePhotoActionException : public std::runtime_error {
public:
    static inline const QString kNoAppPhoto = QStringLiteral("Add an app photo before selecting it.");
    static inline const QString kNoOnlinePhoto =
        QStringLiteral("No online profile photo is available for this account.");
    static inline const QString kInvalidUrl = QStringLiteral("The online profile photo URL is invalid.");
    static inline const QString kTimedOut = QStringLiteral("Timed out while downloading the online profile photo.");
    static inline const QString kDownloadFailed = QStringLiteral("Unable to download the online profile photo.");
    static inline const QString kNotAnImage = QStringLiteral("The online profile photo is not a valid image.");
    static inline const QString kEmpty = QStringLiteral("The online profile photo is empty.");
    static inline const QString kNotPrepared = QStringLiteral("Unable to prepare the profile photo image.");
    static inline const QString kNotStored = QStringLiteral("Unable to store the profile photo image.");
    static inline const QString kNotSaved = QStringLiteral("Unable to save the account profile picture.");

    explicit AccountProfilePhotoActionException(QString message)
        : std::runtime_error(message.toStdString()), message_(std::move(message)) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// What the notifier works over; everything must outlive the notifier. The outbox may be the shared
// one: a queue keeps no state of its own.
struct AccountProfilePhotoParts {
    AccountProfilePhotoRepository& photos;
    AttachmentService& attachments;
    const AttachmentProcessingService& processing;
    AppProfileService& profile;
    OnlineSyncOutboxService& outbox;
    TimerSource& timers;
    const Clock& clock;
};

// Holds the teacher's profile photo choice for the account screens: made with the followed value
// of the stored photo, then what each applied choice published. Main thread only.
class AccountProfilePhotoNotifier final : public ProviderState {
public:
    // The online photo's download: its time and the most it may weigh.
    static constexpr std::chrono::milliseconds kDownloadTimeLimit{20'000};
    static constexpr std::int64_t kMaxOnlinePhotoBytes = 10 * 1024 * 1024;

    AccountProfilePhotoNotifier(AsyncValue<std::optional<AccountProfilePhoto>> current, AccountProfilePhotoParts parts);

    const AsyncValue<std::optional<AccountProfilePhoto>>& state() const { return state_; }

    // Stores the choice as the one photo document (a `none` choice too, so the sign-in gate does
    // not copy the online photo again), after storing the pictures it brings (a new app photo, the
    // online photo downloaded afresh), and publishes it. Before the document is stored, a failure
    // publishes the previous photo again, deletes the pictures this call stored when nothing else
    // uses them, and throws AccountProfilePhotoActionException. Once it is stored the choice has
    // succeeded: the clean-up of the pictures only the previous photo named and the queue for
    // online sync ("account_profile_photo") log their failures. A notifier made again meanwhile is
    // left alone; the stream brings it what was stored.
    QCoro::Task<void> applySelection(AccountProfilePhotoSaveRequest request);

private:
    std::optional<AccountProfilePhoto> readCurrentPhoto() const;
    void setState(AsyncValue<std::optional<AccountProfilePhoto>> next);

    // The steps run on the parts the call began with, so that they outlive this notifier. Each
    // hash they store is added to `stored`.
    static QCoro::Task<std::optional<QString>> resolveCustomImageSha256(AccountProfilePhotoParts parts,
                                                                        const AccountProfilePhotoSaveRequest& request,
                                                                        const std::optional<AccountProfilePhoto>& current,
                                                                        QStringList& stored);
    struct SelectedImage {
        std::optional<QString> imageSha256;
        AccountProfilePhotoSource source = AccountProfilePhotoSource::none;
    };
    static QCoro::Task<SelectedImage> resolveSelectedImage(AccountProfilePhotoParts parts,
                                                           const AccountProfilePhotoSaveRequest& request,
                                                           const std::optional<QString>& customImageSha256,
                                                           QStringList& stored);
    // Prepares and stores the picture and answers its hash. `notAnImage` is the sentence for bytes
    // that are no picture.
    static QCoro::Task<QString> storeProcessedImage(AccountProfilePhotoParts parts, QByteArray bytes,
                                                    AttachmentImageProfile profile, QString notAnImage);
    static QCoro::Task<QByteArray> fetchOnlinePhotoBytes(TimerSource& timers, QString address);
    // Deletes, when nothing else names them, the hashes of `previous` that `next` does not name.
    static void cleanupRemovedBlobs(AppProfileService& profile, const QStringList& previous, const QStringList& next);

    AccountProfilePhotoParts parts_;
    AsyncValue<std::optional<AccountProfilePhoto>> state_;
};

}  // namespace sk
