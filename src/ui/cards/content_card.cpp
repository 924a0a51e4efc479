#include "ui/cards/content_card.h"

#include "ui/theme/theme_installer.h"
#include "ui/widgets/painting/cached_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace sk {
namespace {

QString cardPictureKey(const ContentCardDecoration& look) {
    QString key = QStringLiteral("sk-content-card:") + pictureColorKey(look.fill) + QLatin1Char(':') + pictureColorKey(look.outline);
    if (look.gradient)
        key += QLatin1Char(':') + pictureColorKey(look.gradient->topLeft) + QLatin1Char('-') + pictureColorKey(look.gradient->bottomRight);
    if (look.circle) key += QLatin1Char(':') + pictureColorKey(*look.circle);
    return key;
}

}  // namespace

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
    QPainter painter(this);
    paintCachedContentCard(painter, rect(), decoration());
}

void paintContentCard(QPainter& painter, const QRectF& bounds, const ContentCardDecoration& look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(card, kContentCardRadius, kContentCardRadius);
    painter.fillPath(path, look.fill);
    if (look.gradient) {
        QLinearGradient gradient(card.topLeft(), card.bottomRight());
        gradient.setColorAt(0, look.gradient->topLeft);
        gradient.setColorAt(1, look.gradient->bottomRight);
        painter.fillPath(path, gradient);
    }
    if (look.circle) {
        painter.setClipPath(path);
        painter.setPen(Qt::NoPen);
        painter.setBrush(*look.circle);
        const double d = kContentCardCircleDiameter;
        painter.drawEllipse(QRectF(bounds.right() + kContentCardCircleBeyond - d, bounds.top() - kContentCardCircleAbove, d, d));
        painter.setClipping(false);
    }
    painter.setPen(QPen(look.outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void paintCachedContentCard(QPainter& painter, const QRect& bounds, const ContentCardDecoration& look) {
    if (bounds.isEmpty() || !fitsPictureCache(painter, bounds.size())) return paintContentCard(painter, bounds, look);
    paintRepeatedPicture(painter, bounds.topLeft(), bounds.size(), cardPictureKey(look),
                         [&look](QPainter& onPicture, const QRectF& card) { paintContentCard(onPicture, card, look); });
}

}  // namespace sk
