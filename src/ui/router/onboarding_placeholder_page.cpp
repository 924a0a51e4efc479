/*
 * Shows a welcome with a start button and reports a failed save in place. A click passes straight
 * to the onboarding notifier, and the page does no navigation itself. Texts that can change
 * language are set in retranslate(), which the constructor and changeEvent() share.
 */
#include "ui/router/onboarding_placeholder_page.h"

#include "ui/texts/app_texts.h"

#include <QEvent>
#include <QVBoxLayout>

namespace sk {

OnboardingPlaceholderPage::OnboardingPlaceholderPage(OnboardingStateNotifier& onboarding, QWidget* parent)
    : QWidget(parent), welcome_(new QLabel), failure_(new QLabel), start_(new QPushButton) {
    setObjectName(QStringLiteral("OnboardingPlaceholderPage"));
    // Needs no member, because the window title is not translated and the label is never touched
    // again.
    auto* name = new QLabel(kAppWindowTitle);
    QFont heading = name->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.6);
    heading.setBold(true);
    name->setFont(heading);
    name->setAlignment(Qt::AlignCenter);
    welcome_->setAlignment(Qt::AlignCenter);
    welcome_->setWordWrap(true);
    failure_->setObjectName(QStringLiteral("OnboardingPlaceholderFailure"));
    failure_->setAlignment(Qt::AlignCenter);
    failure_->hide();
    start_->setObjectName(QStringLiteral("OnboardingPlaceholderStart"));
    start_->setDefault(true);
    start_->setAutoDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(name);
    layout->addWidget(welcome_);
    layout->addSpacing(12);
    layout->addWidget(start_, 0, Qt::AlignCenter);
    layout->addWidget(failure_);
    layout->addStretch();

    connect(start_, &QPushButton::clicked, this, [this, &onboarding] {
        // Set on each click in both directions, so a retry that succeeds also hides the message of
        // an earlier failure.
        failure_->setVisible(onboarding.setCompleted().isFailure());
    });
    retranslate();
}

void OnboardingPlaceholderPage::retranslate() {
    welcome_->setText(tr("Welcome! Sheet Keeper keeps your forms, classes and records."));
    start_->setText(tr("Start using Sheet Keeper"));
    // Set even while the label is hidden, so that a click only has to show it.
    failure_->setText(tr("Your choice could not be saved. Please try again."));
}

void OnboardingPlaceholderPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
