#pragma once

#include "state/account/account_general_controller.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

namespace sk {

class AccountChoiceTile;

// "Sign Out Options": wipe the data on this device and sign out, or keep it and sign out. A tile
// closes the dialog with its choice; Cancel or Escape with none. At most 480 wide.
class SignOutOptionsDialog final : public QDialog {
    Q_OBJECT
public:
    explicit SignOutOptionsDialog(QWidget* parent = nullptr);

    std::optional<SignOutDataChoice> choice() const { return choice_; }
    AccountChoiceTile* wipeTile() const { return wipe_; }
    AccountChoiceTile* keepTile() const { return keep_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void choose(SignOutDataChoice choice);
    void retranslate();

    std::optional<SignOutDataChoice> choice_;
    QLabel* title_;
    QLabel* text_;
    AccountChoiceTile* wipe_;
    AccountChoiceTile* keep_;
    QPushButton* cancel_;
};

}  // namespace sk
