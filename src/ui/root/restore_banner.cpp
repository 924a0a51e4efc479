/*
 * Lays out, places, paints and fades the restore banner. The widget is 6 px larger on each side
 * than the card it paints, which leaves room for the shadow, so the margins and the geometry both
 * count kShadowReach. showAt() sets an opacity at once, while fadeTo() records the start, the
 * target and the time and lets the ticker call step() until the fade is done. Both act on the one
 * opacity effect, which covers the card and its labels together.
 */
#include "ui/root/restore_banner.h"

#include "core/time/clock.h"
#include "ui/loading/form_title_splash_loader_view.h"
#include "ui/root/account_gate_texts.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace sk {
namespace {

constexpr int kBannerRadius = 16;
constexpr int kShadowReach = 6;
constexpr int kTopGap = 12;
constexpr int kSideGap = 16;

}  // namespace

RestoreBanner::RestoreBanner(int loaderIndex, const AnimationSeams& seams, QWidget* parent)
    : QWidget(parent), clock_(seams.clock), ticker_(seams.makeTicker()), effect_(new QGraphicsOpacityEffect(this)),
      loader_(new FormTitleSplashLoaderView(loaderIndex, kLoaderSize, seams)), title_(new QLabel),
      explanation_(new QLabel) {
    setObjectName(QStringLiteral("RestoreBanner"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    effect_->setOpacity(0.0);
    setGraphicsEffect(effect_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kShadowReach + 16, kShadowReach + 12, kShadowReach + 16, kShadowReach + 12);
    row->setSpacing(14);
    row->addWidget(loader_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_->setFont(sizedFont(font(), 14, QFont::Bold));
    explanation_->setFont(sizedFont(font(), 12, QFont::Normal));
    explanation_->setWordWrap(true);
    texts->addWidget(title_);
    texts->addWidget(explanation_);
    row->addLayout(texts, 1);
    connect(ticker_.get(), &FrameTicker::frame, this, &RestoreBanner::step);
    retranslate();
}

int RestoreBanner::loaderIndex() const { return loader_->loaderIndex(); }
double RestoreBanner::opacity() const { return effect_->opacity(); }

void RestoreBanner::showAt(double opacity) {
    // A fade still running would overwrite the opacity set here at its next frame.
    ticker_->stop();
    from_ = to_ = opacity;
    effect_->setOpacity(opacity);
    placeInParent();
    show();
    raise();
}

void RestoreBanner::fadeTo(double opacity) {
    // Starting from the opacity shown now lets a new fade take over from an unfinished one without
    // a jump.
    from_ = effect_->opacity();
    to_ = opacity;
    fadeStartMicros_ = clock_->now().microsecondsSinceEpoch();
    ticker_->start();
}

void RestoreBanner::step() {
    // Progress comes from the clock, not from counting frames, so late frames do not lengthen the
    // fade. From 1 to 0, 140 ms in, progress is 0.5, the curve gives 0.875 and the opacity is
    // 0.125. The clamp makes a late last frame land exactly on the target.
    const double progress =
        std::clamp(static_cast<double>(clock_->now().microsecondsSinceEpoch() - fadeStartMicros_) / kFadeMicros, 0.0, 1.0);
    effect_->setOpacity(from_ + (to_ - from_) * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progress));
    if (progress >= 1.0) ticker_->stop();
}

void RestoreBanner::placeInParent() {
    const QWidget* area = parentWidget();
    if (!area) return;
    // In a parent 1280 wide this gives min(572, 1248) = 572 at x = 354, so the card is 560 wide
    // from x = 366 - 6 = 360. A parent 500 wide gives 468, with a card of 456.
    const int width = std::min(kMaxWidth + 2 * kShadowReach, area->width() - 2 * kSideGap);
    // The explanation wraps, so the height depends on the width; without a positive answer the
    // size hint stands in.
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((area->width() - width) / 2, kTopGap - kShadowReach, width, height);
}

void RestoreBanner::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kShadowReach, kShadowReach, -kShadowReach, -kShadowReach);
    // A soft shadow: a few widening rounded rectangles, faint, a little below the card.
    QColor shade = scheme.shadow;
    // Spreads of 6, 4 and 2 px overlap, so the shade is strongest next to the card and fades
    // outwards; each is moved 2 px down.
    for (int spread = kShadowReach; spread > 0; spread -= 2) {
        shade.setAlphaF(0.05);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(card.adjusted(-spread, -spread + 2, spread, spread + 2), kBannerRadius + spread,
                                kBannerRadius + spread);
    }
    QColor surface = scheme.surfaceContainerHigh;
    surface.setAlphaF(0.95);
    painter.setBrush(surface);
    painter.setPen(QPen(scheme.outlineVariant, 1));
    // The half-pixel inset puts the 1 px outline on whole pixels, inside the card's edge.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kBannerRadius, kBannerRadius);
}

void RestoreBanner::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    if (event->type() == QEvent::PaletteChange) {
        const ColorScheme scheme = installedColorScheme();
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, scheme.onSurface);
        // The colours go to the labels, not to the banner itself, whose own palette change would
        // lead back here.
        title_->setPalette(colours);
        colours.setColor(QPalette::WindowText, scheme.onSurfaceVariant);
        explanation_->setPalette(colours);
    }
    QWidget::changeEvent(event);
}

void RestoreBanner::retranslate() {
    title_->setText(AccountGateTexts::restoreTitle());
    explanation_->setText(AccountGateTexts::restoreExplanation());
    setAccessibleName(AccountGateTexts::restoreTitle());
    // New texts may wrap to another height. A hidden banner needs no placing, as showAt() does it.
    if (isVisible()) placeInParent();
}

}  // namespace sk
