/*
 * Steps through the first-run pages and writes each choice straight to the settings holders.
 * Presses go through goTo, which moves the page, or complete, which ends the flow in a coroutine.
 * Changes of theme or wallpaper come back as signals and make the controller check again whether a
 * default wallpaper is due. The step, the finishing flag and the pending default live in state_,
 * and listeners learn of them through changed().
 */
#include "features/onboarding/onboarding_controller.h"

#include "core/logging/log.h"
#include "features/onboarding/onboarding_default_wallpaper.h"
#include "state/notifications/app_notification_service.h"

#include <QPointer>
#include <QTimer>

namespace sk {
namespace {

const QString kOnboardingLog = QStringLiteral("Onboarding");

bool hasPanelWallpaper(const SecondaryPanelWallpaperSettings& wallpaper) {
    return wallpaper.hasAssetWallpaper() || wallpaper.hasCustomWallpaper();
}

}  // namespace

OnboardingController::OnboardingController(OnboardingCollaborators collaborators, Navigate navigate, QObject* parent)
    : QObject(parent), onboarding_(collaborators.onboarding), locale_(collaborators.locale),
      theme_(collaborators.theme), wallpaper_(collaborators.wallpaper),
      notifications_(collaborators.notifications), installExampleClass_(std::move(collaborators.installExampleClass)),
      navigate_(std::move(navigate)) {
    connect(&locale_, &ProviderState::changed, this, &OnboardingController::changed);
    connect(&theme_, &AppThemeSettingsNotifier::changed, this, [this] {
        // Runs before the signal, so listeners already see the pending default that belongs to the
        // new preset.
        offerDefaultWallpaper();
        Q_EMIT changed();
    });
    connect(&wallpaper_, &ProviderState::changed, this, &OnboardingController::offerDefaultWallpaper);
}

OnboardingPrimaryAction OnboardingController::primaryAction() const {
    switch (state_.step) {
    case OnboardingStep::language: return OnboardingPrimaryAction::next;
    // Signing in is never required: the account page is left without it.
    case OnboardingStep::account: return OnboardingPrimaryAction::skip;
    case OnboardingStep::theme: return OnboardingPrimaryAction::done;
    }
    return OnboardingPrimaryAction::next;
}

void OnboardingController::pickLocale(AppLocale locale) {
    const auto stored = locale_.setLocale(locale);
    if (stored.isFailure())
        log("Failed to store the language: " + toText(stored.error()), kOnboardingLog, LogLevel::severe);
}

void OnboardingController::pickTheme(const OnboardingThemeChoice& choice) {
    // Starts from the current settings, so everything but preset and mode is kept.
    AppThemeSettings next = theme_.state();
    next.scheme = choice.preset;
    next.mode = choice.mode;
    // One write for both, so the window restyles once.
    const auto themed = theme_.update(next);
    if (themed.isFailure()) {
        log("Failed to store the theme: " + toText(themed.error()), kOnboardingLog, LogLevel::severe);
        // Without the theme its wallpaper is not set either, so the two do not drift apart.
        return;
    }
    // The theme change above may have queued a default wallpaper. Once this choice is stored, the
    // queued call finds a wallpaper set and stores nothing.
    const auto wallpapered = wallpaper_.selectAsset(presetDefaultWallpaper(choice.preset));
    if (wallpapered.isFailure())
        log("Failed to store the theme's wallpaper: " + toText(wallpapered.error()), kOnboardingLog, LogLevel::severe);
}

void OnboardingController::goBack() {
    // Stopping at the language page also keeps the step below from going under the first value:
    // theme (2) becomes account (1), but language (0) would become -1.
    if (state_.finishing || state_.step == OnboardingStep::language) return;
    goTo(static_cast<OnboardingStep>(static_cast<int>(state_.step) - 1));
}

void OnboardingController::pressPrimary() {
    if (state_.finishing) return;
    switch (state_.step) {
    case OnboardingStep::language: goTo(OnboardingStep::account); break;
    case OnboardingStep::account: goTo(OnboardingStep::theme); break;
    // The task is not awaited; the coroutine runs on by itself and reports through the state and
    // notifications.
    case OnboardingStep::theme: complete(); break;
    }
}

void OnboardingController::goTo(OnboardingStep step) {
    if (step != state_.step) {
        state_.step = step;
        Q_EMIT changed();
    }
    offerDefaultWallpaper();
}

QCoro::Task<> OnboardingController::complete() {
    // Set before the first wait, so that presses made during the installation are ignored and no
    // second completion starts.
    setFinishing(true);
    if (installExampleClass_) {
        QPointer<OnboardingController> self(this);
        const std::optional<QString> failure = co_await installExampleClass_();
        // The controller may be destroyed during the wait, so no member may be touched before this
        // check.
        if (!self) co_return;
        if (failure) {
            log("Failed to install the example class: " + *failure, kOnboardingLog, LogLevel::warning);
            AppNotificationService(notifications_).showWarning(kExampleClassFailed);
        }
    }
    const auto completed = onboarding_.setCompleted();
    if (completed.isFailure()) {
        log("Failed to complete onboarding: " + toText(completed.error()), kOnboardingLog, LogLevel::severe);
        AppNotificationService(notifications_).showError(kCompletionFailed);
        // Turns the buttons on again for another try, which runs the whole of complete, the
        // example class included.
        setFinishing(false);
        co_return;
    }
    // The flow is over: the buttons stay off until the page goes.
    navigate_(kHomeLocation);
}

void OnboardingController::offerDefaultWallpaper() {
    if (state_.step != OnboardingStep::theme) return;
    if (hasPanelWallpaper(wallpaper_.state())) {
        setPendingDefaultWallpaper(std::nullopt);
        return;
    }
    const QString path = presetDefaultWallpaper(theme_.state().scheme);
    // The same default is already asked for, so it is not queued twice when several signals
    // arrive.
    if (state_.pendingDefaultWallpaper == path) return;
    setPendingDefaultWallpaper(path);
    // Queued so that the store happens after the current signal handlers have returned. With this
    // object as context, the call is dropped if the controller is destroyed first.
    QTimer::singleShot(0, this, [this, path] { storeDefaultWallpaper(path); });
}

void OnboardingController::storeDefaultWallpaper(const QString& path) {
    // Both conditions are checked again, as they may have changed between queueing and this call.
    if (!onboarding_.state().completed && !hasPanelWallpaper(wallpaper_.state())) {
        const auto stored = wallpaper_.selectAsset(path);
        if (stored.isFailure()) {
            log("Failed to store the default wallpaper " + path + ": " + toText(stored.error()), kOnboardingLog,
                LogLevel::severe);
            return;
        }
    }
    // Also reached when nothing had to be stored, so the request is closed then too. A different
    // path that has become pending meanwhile is left alone.
    if (state_.pendingDefaultWallpaper == path) setPendingDefaultWallpaper(std::nullopt);
}

void OnboardingController::setFinishing(bool finishing) {
    if (finishing == state_.finishing) return;
    state_.finishing = finishing;
    Q_EMIT changed();
}

// Emits only on a real change, so the repeated checks in offerDefaultWallpaper do not cause
// needless updates.
void OnboardingController::setPendingDefaultWallpaper(std::optional<QString> path) {
    if (path == state_.pendingDefaultWallpaper) return;
    state_.pendingDefaultWallpaper = std::move(path);
    Q_EMIT changed();
}

}  // namespace sk
