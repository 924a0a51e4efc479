#pragma once

#include "application/account/quennet_account_website.h"
#include "core/time/timestamp.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace sk {

class DesktopSeam;

// The day an account whose deletion was asked at `requestedAt` is deleted for good: 30 days
// (2,592,000 s) later.
Timestamp accountScheduledPurgeTime(const Timestamp& requestedAt);

// "Account Pending Deletion": tells the teacher when the account goes for good and offers to
// restore it on the account website. It cannot be left with Escape, the window's close button or
// a press outside; both of its buttons close it, and both answer false, so the caller signs the
// teacher out. "Restore Account" opens the website's login page with the return path to the
// profile page; when the browser does not open, that is only logged and the dialog stays open
// with its buttons enabled again.
class AccountPendingDeletionDialog final : public QDialog {
    Q_OBJECT
public:
    // `openWebsite` is called from "Restore Account" while the dialog lives.
    AccountPendingDeletionDialog(const Timestamp& requestedAt, QuennetAccountWebsiteOpener openWebsite,
                                 QWidget* parent = nullptr);

    // The dialog's answer: false when it closed, and false while open.
    bool answer() const { return false; }
    bool restoring() const { return restoring_; }

    QLabel* message() const { return message_; }
    QPushButton* proceedButton() const { return proceed_; }
    QPushButton* restoreButton() const { return restore_; }

    // Closes only through its buttons.
    void reject() override {}

protected:
    void changeEvent(QEvent* event) override;

private:
    void restore();
    void setRestoring(bool restoring);
    void retranslate();

    Timestamp requestedAt_;
    QuennetAccountWebsiteOpener openWebsite_;
    bool restoring_ = false;
    QLabel* title_;
    QLabel* message_;
    QPushButton* proceed_;
    QPushButton* restore_;
};

// Shows the dialog over `parent` through the desktop's modal run and answers its answer (false).
bool showAccountPendingDeletionDialog(QWidget* parent, const Timestamp& requestedAt, DesktopSeam& desktop,
                                      const QuennetAccountWebsiteOpener& openWebsite);

}  // namespace sk
