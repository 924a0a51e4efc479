/*
 * Shows one evidence image as a square button above its file name and a remove button. The
 * thumbnail has its bytes decoded by a PictureDecode and repaints when that finishes; while there
 * is no picture it paints a placeholder glyph. The tile itself changes nothing: it passes clicks
 * on as viewRequested and removeRequested for its owner to act on.
 */
#include "features/account/problem_report_attachment_tile.h"

#include "features/account/problem_report_parts.h"
#include "ui/dialogs/picture_decode.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kTileEdge = 132;

}  // namespace

EvidenceThumbnail::EvidenceThumbnail(const QByteArray& bytes, QWidget* parent)
    : QAbstractButton(parent), decode_(new PictureDecode(this)) {
    setObjectName(QStringLiteral("ProblemReportThumbnail"));
    setFixedSize(kTileEdge, kTileEdge);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Connected before decoding starts so that the finish cannot be missed; qOverload<> picks the
    // update() that takes no arguments.
    connect(decode_, &PictureDecode::finished, this, qOverload<>(&QWidget::update));
    // Passes 2 * 132 = 264, twice the edge the picture is drawn at.
    decode_->startBytes(bytes, 2 * kTileEdge);
}

bool EvidenceThumbnail::hasPicture() const { return !decode_->picture().isNull(); }

void EvidenceThumbnail::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 16, 16);
    painter.setClipPath(clip);
    const QImage& picture = decode_->picture();
    if (picture.isNull()) {
        painter.fillRect(rect(), scheme.surfaceContainerHighest);
        paintMaterialIcon(painter, u"image", QRectF(width() / 2.0 - 16, height() / 2.0 - 16, 32, 32),
                          scheme.onSurfaceVariant);
    } else {
        // Cropped to fill the square.
        const QSizeF scaled = QSizeF(picture.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        // A 400 by 200 picture is scaled to 264 by 132, so x is (132 - 264) / 2 = -66 and y is 0;
        // the clip hides 66 on either side.
        const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                            scaled.height());
        painter.drawImage(target, picture);
    }
    // Ends the rounded clip so that it does not cut the focus ring or the badge.
    painter.setClipping(false);
    if (hasFocus()) {
        painter.setPen(QPen(scheme.primary, 2));
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide is centred on its path, so the inset of 1 keeps the ring inside the widget,
        // with the radius going from 16 to 15.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 15, 15);
    }
    // The zoom badge: a 16 px glyph on black at 68 %, 8 px from the right and bottom edges.
    const QRectF badge(width() - 8 - 24, height() - 8 - 24, 24, 24);
    // Drops the pen the focus ring may have left, which would outline the badge. The badge starts
    // at 132 - 8 - 24 = 100 both ways.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, qRound(0.68 * 255)));
    painter.drawEllipse(badge);
    paintMaterialIcon(painter, u"zoom_in", badge.adjusted(4, 4, -4, -4), Qt::white);
}

ProblemReportAttachmentTile::ProblemReportAttachmentTile(const ProblemReportAttachmentDraft& draft,
                                                         bool picking, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ProblemReportAttachmentTile"));
    setFixedWidth(kTileEdge);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    thumbnail_ = new EvidenceThumbnail(draft.bytes, this);
    thumbnail_->setAccessibleName(draft.filename);
    connect(thumbnail_, &QAbstractButton::clicked, this, &ProblemReportAttachmentTile::viewRequested);
    column->addWidget(thumbnail_);
    auto* name = new ElidedTextLabel(draft.filename, 2, QPalette::WindowText, this);
    name->setObjectName(QStringLiteral("ProblemReportAttachmentName"));
    column->addWidget(name);
    remove_ = problemReportButton(QStringLiteral("close"), ButtonRole::text, this);
    remove_->setObjectName(QStringLiteral("ProblemReportRemoveButton"));
    remove_->setText(ProblemReportTexts::tr("Remove"));
    // picking is read only here and the tile has no setter for it, so a change of state needs a
    // new tile.
    remove_->setEnabled(!picking);
    connect(remove_, &QPushButton::clicked, this, &ProblemReportAttachmentTile::removeRequested);
    column->addWidget(remove_, 0, Qt::AlignLeft);
}

}  // namespace sk
