/*
 * Shows the school's logo, or the program's own in its place. A change of the notifier runs
 * showPicture(), which decodes the bytes once and keeps the image; each paint then picks one of
 * three: the kept image, the dimmed built-in logo with a ring while loading, or the plain built-in
 * logo. Theme colours are read while painting, so only the texts need renewing on an event.
 */
#include "ui/shell/school_logo_button.h"

#include "application/images/picture_reader.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/program_picture.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

constexpr qreal kLogoCorner = 18;
constexpr int kBuiltInPadding = 8;
constexpr double kLoadingOpacity = 0.78;

}  // namespace

SchoolLogoButton::SchoolLogoButton(const ValueNotifier<SchoolLogoPicture>& picture, QWidget* parent)
    : QAbstractButton(parent), picture_(picture) {
    setObjectName(QStringLiteral("SchoolLogoButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(52, 52);
    connect(&picture_, &ProviderState::changed, this, &SchoolLogoButton::showPicture);
    showPicture();
    retranslate();
}

// Any kind but a stored one empties stored_, so the last school logo does not stay on view while
// another is loading.
void SchoolLogoButton::showPicture() {
    const SchoolLogoPicture& picture = picture_.state();
    // A picture that does not decode shows the program's own logo, as a missing one does.
    stored_ = picture.kind == SchoolLogoPicture::Kind::stored ? readPicture(picture.bytes) : QImage();
    update();
}

void SchoolLogoButton::retranslate() {
    setToolTip(tr("School Logo"));
    setAccessibleName(toolTip());
}

// Saves and restores the painter, so the opacity and pen set here do not reach what the caller
// draws next: the loading ring keeps its full strength.
void SchoolLogoButton::paintBuiltInLogo(QPainter& painter, double opacity) const {
    const ProgramPicture logo = ProgramPicture::load(kBuiltInLogo);
    const QRectF inside = QRectF(rect()).adjusted(kBuiltInPadding, kBuiltInPadding, -kBuiltInPadding, -kBuiltInPadding);
    painter.save();
    painter.setOpacity(opacity);
    if (!logo.isNull()) {
        // The padding leaves a square of 36. A logo of 200 by 100 becomes 36 by 18 and, centred,
        // starts at (8, 17).
        const QSizeF fitted = logo.size().scaled(inside.size(), Qt::KeepAspectRatio);
        logo.paint(painter, QRectF(inside.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted));
    } else {
        // Without a loadable picture a disc with a letter stands in, so the button is not blank.
        const ColorScheme scheme = installedColorScheme();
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
    painter.restore();
}

void SchoolLogoButton::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), kLogoCorner, kLogoCorner);
    // Cuts both the background and the picture to the rounded square.
    painter.setClipPath(clip);
    painter.fillRect(rect(), colorOr(scheme.surfaceContainerHigh, scheme.surface));
    if (!stored_.isNull()) {
        // Cover: the picture fills the square, what stands over is cut.
        const QSizeF covered = QSizeF(stored_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        // A picture of 200 by 100 is scaled to 104 by 52 and starts at x = -26, so 26 is cut from
        // either side.
        const QPointF corner((width() - covered.width()) / 2, (height() - covered.height()) / 2);
        painter.drawImage(QRectF(corner, covered), stored_);
    } else if (picture_.state().kind == SchoolLogoPicture::Kind::loading) {
        paintBuiltInLogo(painter, kLoadingOpacity);
        // In the 52 square the ring's box starts at (19, 36) and ends 2 above the lower edge.
        const QRectF ring(width() / 2.0 - 7, height() - 2 - 14, 14, 14);
        painter.setPen(QPen(scheme.primary, 2, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(ring.adjusted(1, 1, -1, -1), 90 * 16, -270 * 16);
    } else {
        paintBuiltInLogo(painter, 1);
    }
    // Drawn last, over whichever logo is there. The 2-wide line reaches 1 to either side of its
    // path, hence the inset of 1.
    if (hasFocus()) {
        painter.setClipping(false);
        painter.setPen(QPen(scheme.primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kLogoCorner, kLogoCorner);
    }
}

void SchoolLogoButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QAbstractButton::changeEvent(event);
}

}  // namespace sk
