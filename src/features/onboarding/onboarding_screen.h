#pragma once

#include "features/onboarding/onboarding_controller.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include <memory>

namespace sk {

class AppNotificationHost;
class OnboardingAccountPage;
class OnboardingHeader;
class OnboardingLanguagePage;
class SlidingPager;
class OnboardingThemePage;

// The first-run flow at "/startup": the header, how far the teacher is ("Step 1 of 3"), the
// language, account and theme pages, and Back and the primary button (Next, Skip for now, Done).
// It shows the controller's state and forwards the teacher's intents; in-app notifications appear
// over it. Enter presses the primary button; Tab reaches every control. Main thread only.
class OnboardingScreen final : public QWidget {
    Q_OBJECT
public:
    // `notifications` must outlive the screen.
    OnboardingScreen(std::unique_ptr<OnboardingController> controller, AppNotificationHostController& notifications,
                     QWidget* parent = nullptr, const AnimationSeams& seams = AnimationSeams::system());
    ~OnboardingScreen() override;

    OnboardingController& controller() const { return *controller_; }
    OnboardingHeader* header() const { return header_; }
    QProgressBar* progress() const { return progress_; }
    QLabel* stepLabel() const { return stepLabel_; }
    SlidingPager* pager() const { return pager_; }
    OnboardingLanguagePage* languagePage() const { return languagePage_; }
    OnboardingAccountPage* accountPage() const { return accountPage_; }
    OnboardingThemePage* themePage() const { return themePage_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* primaryButton() const { return primary_; }
    AppNotificationHost* notificationHost() const { return host_; }

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showState();
    void retranslate();
    void focusPage(OnboardingStep step);

    std::unique_ptr<OnboardingController> controller_;
    OnboardingHeader* header_;
    QProgressBar* progress_;
    QLabel* stepLabel_;
    OnboardingLanguagePage* languagePage_;
    OnboardingAccountPage* accountPage_;
    OnboardingThemePage* themePage_;
    SlidingPager* pager_;
    QPushButton* back_;
    QPushButton* primary_;
    AppNotificationHost* host_;
    OnboardingStep shownStep_ = OnboardingStep::language;
};

}  // namespace sk
