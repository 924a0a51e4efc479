#pragma once

#include "features/onboarding/onboarding_theme_choice.h"
#include "ui/theme/app_theme.h"

#include <QStyledItemDelegate>

#include <map>
#include <utility>

namespace sk {

// Paints one theme choice as a card in the installed theme: its name with a sun, a moon or (when
// selected) a check, over a strip in the colours of the choice's own theme (its decoration tints
// or its surfaces, three swatches of its key colours and two bars). The selected card has a
// primary border 2 wide. Each choice's theme is made once, when its card is first painted.
class OnboardingThemeChoiceDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The choice's own theme: the default settings with its preset and mode.
    const AppTheme& previewTheme(const OnboardingThemeChoice& choice) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintStrip(QPainter& painter, const QRectF& strip, const AppTheme& preview) const;

    mutable std::map<std::pair<ColorSchemePreset, bool>, AppTheme> previews_;
};

}  // namespace sk
