#pragma once

#include "domain/common/repository_error.h"

#include <QMargins>
#include <QString>

class QLabel;
class QWidget;
class QVBoxLayout;

namespace sk {

class AppNotificationService;
class AppRouter;

// The pieces the settings pages are built of.

// A card's heading: 16 pixels, semi-bold.
QLabel* settingsCardHeading(QWidget* parent);
// Wrapped text of `pixelSize`, muted when asked.
QLabel* settingsCardText(int pixelSize, bool muted, QWidget* parent);

// A vertically scrolling column of cards with `spacing` between them; the page owns it. The
// column's layout comes back through `column`.
QWidget* settingsPageColumn(QWidget* page, int spacing, QVBoxLayout** column);

// A settings page's back request: back to the page below, or to `fallback` when there is none.
// The settings section's own page under every settings page only leads on to the general page, so
// it counts as none.
void goBackFromSettingsPage(AppRouter& router, const QString& fallback);

// A setting the store refused: logged, and told to the teacher as a warning.
void reportRefusedSetting(AppNotificationService& notifications, const QString& what, const RepositoryError& error);

}  // namespace sk
