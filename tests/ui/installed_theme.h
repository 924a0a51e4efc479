#pragma once

#include "application/settings/app_theme_settings.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_installer.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

// A page made in one theme and kept while the other is installed looks, through `look`, as one
// made in the new theme; both ways round.
inline void expectAKeptPageFollowsEachThemeChange(const std::function<std::unique_ptr<QWidget>()>& make,
                                                  const std::function<QImage(QWidget&)>& look) {
    for (const bool toDark : {true, false}) {
        SCOPED_TRACE(toDark ? "light to dark" : "dark to light");
        const InstalledTheme before(!toDark);
        const std::unique_ptr<QWidget> kept = make();
        look(*kept);
        const InstalledTheme after(toDark);
        const std::unique_ptr<QWidget> fresh = make();
        EXPECT_EQ(look(*kept), look(*fresh));
    }
}

}  // namespace sk::test
