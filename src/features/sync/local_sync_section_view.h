#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace sk {

class Clock;
class FrameTicker;
class LocalSyncHostCard;
class LocalSyncReceiveCard;
class LocalSyncReviewCard;
class LocalSyncScreenController;
class SyncAccessCard;
class SyncLoadingRow;

// What the Local Sync section is made with; the clock must outlive it.
struct LocalSyncSectionViewSeams {
    std::unique_ptr<LocalSyncScreenController> controller;
    const Clock& clock;
    // A frame ticker for each countdown; none: timer frames.
    std::function<std::unique_ptr<FrameTicker>()> tickers;
    // Goes to the account page.
    std::function<void()> openAccount;
};

enum class LocalSyncSectionViewAccess { loading, signedOut, signedIn };

// The Sync page's Local Sync section while it is switched on: a loading row while the account
// loads, the access card while signed out, else the share card and the receive card, or the
// review card in the receive card's place while a plan is kept.
class LocalSyncSectionView final : public QWidget {
    Q_OBJECT
public:
    explicit LocalSyncSectionView(LocalSyncSectionViewSeams seams, QWidget* parent = nullptr);
    ~LocalSyncSectionView() override;

    LocalSyncScreenController& controller() const { return *controller_; }
    void showAccess(LocalSyncSectionViewAccess access, bool malay);

    SyncLoadingRow* loadingRow() const { return loading_; }
    SyncAccessCard* accessCard() const { return access_; }
    LocalSyncHostCard* hostCard() const { return host_; }
    LocalSyncReceiveCard* receiveCard() const { return receive_; }
    LocalSyncReviewCard* reviewCard() const { return review_; }

private:
    void showState();

    std::unique_ptr<LocalSyncScreenController> controller_;
    LocalSyncSectionViewAccess accessState_ = LocalSyncSectionViewAccess::loading;
    bool malay_ = false;
    SyncLoadingRow* loading_;
    SyncAccessCard* access_;
    QWidget* hostFrame_;
    QWidget* receiveFrame_;
    QWidget* reviewFrame_;
    LocalSyncHostCard* host_;
    LocalSyncReceiveCard* receive_;
    LocalSyncReviewCard* review_;
};

}  // namespace sk
