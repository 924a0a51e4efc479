#pragma once

#include "application/settings/app_theme_settings.h"
#include "application/settings/color_scheme_preset.h"

#include <QList>
#include <QString>

namespace sk {

// One card of the onboarding theme page: a colour preset in its light or its dark form.
struct OnboardingThemeChoice {
    ColorSchemePreset preset = ColorSchemePreset::materialBaseline;
    AppThemeMode mode = AppThemeMode::light;

    bool operator==(const OnboardingThemeChoice&) const = default;

    // The preset's name and the mode's word: "Blue Delight Dark". English in every language.
    QString displayName() const;
    // Whether the settings have exactly this preset and this mode (so a stored `system` mode
    // selects no card).
    bool isSelectedBy(const AppThemeSettings& settings) const {
        return settings.scheme == preset && settings.mode == mode;
    }
};

// "System", "Light" or "Dark".
QString appThemeModeWord(AppThemeMode mode);

// Every preset a teacher can pick, in the presets' order, each first light and then dark.
const QList<OnboardingThemeChoice>& onboardingThemeChoices();

}  // namespace sk
