/*
 * Assembles the flow and turns the controller's state into what the widgets show. Clicks on the
 * two buttons go to the controller, and its changed signal runs showState, which updates the
 * progress, the texts and the buttons and moves the pager if the step is a new one. A language
 * change ends in showState as well, since the step label and the primary button's text depend on
 * both the language and the state. The button handlers therefore never touch the widgets
 * themselves.
 */
#include "features/onboarding/onboarding_screen.h"

#include "features/onboarding/onboarding_account_page.h"
#include "features/onboarding/onboarding_header.h"
#include "features/onboarding/onboarding_language_page.h"
#include "ui/widgets/layout/sliding_pager.h"
#include "features/onboarding/onboarding_theme_choice_grid.h"
#include "features/onboarding/onboarding_theme_page.h"
#include "ui/notifications/app_notification_banner.h"
#include "ui/notifications/app_notification_host.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kMaxFlowWidth = 720;

// How far the teacher is: a rounded track with the part done in the primary colour.
class StepProgressBar final : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRectF track(rect());
        const double radius = track.height() / 2;
        painter.setBrush(scheme.surfaceContainerHighest);
        painter.drawRoundedRect(track, radius, radius);
        // The test avoids a division by zero when the range is empty. In a range of 0 to 3, a
        // value of 1 fills a third of the track.
        const double done = maximum() > minimum() ? double(value() - minimum()) / (maximum() - minimum()) : 0;
        painter.setBrush(scheme.primary);
        painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * done, track.height())), radius, radius);
    }
};

}  // namespace

OnboardingScreen::OnboardingScreen(std::unique_ptr<OnboardingController> controller,
                                   AppNotificationHostController& notifications, QWidget* parent,
                                   const AnimationSeams& seams)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("OnboardingScreen"));
    auto* column = new QWidget;
    column->setMaximumWidth(kMaxFlowWidth);
    header_ = new OnboardingHeader(column);
    progress_ = new StepProgressBar(column);
    progress_->setObjectName(QStringLiteral("OnboardingProgress"));
    progress_->setRange(0, kOnboardingStepCount);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(6);
    stepLabel_ = new QLabel(column);
    stepLabel_->setFont(sizedFont(stepLabel_->font(), 12, QFont::Medium));
    stepLabel_->setForegroundRole(QPalette::PlaceholderText);
    languagePage_ = new OnboardingLanguagePage(*controller_);
    accountPage_ = new OnboardingAccountPage;
    themePage_ = new OnboardingThemePage(*controller_);
    // The order of the pages must follow the numbers of OnboardingStep, because showState uses the
    // step's number as the page index.
    pager_ = new SlidingPager({languagePage_, accountPage_, themePage_}, column, seams, SlidingPager::kOnboardingSlide);
    back_ = new QPushButton(column);
    back_->setObjectName(QStringLiteral("OnboardingBack"));
    applyButtonRole(*back_, ButtonRole::text);
    primary_ = new QPushButton(column);
    primary_->setObjectName(QStringLiteral("OnboardingPrimary"));
    applyButtonRole(*primary_, ButtonRole::filled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addStretch(1);
    buttons->addWidget(primary_);
    auto* flow = new QVBoxLayout(column);
    flow->setContentsMargins(16, 20, 16, 16);
    flow->setSpacing(0);
    flow->addWidget(header_);
    flow->addSpacing(18);
    flow->addWidget(progress_);
    flow->addSpacing(6);
    flow->addWidget(stepLabel_);
    flow->addSpacing(10);
    // The stretch gives the pager all the spare height, so the header stays at the top and the
    // buttons at the bottom.
    flow->addWidget(pager_, 1);
    flow->addSpacing(12);
    flow->addLayout(buttons);

    auto* centred = new QWidget;
    auto* across = new QHBoxLayout(centred);
    across->setContentsMargins(0, 0, 0, 0);
    // The column cannot grow beyond kMaxFlowWidth, so in a wider window the spare width is split
    // between its two sides: 140 pixels each at a width of 1000.
    across->addWidget(column);
    host_ = new AppNotificationHost(notifications, centred, {12, 16, kMaxFlowWidth}, this, seams);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(host_);

    connect(back_, &QPushButton::clicked, controller_.get(), &OnboardingController::goBack);
    connect(primary_, &QPushButton::clicked, controller_.get(), &OnboardingController::pressPrimary);
    connect(controller_.get(), &OnboardingController::changed, this, &OnboardingScreen::showState);
    // Also fills in the first state, as retranslate ends with showState. It has to come after the
    // widgets exist. shownStep_ starts at the language step, so a controller that begins at
    // another step moves the pager here.
    retranslate();
}

OnboardingScreen::~OnboardingScreen() = default;

void OnboardingScreen::showState() {
    const OnboardingController::State& state = controller_->state();
    // Asked first: hiding Back moves the focus on by itself.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    const int step = static_cast<int>(state.step);
    // The current step counts as done, so the first step, number 0, already shows a value of 1.
    progress_->setValue(step + 1);
    stepLabel_->setText(tr("Step %1 of %2").arg(step + 1).arg(kOnboardingStepCount));
    back_->setVisible(controller_->showsBack());
    back_->setEnabled(controller_->buttonsEnabled());
    primary_->setEnabled(controller_->buttonsEnabled());
    switch (controller_->primaryAction()) {
    case OnboardingPrimaryAction::next: primary_->setText(tr("Next")); break;
    case OnboardingPrimaryAction::skip: primary_->setText(tr("Skip for now")); break;
    case OnboardingPrimaryAction::done: primary_->setText(tr("Done")); break;
    }
    // The controller also reports changes within a step; those must not move the pager or take the
    // focus from the control in use. The new step is stored before the calls below, so a showState
    // entered again from them would not repeat the move.
    if (state.step != shownStep_) {
        shownStep_ = state.step;
        pager_->setCurrentIndex(step);
        // Focus moves only if it was already inside this screen, so a step change does not pull it
        // away from another window.
        if (hadFocus) focusPage(state.step);
    }
}

// Gives each step its own starting point for the keyboard. showState calls this after it has
// enabled or disabled the buttons, which matters for the account step: Qt does not give focus to a
// disabled button.
void OnboardingScreen::focusPage(OnboardingStep step) {
    switch (step) {
    case OnboardingStep::language: languagePage_->focusTarget()->setFocus(Qt::OtherFocusReason); break;
    case OnboardingStep::account: primary_->setFocus(Qt::OtherFocusReason); break;
    case OnboardingStep::theme: themePage_->grid()->setFocus(Qt::OtherFocusReason); break;
    }
}

void OnboardingScreen::retranslate() {
    back_->setText(tr("Back"));
    // The step label and the primary button's text are composed there, so setting only Back's text
    // would leave them in the old language.
    showState();
}

void OnboardingScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

// Gets only the key presses that the focused widget left unhandled, as Qt passes ignored ones up
// to the parent. Key_Return is the main key and Key_Enter the one on the keypad. While the primary
// button is disabled the key goes on to the base class and is not swallowed here.
void OnboardingScreen::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && primary_->isEnabled()) {
        primary_->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace sk
