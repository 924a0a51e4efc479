#include "ui/shell/school_logo_button.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/assets/asset_locator.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace sk {

SchoolLogoButton::SchoolLogoButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("SchoolLogoButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(52, 52);
    retranslate();
}

void SchoolLogoButton::retranslate() {
    setToolTip(tr("School Logo"));
    setAccessibleName(toolTip());
}

void SchoolLogoButton::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 18, 18);
    painter.setClipPath(clip);
    painter.fillRect(rect(), colorOr(scheme.surfaceContainerHigh, scheme.surface));
    const QPixmap logo = loadAssetPixmap(kBuiltInLogo);
    const QRect inside = rect().adjusted(8, 8, -8, -8);
    if (!logo.isNull()) {
        const QPixmap fitted = logo.scaled(inside.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap(inside.center() - fitted.rect().center(), fitted);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.primary);
        painter.drawEllipse(inside);
        QFont mark = font();
        mark.setPixelSize(18);
        mark.setWeight(QFont::Bold);
        painter.setFont(mark);
        painter.setPen(scheme.onPrimary);
        painter.drawText(inside, Qt::AlignCenter, QStringLiteral("Q"));
    }
    if (hasFocus()) {
        painter.setClipping(false);
        painter.setPen(QPen(scheme.primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
    }
}

void SchoolLogoButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QAbstractButton::changeEvent(event);
}

}  // namespace sk
