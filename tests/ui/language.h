#pragma once

#include "ui/texts/text_set_installer.h"

namespace sk::test {

// The four looks a screen is checked in: light and dark, English and Malay.
struct Look {
    bool dark = false;
    bool malay = false;
};
inline constexpr Look kAllLooks[] = {{false, false}, {true, false}, {false, true}, {true, true}};

inline AppLocale localeOf(bool malay) { return malay ? AppLocale::bahasaMelayu : AppLocale::english; }

}  // namespace sk::test
