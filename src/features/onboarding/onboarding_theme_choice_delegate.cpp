/*
 * Paints one theme card: the frame, the name, an icon and a strip of sample colours. Two themes
 * meet here: the card itself is drawn in the installed colour scheme, while the strip uses the
 * theme that the card offers, so a theme can be seen without being installed. paint reads the
 * choice and the selection from the model index, works out the layout and hands the strip to
 * paintStrip. The preview themes come from previewTheme, which keeps the ones it has built.
 */
#include "features/onboarding/onboarding_theme_choice_delegate.h"

#include "features/onboarding/onboarding_theme_choice_list_model.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/line_glyph.h"
#include "ui/widgets/text/elided_lines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace sk {
namespace {

constexpr double kCardRadius = 20;
constexpr double kCardPadding = 16;
constexpr double kIconSize = 20;
constexpr double kStripHeight = 44;
constexpr double kStripRadius = 16;
constexpr double kSwatch = 12;

}  // namespace

// Builds a theme the first time a card needs it, so later repaints only look it up. The key holds
// a dark flag and not the mode, so every mode other than dark is previewed as light and shares one
// entry.
const AppTheme& OnboardingThemeChoiceDelegate::previewTheme(const OnboardingThemeChoice& choice) const {
    const bool dark = choice.mode == AppThemeMode::dark;
    const auto key = std::make_pair(choice.preset, dark);
    auto found = previews_.find(key);
    if (found == previews_.end()) {
        // Apart from the preset and the mode the settings keep their defaults, so the preview does
        // not reflect other settings the user has changed.
        AppThemeSettings settings;
        settings.scheme = choice.preset;
        settings.mode = choice.mode;
        found = previews_.emplace(key, dark ? AppTheme::dark(settings) : AppTheme::light(settings)).first;
    }
    return found->second;
}

void OnboardingThemeChoiceDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    const OnboardingThemeChoice choice = OnboardingThemeChoiceListModel::choiceAt(index);
    const bool selected = index.data(OnboardingThemeChoiceListModel::SelectedRole).toBool();
    const ColorScheme scheme = installedColorScheme();
    // The view uses the same painter for its other items, so the pen, brush, font and hints set
    // here must be undone by the restore at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The selected outline is two pixels wide and centred on this edge, so the inset of 1 keeps it
    // within the item's rectangle.
    const QRectF card = QRectF(option.rect).adjusted(1, 1, -1, -1);
    QPainterPath frame;
    frame.addRoundedRect(card, kCardRadius, kCardRadius);
    painter->fillPath(frame, scheme.surface);
    // The hover tint goes over the surface but under the outline, the name and the icon, so it
    // does not dull them.
    if (option.state & QStyle::State_MouseOver) painter->fillPath(frame, withOpacity(scheme.onSurface, 0.05));
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(withOpacity(scheme.primary, 0.55), 2, Qt::DashLine));
        painter->drawRoundedRect(card.adjusted(-0.5, -0.5, 0.5, 0.5), kCardRadius + 1, kCardRadius + 1);
    }
    painter->setPen(selected ? QPen(scheme.primary, 2) : QPen(scheme.outlineVariant, 1));
    // Without this, drawPath would also fill the card with whatever brush the painter carries and
    // cover the surface and the hover tint.
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(frame);

    const QFont nameFont = sizedFont(option.font, 14, QFont::DemiBold);
    const QFontMetricsF metrics(nameFont);
    const QRectF padded = card.adjusted(kCardPadding, kCardPadding, -kCardPadding, -kCardPadding);
    // Leaves the icon's width and a gap of 8 free at the right, so the name does not run under the
    // icon. For an item 260 wide the card is 258, the padded width 226 and the name width 198.
    const int nameWidth = static_cast<int>(padded.width() - kIconSize - 8);
    const QStringList lines = elidedLines(choice.displayName(), nameFont, nameWidth, 2);
    // The name and the strip sit together in the middle of the card.
    const double nameHeight = std::max(metrics.height() * static_cast<double>(lines.size()), kIconSize);
    // An item 130 high leaves 128 - 32 = 96 inside the padding. A name height of 20 makes the
    // block 20 + 10 + 44 = 74, which starts (96 - 74) / 2 = 11 down. A block taller than the space
    // starts at the top padding and runs over at the bottom, because the offset is held at 0 or
    // more.
    const double block = nameHeight + 10 + kStripHeight;
    const QRectF inside(padded.left(), padded.top() + std::max(0.0, (padded.height() - block) / 2), padded.width(),
                        block);
    const QRectF icon(inside.right() - kIconSize, inside.top(), kIconSize, kIconSize);
    // The check mark takes the place of the sun or moon; on a selected card the mode can still be
    // read from the name.
    const LineGlyph glyph = selected ? LineGlyph::checkCircle
                                     : (choice.mode == AppThemeMode::dark ? LineGlyph::moon : LineGlyph::sun);
    paintLineGlyph(*painter, glyph, icon, selected ? scheme.primary : scheme.onSurfaceVariant);

    painter->setFont(nameFont);
    painter->setPen(scheme.onSurface);
    double top = inside.top();
    // The lines are already broken and shortened to nameWidth, so each is drawn in a row of its
    // own and needs no wrapping by the painter.
    for (const QString& line : lines) {
        painter->drawText(QRectF(inside.left(), top, nameWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += metrics.height();
    }

    const double stripTop = inside.top() + nameHeight + 10;
    paintStrip(*painter, QRectF(inside.left(), stripTop, inside.width(), kStripHeight), previewTheme(choice));
    painter->restore();
}

void OnboardingThemeChoiceDelegate::paintStrip(QPainter& painter, const QRectF& strip, const AppTheme& preview) const {
    const ColorScheme& colours = preview.colors;
    QLinearGradient gradient(strip.topLeft(), strip.bottomRight());
    if (preview.decoration.intensity > 0) {
        gradient.setColorAt(0, preview.decoration.panelTint);
        gradient.setColorAt(1, preview.decoration.artworkTint);
    } else {
        gradient.setColorAt(0, colours.surfaceContainerHighest);
        gradient.setColorAt(1, colours.surface);
    }
    QPainterPath shape;
    shape.addRoundedRect(strip, kStripRadius, kStripRadius);
    painter.fillPath(shape, gradient);

    const QColor third = colorOr(colours.tertiary, colours.secondary);
    // The three swatches start 14, 32 and 50 pixels from the strip's left edge and end at 62. The
    // longer bar begins 86 from the right edge, so the two groups stay apart only while the strip
    // is wider than 148.
    double x = strip.left() + 14;
    for (const QColor& swatch : {colours.primary, colours.secondary, third}) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(swatch);
        painter.drawEllipse(QRectF(x, strip.center().y() - kSwatch / 2, kSwatch, kSwatch));
        x += kSwatch + 6;
    }
    const double right = strip.right() - 14;
    // Both bars are 4 high and end at the same right edge; they lie 2 above and 2 below the
    // middle, which leaves a gap of 4 between them.
    painter.fillRect(QRectF(right - 72, strip.center().y() - 6, 72, 4), withOpacity(colours.primary, 0.85));
    painter.fillRect(QRectF(right - 48, strip.center().y() + 2, 48, 4), colours.surfaceContainerHighest);
}

// One size serves every card, whatever its name, because paint cuts the name to two lines. paint
// itself works from option.rect, so the view may give a card another size.
QSize OnboardingThemeChoiceDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {260, 130};
}

}  // namespace sk
