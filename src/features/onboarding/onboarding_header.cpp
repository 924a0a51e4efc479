/*
 * Lays out the logo beside a wrapping welcome line, with the two pills in a flow layout below. The
 * logo and the pills paint themselves and read the installed colour scheme at each paint, so they
 * hold no colours that could go stale. The visible texts are set only in retranslate, which runs
 * at the end of construction and again at each language change.
 */
#include "features/onboarding/onboarding_header.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/assets/asset_locator.h"
#include "ui/widgets/icons/line_glyph.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kLogoSize = 56;

// The logo picture, 56 square, cover fit with corners rounded 5; without one, a box in the
// primary-container colour with corners rounded 18 and a sparkle.
class OnboardingLogo final : public QWidget {
public:
    // The picture is loaded once, here. Whether it came out null decides at each paint between the
    // picture and the drawn box.
    explicit OnboardingLogo(QWidget* parent) : QWidget(parent), picture_(loadAssetPixmap(OnboardingHeader::kLogoAsset)) {
        setFixedSize(kLogoSize, kLogoSize);
        setAccessibleName(QStringLiteral("Quennet"));
    }
    bool hasPicture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box(rect());
        QPainterPath clip;
        if (hasPicture()) {
            clip.addRoundedRect(box, 5, 5);
            painter.setClipPath(clip);
            // Scales the picture until it covers the box, then centres it and lets the clip cut
            // the overhang. A picture of 112 by 224 becomes 56 by 112 and is drawn from y = -28,
            // losing 28 pixels at the top and at the bottom.
            const QSizeF covered = QSizeF(picture_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
            painter.drawPixmap(QRectF(QPointF(box.center().x() - covered.width() / 2, box.center().y() - covered.height() / 2),
                                      covered),
                               picture_, QRectF(picture_.rect()));
            return;
        }
        const ColorScheme scheme = installedColorScheme();
        clip.addRoundedRect(box, 18, 18);
        painter.fillPath(clip, scheme.primaryContainer);
        paintLineGlyph(painter, LineGlyph::sparkles, box.adjusted(14, 14, -14, -14), scheme.onPrimaryContainer);
    }

private:
    QPixmap picture_;
};

// A small fully rounded chip on a translucent surface: a 16-pixel icon and a semi-bold label.
class OnboardingPill final : public QWidget {
public:
    OnboardingPill(LineGlyph glyph, QLabel* label, QWidget* parent) : QWidget(parent), glyph_(glyph) {
        label->setFont(sizedFont(label->font(), 12, QFont::DemiBold));
        auto* layout = new QHBoxLayout(this);
        // The left margin keeps room for the icon, which is painted and not part of the layout: 10
        // before it, 16 for it and 6 after it. The 10 and the 16 must match the icon's rectangle
        // in paintEvent.
        layout->setContentsMargins(10 + 16 + 6, 5, 12, 5);
        layout->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The one-pixel pen is centred on the path, so the half-pixel inset keeps the outline
        // inside the widget and on whole pixels.
        const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(withOpacity(scheme.outlineVariant, 0.6), 1));
        painter.setBrush(withOpacity(scheme.surface, 0.72));
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        paintLineGlyph(painter, glyph_, QRectF(10, (height() - 16) / 2.0, 16, 16), scheme.primary);
    }

private:
    LineGlyph glyph_;
};

}  // namespace

// The two pill labels start without a parent; each is adopted when its pill adds it to the pill's
// own layout. The header keeps the pointers only to set their texts.
OnboardingHeader::OnboardingHeader(QWidget* parent)
    : QWidget(parent), logo_(new OnboardingLogo(this)), welcome_(new QLabel(this)), offlineFirst_(new QLabel),
      noTelemetry_(new QLabel) {
    welcome_->setTextFormat(Qt::PlainText);
    welcome_->setWordWrap(true);
    welcome_->setFont(sizedFont(welcome_->font(), 24, QFont::Bold));
    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(logo_);
    top->addWidget(welcome_, 1);

    auto* pills = new FlowLayout(nullptr, 8, 8);
    pills->addWidget(new OnboardingPill(LineGlyph::bolt, offlineFirst_, this));
    pills->addWidget(new OnboardingPill(LineGlyph::lock, noTelemetry_, this));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addLayout(pills);
    retranslate();
}

// The cast holds because the constructor always puts an OnboardingLogo in logo_. The member is a
// plain QWidget pointer since that class is local to this source file.
bool OnboardingHeader::showsLogoPicture() const { return static_cast<OnboardingLogo*>(logo_)->hasPicture(); }

void OnboardingHeader::retranslate() {
    welcome_->setText(tr("Welcome to Quennet"));
    offlineFirst_->setText(tr("Offline-first"));
    noTelemetry_->setText(tr("No hidden telemetry"));
}

void OnboardingHeader::changeEvent(QEvent* event) {
    // Qt sends this event when a translator is installed or removed, so the texts change while the
    // header is showing.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
