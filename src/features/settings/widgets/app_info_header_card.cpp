/*
 * Stacks two logos, fixed texts, a credit line and a version pill into one centred column inside a
 * tour target. The constructor lays everything out once and ends with retranslate(), which fills
 * in the texts that depend on the language; changeEvent() runs it again on a language change and
 * renews the credit line's colour on a palette change. The logo widgets load their picture once
 * and choose at paint time between it and a fallback function. The fallbacks and the pill read the
 * installed colour scheme while painting, so they take up a new theme at their next repaint.
 */
#include "features/settings/widgets/app_info_header_card.h"

#include "ui/cards/content_card.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/program_picture.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace sk {
namespace {

// A logo drawn to fill its square (cropped to the square, corners rounded by `radius`); without
// a picture, `fallback` paints the square.
class LogoPicture final : public QWidget {
public:
    using Fallback = void (*)(QPainter&, const QRectF&);

    // `fallback` must not be null: paintEvent() calls it unchecked when the picture is null. The
    // picture is loaded only here, so a picture that could not be read is not tried again.
    LogoPicture(const QString& asset, int size, qreal radius, Fallback fallback, QWidget* parent)
        : QWidget(parent), picture_(ProgramPicture::load(asset)), radius_(radius), fallback_(fallback) {
        setFixedSize(size, size);
    }

    bool showsPicture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF square(rect());
        if (picture_.isNull()) {
            fallback_(painter, square);
            // The fallback paints unclipped and has to round its own corners; `radius_` applies to
            // the picture only.
            return;
        }
        QPainterPath clip;
        clip.addRoundedRect(square, radius_, radius_);
        painter.setClipPath(clip);
        const QSizeF own = picture_.size();
        // Taking the larger ratio makes the picture cover the square without distortion. A 200 by
        // 100 picture in a square of 88 gives 0.44 and 0.88; 0.88 wins and it is drawn 176 by 88.
        // The smaller ratio would leave empty bands.
        const qreal scale = std::max(square.width() / own.width(), square.height() / own.height());
        const QSizeF drawn = own * scale;
        // Centred on the square, so the overhang is shared by both sides: at 176 wide the left
        // edge lies at 44 - 88 = -44, and the clip cuts 44 pixels off each side.
        picture_.paint(painter, QRectF(square.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn));
    }

private:
    ProgramPicture picture_;
    qreal radius_;
    Fallback fallback_;
};

// The corner radius of 20 repeats the one the constructor passes for the product logo; change both
// together so that picture and fallback keep the same shape. Subtracting 21, half of 42, centres
// the icon.
void paintProductFallback(QPainter& painter, const QRectF& square) {
    const ColorScheme scheme = installedColorScheme();
    painter.setPen(Qt::NoPen);
    painter.setBrush(scheme.primaryContainer);
    painter.drawRoundedRect(square, 20, 20);
    paintMaterialIcon(painter, u"auto_awesome", QRectF(square.center() - QPointF(21, 21), QSizeF(42, 42)),
                      scheme.onPrimaryContainer);
}

// Draws the icon alone, with no box behind it. At 24 pixels in the 28-pixel logo it keeps a margin
// of 2 on each side.
void paintMakerFallback(QPainter& painter, const QRectF& square) {
    paintMaterialIcon(painter, u"business", QRectF(square.center() - QPointF(12, 12), QSizeF(24, 24)),
                      installedColorScheme().onSurfaceVariant);
}

// The version's pill: the secondary container behind the text, corners rounded 16.
class VersionPill final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // The inner block ends this painter before QLabel::paintEvent() opens its own, as Qt
            // allows one active painter on a widget at a time. The pill has to come first, or it
            // would cover the text.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(installedColorScheme().secondaryContainer);
            painter.drawRoundedRect(QRectF(rect()), 16, 16);
        }
        QLabel::paintEvent(event);
    }
};

