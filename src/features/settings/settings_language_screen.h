#pragma once

#include "state/notifications/app_notification_service.h"
#include "state/settings/locale_notifier.h"
#include "ui/router/page_back_handler.h"

#include <QWidget>

class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace sk {

class AdaptiveInfoPanel;
class AppRouter;
class GuidedTutorialTarget;

// The language page ("/settings/language"): English or Bahasa Melayu, each with its flag, and the
// note that the change is immediate. A choice is stored at once and the whole program follows; a
// refused write shows a warning and the stored language stays chosen. A back request goes back,
// to "/settings/general" when there is nothing to go back to.
class SettingsLanguageScreen final : public QWidget, public PageBackHandler {
    Q_OBJECT
public:
    // All must outlive the screen.
    SettingsLanguageScreen(LocaleNotifier& locale, AppNotificationService notifications, AppRouter& router,
                           QWidget* parent = nullptr);

    QRadioButton* choice(AppLocale locale) const { return locale == AppLocale::english ? english_ : malay_; }
    QLabel* heading() const { return heading_; }
    AdaptiveInfoPanel* note() const { return note_; }
    // The language card, the guided tour's target titled with the card's heading.
    GuidedTutorialTarget* tourTarget() const { return tourTarget_; }

    void handleBackRequest() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void choose(AppLocale locale);
    void retranslate();
    void showState();

    LocaleNotifier& locale_;
    AppNotificationService notifications_;
    AppRouter& router_;
    QLabel* heading_;
    QRadioButton* english_;
    QRadioButton* malay_;
    QVBoxLayout* column_;
    AdaptiveInfoPanel* note_ = nullptr;
    GuidedTutorialTarget* tourTarget_ = nullptr;
};

}  // namespace sk
