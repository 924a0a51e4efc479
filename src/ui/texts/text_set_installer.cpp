/*
 * Switches the language by changing Qt's default locale, the formatting locale and the installed
 * translator together. The locales come first, because installing or removing a translator sends
 * LanguageChange, and texts set again then must find the new locale.
 */
#include "ui/texts/text_set_installer.h"

#include "core/logging/log.h"
#include "domain/text/default_formatting_locale.h"

#include <QCoreApplication>
#include <QLocale>

namespace sk {

// current_ starts as English, for which use() returns at once, so the English locales are set
// here.
TextSetInstaller::TextSetInstaller() {
    QLocale::setDefault(QLocale(QLocale::English));
    setDefaultFormattingLocale(QStringLiteral("en_US"));
}

TextSetInstaller::~TextSetInstaller() { use(AppLocale::english); }

void TextSetInstaller::use(AppLocale locale) {
    if (locale == current_) return;
    current_ = locale;
    if (locale == AppLocale::bahasaMelayu) {
        QLocale::setDefault(QLocale(QLocale::Malay, QLocale::Malaysia));
        setDefaultFormattingLocale(QStringLiteral("ms"));
        // Read when first wanted: a program started in English never needs the file.
        if (!malayLoaded_) {
            // A failed load leaves the flag false, so the next switch to Malay tries again.
            malayLoaded_ = malay_.load(QStringLiteral(":/i18n/sheetkeeper_ms.qm"));
            if (!malayLoaded_)
                log(QStringLiteral("Malay texts could not be loaded"), QStringLiteral("TextSetInstaller"),
                    LogLevel::severe);
        }
        QCoreApplication::installTranslator(&malay_);
    } else {
        QLocale::setDefault(QLocale(QLocale::English));
        setDefaultFormattingLocale(QStringLiteral("en_US"));
        QCoreApplication::removeTranslator(&malay_);
    }
}

}  // namespace sk
