#pragma once

#include "application/settings/app_theme_settings.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_installer.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace sk::test {

// The program's theme, light or dark, installed on the whole application for one test, as the
// main window installs it, for views that read the installed theme. Afterwards the application
// has the plain look back (and the installed theme is the default light one).
class InstalledTheme {
public:
    explicit InstalledTheme(bool dark, AppThemeDecorationIntensity intensity = AppThemeDecorationIntensity::subtle) {
        AppThemeSettings settings;
        settings.decorationIntensity = intensity;
        installAppTheme(dark ? AppTheme::dark(settings) : AppTheme::light(settings));
    }
    ~InstalledTheme() {
        installAppTheme(AppTheme::light(AppThemeSettings{}));
        qApp->setStyleSheet({});
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(QApplication::style()->standardPalette());
    }
    InstalledTheme(const InstalledTheme&) = delete;
    InstalledTheme& operator=(const InstalledTheme&) = delete;
};

}  // namespace sk::test
