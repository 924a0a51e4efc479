#pragma once

#include "features/account/photo/account_profile_photo_edit_controller.h"
#include "state/notifications/app_notification_service.h"
#include "ui/dialogs/artwork_crop_dialog.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace sk {

class AccountProfileAvatar;
class DesktopSeam;
class MediaProcessingLoadingIndicator;
class RemoteImageSource;
class StoredPictureSource;

// What the profile picture dialog works with; everything must outlive the dialog.
struct AccountProfilePhotoDialogSeams {
    DesktopSeam& desktop;  // the picture file is picked here
    ArtworkCrop crop;
    AttachmentProcessingTracker& tracker;
    AppNotificationService notifications;  // the warning when a close is refused
    StoredPictureSource& storedPictures;
    RemoteImageSource& remoteImages;
};

// "Profile picture": the preview, "Add Image" (a picture file cropped square), "Remove app
// picture", and for a signed-in account which picture to keep: none, the app picture or the
// account's online picture. Save closes with the request, Cancel or Escape without one; while a
// pick or picture work of its scope runs, nothing closes it and the media processing warning is
// shown instead. It stores nothing itself.
class AccountProfilePhotoEditDialog final : public QDialog {
    Q_OBJECT
public:
    AccountProfilePhotoEditDialog(AuthAccount account, std::optional<AccountProfilePhoto> stored,
                                  AccountProfilePhotoDialogSeams seams, QWidget* parent = nullptr);

    // Runs the dialog through the desktop: the request when the teacher saved, none otherwise.
    static std::optional<AccountProfilePhotoSaveRequest> ask(const AuthAccount& account,
                                                             const std::optional<AccountProfilePhoto>& stored,
                                                             const AccountProfilePhotoDialogSeams& seams,
                                                             QWidget* parent);

    const std::optional<AccountProfilePhotoSaveRequest>& result() const { return result_; }
    AccountProfilePhotoEditController& controller() { return controller_; }
    AccountProfileAvatar* preview() const { return preview_; }
    QLabel* explanation() const { return explanation_; }
    QPushButton* addImageButton() const { return addImage_; }
    QPushButton* removeImageButton() const { return removeImage_; }
    // None for a signed-out teacher.
    QWidget* sourceOptions() const { return sources_; }
    QRadioButton* sourceButton(AccountProfilePhotoSource source) const;
    QLabel* sourceSubtitle(AccountProfilePhotoSource source) const;
    QLabel* errorText() const { return error_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pick();
    void save();
    void showState();
    QWidget* buildSourceOptions();

    AccountProfilePhotoEditController controller_;
    AccountProfilePhotoDialogSeams seams_;
    std::optional<AccountProfilePhotoSaveRequest> result_;
    AccountProfileAvatar* preview_;
    QLabel* explanation_;
    QPushButton* addImage_;
    MediaProcessingLoadingIndicator* processing_;
    QPushButton* removeImage_;
    QWidget* sources_ = nullptr;
    QRadioButton* none_ = nullptr;
    QRadioButton* custom_ = nullptr;
    QRadioButton* online_ = nullptr;
    QLabel* customSubtitle_ = nullptr;
    QLabel* onlineSubtitle_ = nullptr;
    AccountProfileAvatar* customThumb_ = nullptr;
    AccountProfileAvatar* onlineThumb_ = nullptr;
    QLabel* error_;
    QPushButton* cancel_;
    QPushButton* save_;
};

}  // namespace sk
