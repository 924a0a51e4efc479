#pragma once

#include "features/account/login_data_collision_tiles.h"
#include "state/account/login_data_collision_controller.h"
#include "state/notifications/app_notification_service.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;

namespace sk {

class DesktopSeam;

// "Existing Local Data Detected": what a teacher who signs in on a device with data decides before
// the session goes on. Three choice tiles (save a backup first, sync to the account, wipe the
// device), disabled while a choice runs, with a spinner and the running choice's title under
// them. It closes only when a choice succeeded: Escape, the window's close button and presses
// outside it do nothing. Each outcome is told through the opener's notifications. The content is
// at most 480 wide. The controller must outlive the dialog.
class LoginDataCollisionDialog final : public QDialog {
    Q_OBJECT
public:
    LoginDataCollisionDialog(LoginDataCollisionController& controller, AppNotificationService notifications,
                             QWidget* parent = nullptr, const AnimationSeams& seams = AnimationSeams::system());

    // The choice it closed with; none while open.
    std::optional<LoginDataCollisionChoice> choice() const { return controller_.state().finishedWith; }
    LoginDataCollisionChoiceTile* tile(LoginDataCollisionChoice choice) const;
    // Whether the spinner row shows, and its label.
    bool showsBusyRow() const;
    QString busyLabel() const;

    void reject() override;
    // As high as its content at its one width.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showState();
    void retranslate();
    void applyColours();

    LoginDataCollisionController& controller_;
    AppNotificationService notifications_;
    QLabel* title_;
    QLabel* introduction_;
    std::array<LoginDataCollisionChoiceTile*, 3> tiles_{};
    QWidget* busyRow_;
    CollisionBusySpinner* spinner_;
    QLabel* busyLabel_;
};

// The controller's parts with the wipe's confirmation asked over `parent` through the desktop
// seam: "Wipe all local data?", with the line that changes not yet sent will be lost when the
// outbox holds some.
LoginDataCollisionParts withWipeConfirmation(LoginDataCollisionParts parts, DesktopSeam& desktop, QWidget* parent);

// Opens the dialog over `parent` through the desktop seam and returns when it has closed, with
// the choice that succeeded.
std::optional<LoginDataCollisionChoice> showLoginDataCollisionDialog(QWidget* parent, DesktopSeam& desktop,
                                                                     LoginDataCollisionParts parts,
                                                                     AppNotificationService notifications);

}  // namespace sk
