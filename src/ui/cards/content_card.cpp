#include "ui/cards/content_card.h"

#include "ui/theme/theme_installer.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace sk {

ContentCard::ContentCard(QWidget* content, QMargins padding, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    setContent(content);
}

void ContentCard::setContent(QWidget* content) {
    if (content_) {
        layout()->removeWidget(content_);
        content_->deleteLater();
    }
    content_ = content;
    if (content_) layout()->addWidget(content_);
}

ContentCardDecoration ContentCard::decoration() const {
    const AppTheme* theme = installedAppTheme();
    return contentCardDecoration(installedColorScheme(), theme ? theme->card.color : QColor(),
                                 installedDecorationTheme());
}

void ContentCard::paintEvent(QPaintEvent*) {
    const ContentCardDecoration look = decoration();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath card;
    card.addRoundedRect(bounds, kContentCardRadius, kContentCardRadius);
    painter.fillPath(card, look.fill);
    if (look.gradient) {
        QLinearGradient gradient(bounds.topLeft(), bounds.bottomRight());
        gradient.setColorAt(0, look.gradient->topLeft);
        gradient.setColorAt(1, look.gradient->bottomRight);
        painter.fillPath(card, gradient);
    }
    if (look.circle) {
        painter.save();
        painter.setClipPath(card);
        painter.setPen(Qt::NoPen);
        painter.setBrush(*look.circle);
        const double d = kContentCardCircleDiameter;
        painter.drawEllipse(QRectF(width() + kContentCardCircleBeyond - d, -kContentCardCircleAbove, d, d));
        painter.restore();
    }
    painter.setPen(QPen(look.outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(card);
}

}  // namespace sk
