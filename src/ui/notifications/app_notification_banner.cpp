#include "ui/notifications/app_notification_banner.h"

#include "ui/widgets/decor/soft_shadow.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace sk {
namespace {

constexpr int iconTileSize = 34;
constexpr int glyphSize = 20;

SoftShadow bannerShadow(const SchemeColors& scheme) {
    const QColor shadow = scheme.shadow.isValid() ? scheme.shadow : QColor(Qt::black);
    return {withOpacity(QColor(shadow.rgb()), 0.12), 10, 20};
}

void setTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// The tile behind the kind's icon.
class IconTile final : public QWidget {
public:
    explicit IconTile(const AppNotificationBanner& banner, QWidget* parent) : QWidget(parent), banner_(banner) {
        setFixedSize(iconTileSize, iconTileSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const NotificationTone tone = banner_.tone();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tone.iconTile);
        painter.drawRoundedRect(rect(), 12, 12);
        const double inset = (iconTileSize - glyphSize) / 2.0;
        paintLineGlyph(painter, tone.icon, QRectF(inset, inset, glyphSize, glyphSize), tone.accent);
    }

private:
    const AppNotificationBanner& banner_;
};

}  // namespace

AppNotificationBanner::AppNotificationBanner(ActiveAppNotification notification, QWidget* parent)
    : QWidget(parent), notification_(std::move(notification)) {
    setAttribute(Qt::WA_TranslucentBackground);
    const AppNotificationRequest& request = notification_.request;

    auto* row = new QHBoxLayout(this);
    const QMargins shadow = shadowMargins();
    row->setContentsMargins(shadow.left() + 14, shadow.top() + 12, shadow.right() + 8, shadow.bottom() + 12);
    row->setSpacing(0);
    iconTile_ = new IconTile(*this, this);
    row->addWidget(iconTile_, 0, Qt::AlignTop);
    row->addSpacing(12);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    title_ = new QLabel(request.title.value_or(QString()).trimmed(), this);
    title_->setFont(sizedFont(font(), 14, QFont::Bold));
    title_->setWordWrap(true);
    title_->setVisible(!title_->text().isEmpty());
    texts->addWidget(title_);
    if (!title_->text().isEmpty()) texts->addSpacing(2);
    message_ = new QLabel(request.message, this);
    message_->setFont(sizedFont(font(), 14, QFont::Normal));
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    title_->setTextFormat(Qt::PlainText);
    texts->addWidget(message_);
    if (request.action) {
        texts->addSpacing(10);
        action_ = new QToolButton(this);
        action_->setAutoRaise(true);
        action_->setText(request.action->actionLabel());
        action_->setFont(sizedFont(font(), 14, QFont::Bold));
        action_->setCursor(Qt::PointingHandCursor);
        texts->addWidget(action_, 0, Qt::AlignLeft);
        connect(action_, &QToolButton::clicked, this, [this] {
            if (std::exchange(answered_, true)) return;
            notification_.request.action->run();
            Q_EMIT dismissRequested(notification_.id);
        });
    }
    row->addLayout(texts, 1);
    row->addSpacing(4);

    close_ = new QToolButton(this);
    close_->setAutoRaise(true);
    close_->setIconSize(QSize(glyphSize, glyphSize));
    close_->setCursor(Qt::PointingHandCursor);
    row->addWidget(close_, 0, Qt::AlignTop);
    connect(close_, &QToolButton::clicked, this, [this] {
        if (!std::exchange(answered_, true)) Q_EMIT dismissRequested(notification_.id);
    });

    restyle();
    retranslate();
}

NotificationTone AppNotificationBanner::tone() const {
    return notificationTone(notification_.request.type, SchemeColors::of(this));
}

QMargins AppNotificationBanner::shadowMargins() { return bannerShadow(SchemeColors{}).margins(); }

QRect AppNotificationBanner::cardRect() const { return rect().marginsRemoved(shadowMargins()); }

void AppNotificationBanner::paintEvent(QPaintEvent*) {
    const NotificationTone look = tone();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(cardRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    bannerShadow(SchemeColors::of(this)).paint(painter, card, cornerRadius);
    painter.setPen(QPen(look.border, 1));
    painter.setBrush(look.background);
    painter.drawRoundedRect(card, cornerRadius, cornerRadius);
}

void AppNotificationBanner::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) restyle();
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void AppNotificationBanner::restyle() {
    const NotificationTone look = tone();
    setTextColor(title_, QPalette::WindowText, look.text);
    setTextColor(message_, QPalette::WindowText, look.text);
    if (action_) setTextColor(action_, QPalette::ButtonText, look.accent);
    close_->setIcon(lineGlyphIcon(LineGlyph::close, glyphSize, withOpacity(look.text, 0.8)));
    update();
}

void AppNotificationBanner::retranslate() { close_->setToolTip(tr("Dismiss notification")); }

}  // namespace sk
