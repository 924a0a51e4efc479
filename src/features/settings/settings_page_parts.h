#pragma once

#include "domain/common/repository_error.h"

#include <QMargins>
#include <QString>

class QLabel;
class QWidget;
class QVBoxLayout;

namespace sk {

class AppNotificationService;

// The pieces the settings pages are built of.

// A card's heading: 16 pixels, semi-bold.
QLabel* settingsCardHeading(QWidget* parent);
// Wrapped text of `pixelSize`, muted when asked.
QLabel* settingsCardText(int pixelSize, bool muted, QWidget* parent);

// A vertically scrolling column of cards with `spacing` between them; the page owns it. The
// column's layout comes back through `column`.
QWidget* settingsPageColumn(QWidget* page, int spacing, QVBoxLayout** column);

// A setting the store refused: logged, and told to the teacher as a warning, in the sentence of
// the error (a general one when it is technical).
void reportRefusedSetting(AppNotificationService& notifications, const QString& what, const RepositoryError& error);

}  // namespace sk