// Makes the centred, wrapping labels of the column. The colour is left to the caller, which sets a
// palette role or a palette of its own.
QLabel* headerCardText(int pixelSize, QFont::Weight weight, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(sizedFont(label->font(), pixelSize, weight));
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Both strings are moved into the members first, so the body must read `versionLabel_` and
// `ideaContributor_`, not the emptied parameters.
AppInfoHeaderCard::AppInfoHeaderCard(QString versionLabel, QString ideaContributor, QWidget* parent)
    : QWidget(parent), versionLabel_(std::move(versionLabel)), ideaContributor_(std::move(ideaContributor)) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(8);
    productLogo_ = new LogoPicture(kProductLogo, 88, 20, paintProductFallback, content);
    column->addWidget(productLogo_, 0, Qt::AlignHCenter);

    auto* maker = new QHBoxLayout;
    maker->setSpacing(8);
    // A radius of 15 is more than half of 28; Qt limits it to 14, so the picture is cut to a
    // circle.
    makerLogo_ = new LogoPicture(kMakerLogo, 28, 15, paintMakerFallback, content);
    auto* makerName = new QLabel(QStringLiteral("Halvo N Rix"), content);
    makerName->setFont(sizedFont(makerName->font(), 14, QFont::Medium));
    // Equal stretches on both sides keep the logo and the name together in the middle of the row.
    maker->addStretch(1);
    maker->addWidget(makerLogo_);
    maker->addWidget(makerName);
    maker->addStretch(1);
    column->addLayout(maker);

    auto* title = headerCardText(20, QFont::Bold, content);
    title->setText(QStringLiteral("Quennet: Sheet Keeper"));
    column->addWidget(title);
    tagline_ = headerCardText(14, QFont::Normal, content);
    // A palette role rather than a fixed colour lets the label follow theme changes by itself.
    tagline_->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(tagline_);
    auto* description = headerCardText(12, QFont::Normal, content);
    description->setForegroundRole(QPalette::PlaceholderText);
    description->setText(QStringLiteral("Offline-first teacher form recording with reusable templates, classroom "
                                        "records, and optional account-linked sync tools."));
    column->addWidget(description);
    credit_ = headerCardText(12, QFont::DemiBold, content);
    QPalette creditColours = credit_->palette();
    // This colour is written into the label's own palette, where a later theme does not replace
    // it. That is why changeEvent() has to renew it.
    creditColours.setColor(QPalette::WindowText, installedColorScheme().primary);
    credit_->setPalette(creditColours);
    credit_->setText(QStringLiteral("Innovation by ") + ideaContributor_);
    column->addWidget(credit_);
    pill_ = new VersionPill(content);
    pill_->setObjectName(QStringLiteral("AppInfoVersionPill"));
    pill_->setFont(sizedFont(pill_->font(), 13, QFont::Medium));
    pill_->setContentsMargins(12, 4, 12, 4);
    column->addWidget(pill_, 0, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The title stays empty until retranslate() sets it, so the target, the tagline and the pill
    // must all exist before that call.
    target_ = new GuidedTutorialTarget(new ContentCard(content), QString());
    layout->addWidget(target_);
    retranslate();
}

// The member is a plain QWidget pointer because LogoPicture is local to this source file. The cast
// holds as long as the constructor stores nothing but a LogoPicture there.
bool AppInfoHeaderCard::showsProductPicture() const { return static_cast<LogoPicture*>(productLogo_)->showsPicture(); }

bool AppInfoHeaderCard::showsMakerPicture() const { return static_cast<LogoPicture*>(makerLogo_)->showsPicture(); }

void AppInfoHeaderCard::retranslate() {
    target_->setTitle(tr("App Info"));
    tagline_->setText(tr("Offline-first form recording for teachers"));
    // The stored label replaces %1, so "1.2" is shown as "Version 1.2" and a translation may put
    // the number elsewhere.
    pill_->setText(tr("Version %1").arg(versionLabel_));
}

void AppInfoHeaderCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    if (event->type() == QEvent::PaletteChange) {
        // The credit line keeps the theme's primary colour through a theme change.
        QPalette colours = credit_->palette();
        // Comparing first avoids setting the palette, and repainting the label, when the colour is
        // already right.
        if (colours.color(QPalette::WindowText) != installedColorScheme().primary) {
            colours.setColor(QPalette::WindowText, installedColorScheme().primary);
            credit_->setPalette(colours);
        }
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
