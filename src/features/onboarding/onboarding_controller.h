#pragma once

#include "features/onboarding/onboarding_theme_choice.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/settings/app_theme_settings_notifier.h"
#include "state/settings/locale_notifier.h"
#include "state/settings/onboarding_state_notifier.h"
#include "state/settings/secondary_panel_wallpaper_notifier.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace sk {

// The pages of the first-run flow, in their order.
enum class OnboardingStep { language, account, theme };
inline constexpr int kOnboardingStepCount = 3;

// What the primary button of a page does: go on, go on without signing in, or finish.
enum class OnboardingPrimaryAction { next, skip, done };

// The holders the flow changes; each must outlive the controller.
struct OnboardingCollaborators {
    OnboardingStateNotifier& onboarding;
    LocaleNotifier& locale;
    AppThemeSettingsNotifier& theme;
    SecondaryPanelWallpaperNotifier& wallpaper;
    AppNotificationHostController& notifications;
    // Installs the example class when onboarding finishes: none when it is there, else why not.
    // Absent: nothing is installed.
    std::function<QCoro::Task<std::optional<QString>>()> installExampleClass = {};
};

// The first-run flow: the language, account and theme pages in turn, and its end. Every choice
// is stored at once through the settings holders; nothing waits for the end. Finishing installs
// the example class (one that cannot be installed is the warning "Unable to load the example
// class right now.", and the flow goes on), then marks
// onboarding completed and navigates to "/home" once, however often it is asked; a completion that
// cannot be stored shows "Unable to complete onboarding right now." and leaves the teacher on the
// theme page to try again.
//
// While the theme page shows and no panel wallpaper is set, the preset's matching wallpaper is
// stored in a queued call, unless a wallpaper arrived or onboarding was completed meanwhile. A
// default that cannot be stored is logged and stays pending, so the same default is not asked for
// again. Main thread only.
class OnboardingController final : public QObject {
    Q_OBJECT
public:
    using Navigate = std::function<void(const QString& location)>;

    static inline const QString kHomeLocation = QStringLiteral("/home");
    // Shown in English in both languages.
    static inline const QString kCompletionFailed = QStringLiteral("Unable to complete onboarding right now.");
    static inline const QString kExampleClassFailed = QStringLiteral("Unable to load the example class right now.");

    struct State {
        OnboardingStep step = OnboardingStep::language;
        // From the first press of Done; cleared again only when the completion failed.
        bool finishing = false;
        // The default wallpaper asked for and not yet stored.
        std::optional<QString> pendingDefaultWallpaper;

        bool operator==(const State&) const = default;
    };

    OnboardingController(OnboardingCollaborators collaborators, Navigate navigate, QObject* parent = nullptr);

    const State& state() const { return state_; }
    AppLocale locale() const { return locale_.state(); }
    const AppThemeSettings& themeSettings() const { return theme_.state(); }

    // Whether the page has a Back button; whether Back and the primary button take presses.
    bool showsBack() const { return state_.step != OnboardingStep::language; }
    bool buttonsEnabled() const { return !state_.finishing; }
    OnboardingPrimaryAction primaryAction() const;

    // Makes the locale the interface's language at once (the flow included).
    void pickLocale(AppLocale locale);
    // Stores the choice's preset and mode, then the preset's wallpaper in place of any other.
    void pickTheme(const OnboardingThemeChoice& choice);
    // One page back; nothing on the first page or while finishing.
    void goBack();
    // The next page, or on the theme page the end of the flow; nothing while finishing.
    void pressPrimary();

signals:
    // The state, the language or the theme settings changed.
    void changed();

private:
    void goTo(OnboardingStep step);
    QCoro::Task<> complete();
    void offerDefaultWallpaper();
    void storeDefaultWallpaper(const QString& path);
    void setFinishing(bool finishing);
    void setPendingDefaultWallpaper(std::optional<QString> path);

    OnboardingStateNotifier& onboarding_;
    LocaleNotifier& locale_;
    AppThemeSettingsNotifier& theme_;
    SecondaryPanelWallpaperNotifier& wallpaper_;
    AppNotificationHostController& notifications_;
    std::function<QCoro::Task<std::optional<QString>>()> installExampleClass_;
    Navigate navigate_;
    State state_;
};

}  // namespace sk
