#pragma once

#include "ui/texts/text_set_installer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace sk::test {

// The four looks a screen is checked in: light and dark, English and Malay.
struct Look {
    bool dark = false;
    bool malay = false;
};
inline constexpr Look kAllLooks[] = {{false, false}, {true, false}, {false, true}, {true, true}};

inline std::string lookName(const Look& look) {
    return std::string(look.dark ? "Dark" : "Light") + (look.malay ? "Malay" : "English");
}
// Case names and failure messages say "DarkMalay", not a dump of the struct's bytes.
inline void PrintTo(const Look& look, std::ostream* out) { *out << lookName(look); }
inline std::string lookCaseName(const ::testing::TestParamInfo<Look>& info) { return lookName(info.param); }

inline AppLocale localeOf(bool malay) { return malay ? AppLocale::bahasaMelayu : AppLocale::english; }

}  // namespace sk::test
