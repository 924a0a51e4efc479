#pragma once

#include "application/settings/color_scheme_preset.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>

namespace sk {

// The colours a preset gives one brightness, before the colour scheme is worked out from them.
// A container is an invalid colour when the preset has none.
struct PresetColorSet {
    QColor primary, primaryContainer;
    QColor secondary, secondaryContainer;
    QColor tertiary, tertiaryContainer;
};

// The preset's table name ("Red red wine"); the default colours' name for `custom`.
QString presetTableName(ColorSchemePreset preset);

// The preset's colours for the light or the dark theme, from its three key colours through
// tonal palettes; `custom`, which has no colours of its own, gets the default colours (those of
// materialBaseline).
PresetColorSet presetColorSet(ColorSchemePreset preset, bool dark);

// Whether the preset has colours of its own in the table (all but `custom`).
bool presetHasColors(ColorSchemePreset preset);

// The presets a teacher can pick, in table order: every preset with colours but the monochrome
// and "shad" ones.
const QList<ColorSchemePreset>& appThemeSchemes();

// The name a teacher reads: the table name, three of them renamed, title-cased.
QString presetDisplayName(ColorSchemePreset preset);
// The light primary, secondary and tertiary colours, in that order.
std::array<QColor, 3> presetPreviewColors(ColorSchemePreset preset);

// Title-cases a name: single blanks, each word's first character upper-cased and the rest
// lower-cased, a one-character word upper-cased.
QString titleCased(const QString& name);
// "deepOrangeM3" → "Deep Orange M 3": a blank before a capital that follows a lower-case letter or
// digit and before digits that follow a letter, each part's first letter upper-cased.
QString humanisedIdentifier(const QString& identifier);

}  // namespace sk
