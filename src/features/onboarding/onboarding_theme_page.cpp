/*
 * Lays out a title, two texts and the grid of theme choices inside the shared page frame. A pick
 * goes to the controller, and the model follows the controller, not the click, so the selected
 * card changes only once the theme settings have. The texts are set at the end of construction and
 * again on a language change.
 */
#include "features/onboarding/onboarding_theme_page.h"

#include "features/onboarding/onboarding_page_parts.h"
#include "features/onboarding/onboarding_theme_choice_delegate.h"
#include "features/onboarding/onboarding_theme_choice_grid.h"
#include "features/onboarding/onboarding_theme_choice_list_model.h"

#include <QEvent>
#include <QVBoxLayout>

namespace sk {

OnboardingThemePage::OnboardingThemePage(OnboardingController& controller, QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    title_ = onboardingPageTitle(content);
    intro_ = onboardingPageText(14, QPalette::WindowText, content);
    hint_ = onboardingPageText(12, QPalette::PlaceholderText, content);
    choices_ = new OnboardingThemeChoiceListModel(controller, this);
    grid_ = new OnboardingThemeChoiceGrid(content);
    grid_->setModel(choices_);
    // The grid is the delegate's parent and so deletes it.
    grid_->setItemDelegate(new OnboardingThemeChoiceDelegate(grid_));

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_);
    layout->addSpacing(6);
    layout->addWidget(intro_);
    layout->addSpacing(6);
    layout->addWidget(hint_);
    layout->addSpacing(16);
    layout->addWidget(grid_);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(onboardingPageFrame(content, QStringLiteral("theme-step")));

    // The index is turned into a choice here, so the controller needs to know nothing of rows or
    // of the model.
    connect(grid_, &OnboardingThemeChoiceGrid::picked, this, [&controller](const QModelIndex& index) {
        controller.pickTheme(OnboardingThemeChoiceListModel::choiceAt(index));
    });
    retranslate();
}

// Needs the three labels, so the constructor calls it only after they are made.
void OnboardingThemePage::retranslate() {
    title_->setText(tr("App Theme"));
    intro_->setText(tr("Choose the theme mode and color pack you want to start with. You can change this again "
                       "later in Settings."));
    hint_->setText(tr("Choose one of the light or dark theme variants below. System mode stays available later in "
                      "Settings."));
}

void OnboardingThemePage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
