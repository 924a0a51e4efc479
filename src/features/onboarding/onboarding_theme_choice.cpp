/*
 * Supplies the theme cards and their names. Each preset from appThemeSchemes adds two neighbouring
 * entries, so the preset at position i has its light card at 2i and its dark card at 2i + 1.
 */
#include "features/onboarding/onboarding_theme_choice.h"

#include "ui/theme/color_scheme_presets.h"

namespace sk {

QString OnboardingThemeChoice::displayName() const {
    return presetDisplayName(preset) + QLatin1Char(' ') + appThemeModeWord(mode);
}

QString appThemeModeWord(AppThemeMode mode) {
    switch (mode) {
    case AppThemeMode::system: return QStringLiteral("System");
    case AppThemeMode::light: return QStringLiteral("Light");
    case AppThemeMode::dark: return QStringLiteral("Dark");
    }
    // Reached only by a value outside the three enumerators; the word is then a null string.
    return {};
}

const QList<OnboardingThemeChoice>& onboardingThemeChoices() {
    // Built at the first call and kept for the life of the program, so callers can hold the
    // reference.
    static const QList<OnboardingThemeChoice> choices = [] {
        QList<OnboardingThemeChoice> all;
        for (const ColorSchemePreset preset : appThemeSchemes()) {
            all.append({preset, AppThemeMode::light});
            all.append({preset, AppThemeMode::dark});
        }
        return all;
    }();
    return choices;
}

}  // namespace sk
