#include "ui/texts/text_set_installer.h"

#include "core/logging/log.h"
#include "domain/text/default_formatting_locale.h"

#include <QCoreApplication>
#include <QLocale>

namespace sk {

TextSetInstaller::TextSetInstaller() {
    if (!malay_.load(QStringLiteral(":/i18n/sheetkeeper_ms.qm"))) {
        log(QStringLiteral("Malay texts could not be loaded"), QStringLiteral("TextSetInstaller"), LogLevel::severe);
    }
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
        QCoreApplication::installTranslator(&malay_);
    } else {
        QLocale::setDefault(QLocale(QLocale::English));
        setDefaultFormattingLocale(QStringLiteral("en_US"));
        QCoreApplication::removeTranslator(&malay_);
    }
}

}  // namespace sk
