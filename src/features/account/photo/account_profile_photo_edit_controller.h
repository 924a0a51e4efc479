#pragma once

#include "application/account/auth_account.h"
#include "domain/entities/app_state/account_profile_photo.h"
#include "state/account/account_profile_photo_notifier.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace sk {

class AttachmentProcessingTracker;

// The choices of one profile picture dialog, kept only while it is open: a newly picked and
// cropped app picture, whether the stored app picture is to go, and which picture source is
// chosen. Every reading of the source is normalised against what is available, so a source that
// goes away falls back at once. Nothing is stored: save() gives the request to apply. Main thread
// only; the tracker must outlive the controller.
class AccountProfilePhotoEditController final : public QObject {
    Q_OBJECT
public:
    // The largest picture file read for a pick.
    static constexpr std::int64_t kMaxPickedFileBytes = 50LL * 1024 * 1024;
    static constexpr int kMaxCropEdge = 1024;

    struct State {
        std::optional<QByteArray> pickedBytes;
        bool removed = false;
        bool picking = false;
        bool pickFailed = false;  // "Failed to pick image. Please try again."
        AccountProfilePhotoSource wantedSource = AccountProfilePhotoSource::none;

        bool operator==(const State&) const = default;
    };

    // Asks for one picture file: its path, or none when cancelled.
    using PickFile = std::function<std::optional<QString>()>;
    // Crops the picture to a square of at most 1,024 pixels a side; the PNG bytes, or none when
    // cancelled.
    using CropSquare = std::function<std::optional<QByteArray>(const QByteArray& picture)>;

    AccountProfilePhotoEditController(AuthAccount account, std::optional<AccountProfilePhoto> stored,
                                      AttachmentProcessingTracker& tracker);

    const State& state() const { return state_; }
    const AuthAccount& account() const { return account_; }
    const std::optional<AccountProfilePhoto>& stored() const { return stored_; }

    bool signedIn() const { return account_.isSignedIn(); }
    bool hasOnlinePhoto() const { return account_.hasOnlineProfilePhoto(); }
    bool hasExistingCustomImage() const;
    bool hasCustomImage() const;
    AccountProfilePhotoSource normalizeSelectedSource(AccountProfilePhotoSource wanted) const;
    AccountProfilePhotoSource selectedSource() const { return normalizeSelectedSource(state_.wantedSource); }
    // "account-profile-photo:" and the user id, or "current" without one.
    QString processingScope() const;
    // Picking, or picture work of the dialog's scope still running anywhere.
    bool busy() const;

    // Asks for a file and its crop as work of the dialog's scope. A cancelled pick or crop changes
    // nothing; a file over 50 MB (checked before it is read), an empty or unreadable one sets
    // pickFailed; a crop becomes the picked picture, takes back a removal and selects `custom`.
    // Does nothing while a pick runs.
    void pick(const PickFile& pickFile, const CropSquare& crop);
    void removeCustomImage();
    void select(AccountProfilePhotoSource source);
    // The request to apply; none while a pick runs.
    std::optional<AccountProfilePhotoSaveRequest> save() const;

signals:
    void changed();

private:
    void setState(State next);

    AuthAccount account_;
    std::optional<AccountProfilePhoto> stored_;
    AttachmentProcessingTracker& tracker_;
    State state_;
};

}  // namespace sk
