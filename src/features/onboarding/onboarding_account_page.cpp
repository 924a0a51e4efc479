/*
 * Shows a fixed title, notice and status line in the common onboarding frame. The constructor only
 * creates and arranges the labels; retranslate fills them, both at the start and whenever the
 * language changes, which can happen while the flow is open.
 */
#include "features/onboarding/onboarding_account_page.h"

#include "features/onboarding/onboarding_page_parts.h"

#include <QEvent>
#include <QVBoxLayout>

namespace sk {

OnboardingAccountPage::OnboardingAccountPage(QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    title_ = onboardingPageTitle(content);
    notice_ = onboardingPageText(14, QPalette::WindowText, content);
    status_ = onboardingPageText(12, QPalette::PlaceholderText, content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_);
    layout->addSpacing(12);
    layout->addWidget(notice_);
    layout->addSpacing(16);
    layout->addWidget(status_);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(onboardingPageFrame(content, QStringLiteral("account-step")));
    // Has to come after the three labels exist, because it writes to each of them without a check.
    retranslate();
}

void OnboardingAccountPage::retranslate() {
    title_->setText(tr("Sign In"));
    notice_->setText(tr("Signing in is not available yet. You can continue without an account."));
    status_->setText(tr("Not signed in"));
}

void OnboardingAccountPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
