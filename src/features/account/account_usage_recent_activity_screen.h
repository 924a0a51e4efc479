#pragma once

#include "features/account/usage_stats_feed.h"
#include "ui/router/page_back_handler.h"

#include <QWidget>

class QLabel;
class QListView;
class QStackedLayout;

namespace sk {

class AppRouter;
class GuidedTutorialTarget;
class UsageTimelineModel;

// The full local timeline ("/settings/usage/recent-activity"): a progress ring while the
// statistics load, a sentence when they cannot be read, else the header card with the count and
// local-only chips over every recorded event, newest first, in a list that paints only the rows
// in view (or the empty text). The arrows and Page keys move through it. A back request goes
// back, to "/settings/usage" when there is nothing to go back to. The feed and the router must
// outlive the page.
class AccountUsageRecentActivityScreen final : public QWidget, public PageBackHandler {
    Q_OBJECT
public:
    AccountUsageRecentActivityScreen(UsageStatsFeed feed, AppRouter& router, QWidget* parent = nullptr);

    void showState();

    bool isLoading() const;
    QLabel* message() const { return message_; }
    QLabel* countChip() const { return countChip_; }
    QListView* timeline() const { return timeline_; }
    UsageTimelineModel* model() const { return model_; }
    // The "No Recent Activity" block; shown only without events.
    QWidget* emptyBlock() const { return empty_; }

    void handleBackRequest() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* headerCard();
    void retranslate();

    UsageStatsFeed feed_;
    AppRouter& router_;
    QStackedLayout* pages_ = nullptr;
    QWidget* loading_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* content_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* intro_ = nullptr;
    QLabel* countChip_ = nullptr;
    QLabel* localChip_ = nullptr;
    QLabel* emptyTitle_ = nullptr;
    QLabel* emptyHint_ = nullptr;
    QWidget* empty_ = nullptr;
    QListView* timeline_ = nullptr;
    UsageTimelineModel* model_ = nullptr;
    GuidedTutorialTarget* tourTarget_ = nullptr;
};

}  // namespace sk
