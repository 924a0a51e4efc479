#pragma once

#include <QLabel>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace sk {

// The pieces the onboarding pages are built of.

// A page's title: 22 pixels, semi-bold.
QLabel* onboardingPageTitle(QWidget* parent);
// Wrapped plain text of `pixelSize` in the palette role's colour, following the theme.
QLabel* onboardingPageText(int pixelSize, QPalette::ColorRole role, QWidget* parent);

// The step's card in a smooth vertical scroll view: the card at its own height, at the top of a
// column at least as tall as the page. The view takes no focus of its own.
QWidget* onboardingPageFrame(QWidget* cardContent, const QString& cardName);

}  // namespace sk
