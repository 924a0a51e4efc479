#pragma once

#include "application/settings/app_locale.h"

#include <QTranslator>

namespace sk {

// Puts the texts of one language in place for the whole program. English is the source
// language, so it needs no translator; Malay installs the compiled Malay file, read when Malay is
// first used. Installing or
// removing a translator makes Qt send every widget a LanguageChange event, on which it sets its
// texts again, so open windows change language at once. Main thread only.
class TextSetInstaller {
public:
    TextSetInstaller();
    // Puts the English texts and locale back.
    ~TextSetInstaller();
    TextSetInstaller(const TextSetInstaller&) = delete;
    TextSetInstaller& operator=(const TextSetInstaller&) = delete;

    // Makes the locale's texts current and the locale the default for numbers and dates.
    // Nothing happens when it is current already.
    void use(AppLocale locale);
    AppLocale current() const { return current_; }

private:
    QTranslator malay_;
    bool malayLoaded_ = false;
    AppLocale current_ = AppLocale::english;
};

}  // namespace sk
