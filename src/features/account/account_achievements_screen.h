#pragma once

#include "application/usage/account_achievements.h"
#include "ui/router/page_back_handler.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace sk {

class AppRouter;

// The achievements page ("/account/achievements"): the five first-workflow milestones this
// device has reached, read only. The header with its progress, the local-only note, the
// unlocked and the still locked tiles (340 px wide, or the whole width when narrower), the five
// newest unlocks and how rewards work. A back request goes to "/account/general". The feed and
// the router must outlive the page.
class AccountAchievementsScreen final : public QWidget, public PageBackHandler {
    Q_OBJECT
public:
    using Feed = std::function<std::vector<AccountAchievementProgress>()>;

    AccountAchievementsScreen(Feed feed, AppRouter& router, QWidget* parent = nullptr);

    // Shows the achievements as the feed has them now.
    void showState();

    QProgressBar* progress() const { return progress_; }
    QLabel* summary() const { return summary_; }
    // The tiles of each section and the rows of the history, by their titles.
    QWidget* unlockedSection() const { return unlocked_; }
    QWidget* lockedSection() const { return locked_; }
    QWidget* history() const { return history_; }

    void handleBackRequest() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    Feed feed_;
    AppRouter& router_;
    QVBoxLayout* column_ = nullptr;
    QWidget* content_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* summary_ = nullptr;
    QWidget* unlocked_ = nullptr;
    QWidget* locked_ = nullptr;
    QWidget* history_ = nullptr;
};

}  // namespace sk
