#pragma once

#include "features/account/usage_stats_feed.h"
#include "ui/router/page_back_handler.h"

#include <QWidget>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace sk {

class AppRouter;
class GuidedTutorialTarget;
class UsageActivityChartView;

// The usage page ("/settings/usage"): what this device has recorded of its own use, read only.
// The header card with its local-only note shows in every state; below it a progress ring while
// the statistics load, a sentence when they cannot be read, else the summary, the daily chart,
// the highlights, the device card and the six newest events with the way to the full timeline.
// The feed and the router must outlive the page.
class AccountUsageScreen final : public QWidget, public PageBackHandler {
    Q_OBJECT
public:
    AccountUsageScreen(UsageStatsFeed feed, AppRouter& router, QWidget* parent = nullptr);

    // Shows the statistics as the feed has them now.
    void showState();

    bool isLoading() const;
    // The failure sentence; hidden unless the statistics failed.
    QLabel* message() const { return message_; }
    // The cards' column; null until the statistics arrive.
    QWidget* cards() const { return cards_; }
    UsageActivityChartView* chart() const { return chart_; }
    GuidedTutorialTarget* tourTarget() const { return tourTarget_; }

    void handleBackRequest() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* headerCard();
    void retranslate();

    UsageStatsFeed feed_;
    AppRouter& router_;
    QVBoxLayout* column_ = nullptr;
    GuidedTutorialTarget* tourTarget_ = nullptr;
    QStackedLayout* body_ = nullptr;
    QWidget* loading_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* cards_ = nullptr;
    UsageActivityChartView* chart_ = nullptr;
};

}  // namespace sk
