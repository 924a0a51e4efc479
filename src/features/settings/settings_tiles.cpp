/*
 * Sizes and paints the rows of the settings pages: a pressable tile drawn by hand and an informing
 * row built from labels. The tile's setters store state and ask for a repaint, and paintEvent
 * draws from that state and the colour scheme installed at that moment. Measuring and painting
 * both go through subtitleBox, so the height a layout is told matches the lines drawn. Heights of
 * wrapped subtitles are kept between calls and hold only for the current text and font. The
 * informing row leaves drawing to its labels.
 */
#include "features/settings/settings_tiles.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {

SettingsTileButton::SettingsTileButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The title is painted by hand and not passed to the button's own text, so the accessible name has
// to be set here for screen readers.
void SettingsTileButton::setTitle(const QString& title) {
    title_ = title;
    setAccessibleName(title);
    update();
}

void SettingsTileButton::setSubtitle(const QString& subtitle) {
    subtitle_ = subtitle;
    setAccessibleDescription(subtitle);
    forgetWrappedSubtitle();
    update();
}

// Must run whenever the subtitle or the font changes, because the kept heights are keyed by width
// alone. A one-line tile keeps its hint of 60 whatever the text, so only a wrapping tile asks for
// a new layout.
void SettingsTileButton::forgetWrappedSubtitle() {
    wrappedHeights_.clear();
    if (subtitleWraps_) updateGeometry();
}

void SettingsTileButton::setIcons(QString leading, QString trailing) {
    leadingIcon_ = std::move(leading);
    trailingIcon_ = std::move(trailing);
    update();
}

void SettingsTileButton::setDanger(bool danger) {
    danger_ = danger;
    update();
}

// Keeps the size policy's flag in step with hasHeightForWidth. sizePolicy() returns a copy, so the
// changed policy has to be set back.
void SettingsTileButton::setSubtitleWraps(bool wraps) {
    subtitleWraps_ = wraps;
    wrappedHeights_.clear();
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(wraps);
    setSizePolicy(policy);
    updateGeometry();
}

namespace {

// The leading icon starts at 16 and is 24 wide, so 56 leaves a gap of 16 before the texts. The
// trailing icon starts 40 from the right edge, so 48 leaves a gap of 8. paintEvent places the
// icons with its own numbers, which must change along with these.
constexpr int kTextLeft = 56;
constexpr int kTextRightMargin = 48;
constexpr std::size_t kWrappedWidthsKept = 4;

QFont tileTitleFont(const QFont& base) { return sizedFont(base, 15, QFont::Normal); }
QFont tileSubtitleFont(const QFont& base) { return sizedFont(base, 13, QFont::Normal); }

}  // namespace

// Where the subtitle goes when its first line starts at `top`; the height does not depend on
// `top`, so callers that only measure pass 0. A tile 320 wide leaves 320 - 56 - 48 = 216 for the
// text. An empty subtitle has height 0, which lets the title centre alone.
QRect SettingsTileButton::subtitleBox(int width, int top) const {
    const int textWidth = width - kTextLeft - kTextRightMargin;
    if (subtitle_.isEmpty()) return {kTextLeft, top, textWidth, 0};
    const QFontMetrics metrics(tileSubtitleFont(font()));
    if (!subtitleWraps_) return {kTextLeft, top, textWidth, metrics.height()};
    // Layouts ask the height at the same few widths many times: the wrapped text is measured once
    // per width, and the widths a resize passes through are let go.
    const auto known = std::find_if(wrappedHeights_.begin(), wrappedHeights_.end(),
                                    [textWidth](const std::pair<int, int>& measured) { return measured.first == textWidth; });
    if (known != wrappedHeights_.end()) return {kTextLeft, top, textWidth, known->second};
    // New widths are appended, so the front entry is the one measured longest ago.
    if (wrappedHeights_.size() >= kWrappedWidthsKept) wrappedHeights_.erase(wrappedHeights_.begin());
    // A tile 104 wide or less leaves no text width; measuring with at least 1 keeps the rectangle
    // valid, while the entry is still stored under the unclamped width so that the next lookup
    // finds it.
    const int height =
        metrics.boundingRect(QRect(0, 0, std::max(textWidth, 1), 10000), Qt::TextWordWrap, subtitle_).height();
    wrappedHeights_.emplace_back(textWidth, height);
    return {kTextLeft, top, textWidth, height};
}

void SettingsTileButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) forgetWrappedSubtitle();
    QAbstractButton::changeEvent(event);
}

// The texts plus 20, which centring splits into 10 above and 10 below, but at least 60. With a
// title of 18, a subtitle of 16 gives 54 and so 60, while one of 48 gives 86.
int SettingsTileButton::heightForWidth(int width) const {
    const int titleHeight = QFontMetrics(tileTitleFont(font())).height();
    return std::max(60, titleHeight + subtitleBox(width, 0).height() + 20);
}

QSize SettingsTileButton::sizeHint() const { return {320, subtitleWraps_ ? heightForWidth(320) : 60}; }

// The base class already presses on Space; Return and Enter are added here and go through click(),
// so they emit the same signals as a mouse click.
void SettingsTileButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void SettingsTileButton::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The focus ring's pen is 2 wide and centred on this outline, so an inset of 1 keeps it inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (isDown() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(scheme.onSurface, isDown() ? 0.1 : 0.05));
        painter.drawRoundedRect(box, 12, 12);
    }
    // Qt sets this attribute on the window once focus has been moved by keyboard, so a tile
    // focused by a mouse click alone shows no ring.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(scheme.primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, 12, 12);
    }
    paintMaterialIcon(painter, leadingIcon_, QRectF(16, height() / 2.0 - 12, 24, 24),
                      danger_ ? scheme.error : scheme.onSurfaceVariant);
    const int textLeft = kTextLeft;
    const int textWidth = width() - textLeft - kTextRightMargin;
    const QFont titleFont = tileTitleFont(font());
    const QFont subtitleFont = tileSubtitleFont(font());
    const int titleHeight = QFontMetrics(titleFont).height();
    const int subtitleHeight = subtitleBox(width(), 0).height();
    // Centres title and subtitle as one block: in a height of 60, texts of 18 and 16 start at 13.
    const int top = (height() - titleHeight - subtitleHeight) / 2;
    painter.setFont(titleFont);
    painter.setPen(danger_ ? scheme.error : scheme.onSurface);
    painter.drawText(QRect(textLeft, top, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(titleFont).elidedText(title_, Qt::ElideRight, textWidth));
    painter.setFont(subtitleFont);
    painter.setPen(scheme.onSurfaceVariant);
    if (subtitleWraps_) {
        painter.drawText(subtitleBox(width(), top + titleHeight), Qt::AlignLeft | Qt::TextWordWrap, subtitle_);
    } else {
        painter.drawText(QRect(textLeft, top + titleHeight, textWidth, subtitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(subtitleFont).elidedText(subtitle_, Qt::ElideRight, textWidth));
    }
    paintMaterialIcon(painter, trailingIcon_, QRectF(width() - 40, height() / 2.0 - 12, 24, 24), scheme.onSurfaceVariant);
}

// The labels are children of the tile and are deleted with it. The texts take all the width the
// icon leaves, and the icon stays level with the top when the text wraps.
SettingsInfoTile::SettingsInfoTile(const QString& icon, QWidget* parent)
    : QWidget(parent), iconName_(icon), icon_(new QLabel(this)), title_(new QLabel(this)), text_(new QLabel(this)) {
    title_->setFont(sizedFont(title_->font(), 15, QFont::Normal));
    text_->setFont(sizedFont(text_->font(), 13, QFont::Normal));
    text_->setWordWrap(true);
    // A palette role instead of a fixed colour, so the text follows a theme change without help
    // from restyle.
    text_->setForegroundRole(QPalette::PlaceholderText);
    icon_->setFixedSize(24, 24);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(text_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(16);
    layout->addWidget(icon_, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    restyle();
}

void SettingsInfoTile::setTexts(const QString& title, const QString& text) {
    title_->setText(title);
    text_->setText(text);
}

// The icon's colour is baked into its pixmap, so it has to be rendered again on each palette
// change.
void SettingsInfoTile::restyle() {
    icon_->setPixmap(materialIcon(iconName_, installedColorScheme().onSurfaceVariant).pixmap(24, 24));
}

void SettingsInfoTile::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) restyle();
    QWidget::changeEvent(event);
}

}  // namespace sk
