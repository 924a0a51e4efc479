/*
 * Lays out a glyph, an optional title and a message in one box layout whose direction depends on
 * the width mode, and paints a rounded background behind them. In bounded mode the sizes come from
 * the layout; in unbounded mode sizeHint measures the unwrapped text, caps the width by the window
 * and derives the height from it. Colours come from the options or else from the scheme, and
 * restyle puts the text colour into the labels and the glyph at construction and after each
 * palette change.
 */
#include "ui/views/adaptive_info_panel.h"

#include "ui/colour/scheme_colors.h"
#include "ui/theme/sized_font.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

constexpr int padding = 12;
constexpr int gap = 8;

// Rounded up, and one more, so that the label's own line breaking keeps the line whole.
int widestLine(const QLabel* label) {
    double widest = 0;
    const QFontMetricsF metrics(label->font());
    // Only explicit line breaks count here, because the width wanted is that of the text before
    // any wrapping. A widest line of 100.2 gives 101 + 1 = 102.
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return static_cast<int>(std::ceil(widest)) + 1;
}

}  // namespace

AdaptiveInfoPanel::AdaptiveInfoPanel(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout_->setContentsMargins(padding, padding, padding, padding);
    layout_->setSpacing(gap);
    glyph_ = new QLabel(this);
    glyph_->setFixedSize(options_.glyphSize, options_.glyphSize);
    layout_->addWidget(glyph_, 0, Qt::AlignTop | Qt::AlignLeft);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->setAlignment(Qt::AlignTop);
    if (options_.title) {
        title_ = new QLabel(*options_.title, this);
        title_->setTextFormat(Qt::PlainText);
        title_->setWordWrap(true);
        title_->setFont(sizedFont(font(), 14, QFont::Bold));
        texts->addWidget(title_);
    }
    message_ = new QLabel(options_.message, this);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setFont(sizedFont(font(), 12, QFont::Normal));
    texts->addWidget(message_);
    layout_->addLayout(texts, 1);
    // Must come after the labels are made: glyph_ and message_ hold no valid pointer before that.
    restyle();
}

void AdaptiveInfoPanel::setUnboundedWidth(bool unbounded) {
    if (unbounded == unbounded_) return;
    unbounded_ = unbounded;
    layout_->setDirection(unbounded ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Fixed makes a parent layout keep to the width of sizeHint instead of stretching or squeezing
    // the panel.
    setSizePolicy(unbounded ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Preferred);
    updateGeometry();
}

QColor AdaptiveInfoPanel::backgroundColor() const {
    if (options_.background.isValid()) return options_.background;
    const SchemeColors scheme = SchemeColors::of(this);
    QColor base = scheme.surfaceContainerHighest.isValid() ? scheme.surfaceContainerHighest : scheme.surface;
    // Only the scheme's colour is made half transparent; a background from the options is used
    // with its own alpha.
    base.setAlpha(128);
    return base;
}

QColor AdaptiveInfoPanel::textColor() const {
    if (options_.textColor.isValid()) return options_.textColor;
    const SchemeColors scheme = SchemeColors::of(this);
    return scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
}

// A window 400 wide gives 368, one 1000 wide gives 520, and one 150 wide gives 180, which is then
// wider than the window.
int AdaptiveInfoPanel::unboundedWidthCap() const { return std::clamp(window()->width() - 32, 180, 520); }

int AdaptiveInfoPanel::naturalTextWidth() const {
    return std::max(title_ ? widestLine(title_) : 0, widestLine(message_));
}

QSize AdaptiveInfoPanel::sizeHint() const {
    if (!unbounded_) return QWidget::sizeHint();
    const int content = std::max(options_.glyphSize, naturalTextWidth()) + 2 * padding;
    const int width = std::min(content, unboundedWidthCap());
    // The labels wrap, so the height depends on the final width and is asked for only after the
    // cap. Text 200 wide gives 200 + 24 = 224; under a cap of 180 it wraps and the panel grows
    // taller.
    return {width, heightForWidth(width)};
}

QSize AdaptiveInfoPanel::minimumSizeHint() const {
    // Equal to the hint in unbounded mode, so that a layout does not shrink the panel below its
    // content.
    return unbounded_ ? sizeHint() : QWidget::minimumSizeHint();
}

void AdaptiveInfoPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor());
    painter.drawRoundedRect(rect(), 12, 12);
}

void AdaptiveInfoPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // restyle sets the palettes of the labels and not of the panel, so it does not lead back here.
    if (event->type() == QEvent::PaletteChange) restyle();
}

void AdaptiveInfoPanel::restyle() {
    const QColor color = textColor();
    for (QLabel* label : {title_, message_}) {
        if (!label) continue;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
    // The glyph is single-coloured, in the text colour.
    QPixmap glyph = options_.glyph.pixmap(options_.glyphSize, options_.glyphSize);
    // SourceIn keeps the glyph's alpha and replaces its colour. An empty icon gives a null pixmap,
    // which cannot be painted on.
    if (!glyph.isNull()) {
        QPainter painter(&glyph);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(glyph.rect(), color);
    }
    glyph_->setPixmap(glyph);
    update();
}

}  // namespace sk
