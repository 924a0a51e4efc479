/*
 * Fills in the two looks a chart card can paint with and turns pixel sizes into fonts measured in
 * points.
 */
#include "ui/statistics/statistics_chart_look.h"

#include "application/settings/app_theme_settings.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_installer.h"

#include <QGuiApplication>
#include <QScreen>

namespace sk {

StatisticsChartLook StatisticsChartLook::installed() { return {installedColorScheme()}; }

StatisticsChartLook StatisticsChartLook::exportedPicture() {
    return {AppTheme::light(AppThemeSettings{}).colors, 13.5, 15, 17};
}

QFont StatisticsChartLook::font(double pixels, bool bold) {
    QFont font = QGuiApplication::font();
    // Points at the screen's logical resolution, so that fractions of a pixel are kept.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At 96 dots per inch, 12 pixels become 12 * 72 / 96 = 9 points; 96 also stands in when there
    // is no screen.
    const double dotsPerInch = screen ? screen->logicalDotsPerInchY() : 96;
    font.setPointSizeF(pixels * 72 / dotsPerInch);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

}  // namespace sk
