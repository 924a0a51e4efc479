/*
 * Draws the two custom widgets of the collision dialog: a button with an icon and two wrapped
 * texts, and a small turning arc. The tile measures and paints with the same text area and fonts,
 * so the height it reports to the layout fits what it draws. The spinner counts no frames: its
 * ticker only asks for repaints while it is shown, and each paint works out the angle from the
 * clock.
 */
#include "features/account/login_data_collision_tiles.h"

#include "core/time/clock.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

constexpr int kTilePaddingX = 12;
constexpr int kTilePaddingY = 10;
constexpr int kTileIconSize = 22;
constexpr int kTileIconGap = 12;
constexpr int kTileRadius = 10;
constexpr int kTileTitleGap = 2;

// Multiplies the alpha the colour already has instead of replacing it: 0.5 applied to a colour at
// 0.8 gives 0.4.
QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(color.alphaF() * alpha);
    return color;
}

}  // namespace

LoginDataCollisionChoiceTile::LoginDataCollisionChoiceTile(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // sizePolicy() returns a copy, so the changed policy has to be set back. The flag tells
    // layouts that the height depends on the width, as narrower tiles wrap onto more lines.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LoginDataCollisionChoiceTile::setLook(ChoiceTileLook look) {
    look_ = std::move(look);
    // A repaint is enough here, since neither icon nor colours affect the size.
    update();
}

void LoginDataCollisionChoiceTile::setTexts(const QString& title, const QString& description) {
    setText(title);
    description_ = description;
    setAccessibleName(title);
    setAccessibleDescription(description);
    // Longer or shorter texts can wrap differently, so the layout must ask for the height again
    // before the repaint is of use.
    updateGeometry();
    update();
}

QFont LoginDataCollisionChoiceTile::titleFont() const { return sizedFont(font(), 14, QFont::DemiBold); }
QFont LoginDataCollisionChoiceTile::descriptionFont() const { return sizedFont(font(), 12, QFont::Normal); }

// The left edge is 12 + 22 + 12 = 46, so a tile 480 wide leaves 480 - 46 - 12 = 422 for text. At
// least 40 is kept for very narrow tiles, and the height of 10000 is just room for wrapping to run
// down freely.
QRect LoginDataCollisionChoiceTile::textRect(int width) const {
    const int left = kTilePaddingX + kTileIconSize + kTileIconGap;
    return QRect(left, kTilePaddingY, std::max(40, width - left - kTilePaddingX), 10000);
}

// With a title 17 high and a description of 30, the text takes 17 + 2 + 30 = 49, more than the
// icon's 22, and the tile becomes 49 + 20 = 69 high. Changes to fonts or gaps must be made in
// paintEvent too.
int LoginDataCollisionChoiceTile::heightForWidth(int width) const {
    const QRect area = textRect(width);
    const int title = QFontMetrics(titleFont()).boundingRect(area, Qt::TextWordWrap, text()).height();
    const int description = QFontMetrics(descriptionFont()).boundingRect(area, Qt::TextWordWrap, description_).height();
    return std::max(kTileIconSize, title + kTileTitleGap + description) + 2 * kTilePaddingY;
}

QSize LoginDataCollisionChoiceTile::sizeHint() const { return {480, heightForWidth(480)}; }
QSize LoginDataCollisionChoiceTile::minimumSizeHint() const { return {240, heightForWidth(240)}; }

void LoginDataCollisionChoiceTile::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor surface = withAlpha(scheme.surfaceContainerHighest, 0.5);
    // The surface gets denser as the user acts: 0.5 at rest, 0.75 under the mouse, 0.9 while
    // pressed. A disabled tile stays at 0.5.
    if (isEnabled() && (underMouse() || isDown())) surface = withAlpha(scheme.surfaceContainerHighest, isDown() ? 0.9 : 0.75);
    painter.setPen(hasFocus() && isEnabled() ? QPen(scheme.primary, 2) : Qt::NoPen);
    painter.setBrush(surface);
    // Drawn one pixel inside the edge so that the focus ring, 2 wide and centred on the path, is
    // not cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kTileRadius, kTileRadius);

    const QColor iconColor = isEnabled() ? look_.accent : scheme.outlineVariant;
    const QColor titleColor =
        isEnabled() ? (look_.titleColor.isValid() ? look_.titleColor : scheme.onSurface) : withAlpha(scheme.onSurface, 0.38);
    const QColor descriptionColor = isEnabled() ? scheme.onSurfaceVariant : withAlpha(scheme.onSurface, 0.38);
    paintMaterialIcon(painter, look_.icon, QRectF(kTilePaddingX, kTilePaddingY, kTileIconSize, kTileIconSize), iconColor);

    const QRect area = textRect(width());
    painter.setFont(titleFont());
    painter.setPen(titleColor);
    // The measured title height decides where the description starts, so a title that wraps onto
    // two lines pushes it down.
    const QRect title = painter.boundingRect(area, Qt::TextWordWrap, text());
    painter.drawText(title, Qt::TextWordWrap, text());
    painter.setFont(descriptionFont());
    painter.setPen(descriptionColor);
    painter.drawText(area.adjusted(0, title.height() + kTileTitleGap, 0, 0), Qt::TextWordWrap, description_);
}

void LoginDataCollisionChoiceTile::keyPressEvent(QKeyEvent* event) {
    // QAbstractButton presses on Space by itself; Enter is added here. Returning without the base
    // call keeps the key from travelling on to the dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// The clock is borrowed and must outlive the spinner, while the ticker is owned.
CollisionBusySpinner::CollisionBusySpinner(const AnimationSeams& seams, QWidget* parent)
    : QWidget(parent), clock_(seams.clock), ticker_(seams.makeTicker()) {
    setFixedSize(16, 16);
    connect(ticker_.get(), &FrameTicker::frame, this, qOverload<>(&QWidget::update));
}

void CollisionBusySpinner::setColor(QColor color) {
    color_ = color;
    update();
}

// Starting on show and stopping on hide means that a hidden busy row causes no repaints.
void CollisionBusySpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ticker_->start();
}

void CollisionBusySpinner::hideEvent(QHideEvent* event) {
    ticker_->stop();
    QWidget::hideEvent(event);
}

void CollisionBusySpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One turn a second, an arc of 270 degrees.
    const std::int64_t ms = clock_->now().microsecondsSinceEpoch() / 1000;
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so the
    // minus sign makes it turn clockwise. At 250 ms into a second the start is -90 degrees, or
    // -1440.
    const int start = static_cast<int>(-(ms % 1000) * 360 / 1000) * 16;
    painter.setPen(QPen(color_, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(rect()).adjusted(1, 1, -1, -1), start, 270 * 16);
}

}  // namespace sk
