#pragma once

#include "application/settings/app_theme_settings.h"

namespace sk::test {

// The looks content cards are tested in: light and dark, decorated a little or much, and plain.
struct ContentCardLookCase {
    bool dark;
    AppThemeDecorationIntensity intensity;
    bool plain;
};
inline constexpr ContentCardLookCase kContentCardLooks[] = {{false, AppThemeDecorationIntensity::subtle, false},
                                                            {true, AppThemeDecorationIntensity::subtle, false},
                                                            {false, AppThemeDecorationIntensity::expressive, false},
                                                            {true, AppThemeDecorationIntensity::subtle, true}};

}  // namespace sk::test
