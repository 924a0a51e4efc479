#include "features/records/widgets/export_format_tiles.h"

#include "features/records/widgets/record_export_texts.h"
#include "ui/colour/scheme_colors.h"
#include "ui/theme/color_blend.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace sk {

namespace {

constexpr ExportFormat kTileOrder[] = {ExportFormat::vasorec, ExportFormat::csv, ExportFormat::xlsx, ExportFormat::pdf};
constexpr int kTilePadding = 14;
constexpr int kBadgeSize = 40;
constexpr int kCheckSize = 22;
constexpr int kTileGap = 14;
constexpr int kTileCorner = 12;

QStringView formatIconName(ExportFormat format) {
    switch (format) {
        case ExportFormat::vasorec: return u"inventory_2";
        case ExportFormat::csv: return u"table_view";
        case ExportFormat::xlsx: return u"grid_on";
        case ExportFormat::pdf: return u"picture_as_pdf";
    }
    return u"description";
}

QFont titleFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont descriptionFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(13);
    return font;
}

std::size_t tileIndex(ExportFormat format) {
    for (std::size_t index = 0; index < std::size(kTileOrder); ++index)
        if (kTileOrder[index] == format) return index;
    return 0;
}

}  // namespace

ExportFormatTile::ExportFormatTile(ExportFormat format, QWidget* parent) : QAbstractButton(parent), format_(format) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ExportFormatTile::setDescription(const QString& description) {
    description_ = description;
    updateGeometry();
    update();
}

QRect ExportFormatTile::textRect(int width) const {
    const int left = kTilePadding + kBadgeSize + kTileGap;
    const int right = kTilePadding + kCheckSize + kTileGap;
    return {left, kTilePadding, std::max(0, width - left - right), 0};
}

int ExportFormatTile::heightForWidth(int width) const {
    const QRect text = textRect(width);
    const QFontMetrics title(titleFont(font()));
    const QFontMetrics description(descriptionFont(font()));
    const int descriptionHeight =
        description.boundingRect(QRect(0, 0, text.width(), 1000), Qt::TextWordWrap, description_).height();
    const int content = title.height() + 2 + descriptionHeight;
    return std::max(content, kBadgeSize) + 2 * kTilePadding;
}

QSize ExportFormatTile::sizeHint() const { return {360, heightForWidth(360)}; }

void ExportFormatTile::paintEvent(QPaintEvent*) {
    const SchemeColors scheme = SchemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool chosen = isChecked();
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(chosen ? scheme.primary : scheme.outlineVariant, chosen ? 2 : 1));
    painter.setBrush(chosen ? withOpacity(scheme.primary, scheme.dark ? 0.16 : 0.08) : scheme.surface);
    painter.drawRoundedRect(frame, kTileCorner, kTileCorner);
    if (hasFocus()) {
        painter.setPen(QPen(withOpacity(scheme.primary, 0.5), 2, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(3, 3, -3, -3), kTileCorner - 3, kTileCorner - 3);
    }

    const QRectF badge(kTilePadding, (height() - kBadgeSize) / 2.0, kBadgeSize, kBadgeSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(scheme.primary, chosen ? 0.2 : 0.1));
    painter.drawRoundedRect(badge, 10, 10);
    paintMaterialIcon(painter, formatIconName(format_), badge.adjusted(8, 8, -8, -8), scheme.primary);

    const QRect text = textRect(width());
    painter.setPen(scheme.onSurface);
    painter.setFont(titleFont(font()));
    const int titleHeight = painter.fontMetrics().height();
    painter.drawText(QRect(text.left(), text.top(), text.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(this->text(), Qt::ElideRight, text.width()));
    painter.setPen(scheme.onSurfaceVariant);
    painter.setFont(descriptionFont(font()));
    painter.drawText(QRect(text.left(), text.top() + titleHeight + 2, text.width(), height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, description_);

    if (chosen) {
        const QRectF check(width() - kTilePadding - kCheckSize, (height() - kCheckSize) / 2.0, kCheckSize, kCheckSize);
        paintMaterialIcon(painter, u"check_circle", check, scheme.primary);
    }
}

ExportFormatTiles::ExportFormatTiles(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        auto* tile = new ExportFormatTile(kTileOrder[index], this);
        tile->setObjectName(QStringLiteral("ExportFormatTile-%1").arg(exportFormatExtension(kTileOrder[index]).mid(1)));
        tile->installEventFilter(this);
        connect(tile, &QAbstractButton::clicked, this, [this, tile] { Q_EMIT chosen(tile->format()); });
        column->addWidget(tile);
        tiles_[index] = tile;
    }
    retranslate();
}

ExportFormatTile* ExportFormatTiles::tile(ExportFormat format) const { return tiles_[tileIndex(format)]; }

void ExportFormatTiles::setSelected(ExportFormat format) {
    for (ExportFormatTile* tile : tiles_) {
        const bool selected = tile->format() == format;
        tile->setChecked(selected);
        // Only the chosen tile is in the Tab order; the arrow keys reach the others.
        tile->setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

bool ExportFormatTiles::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* tile = qobject_cast<ExportFormatTile*>(watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    int step = 0;
    if (key == Qt::Key_Up || key == Qt::Key_Left) step = -1;
    if (key == Qt::Key_Down || key == Qt::Key_Right) step = 1;
    if (!tile || step == 0) return QWidget::eventFilter(watched, event);
    const auto next = static_cast<std::ptrdiff_t>(tileIndex(tile->format())) + step;
    if (next >= 0 && next < static_cast<std::ptrdiff_t>(tiles_.size())) {
        ExportFormatTile* target = tiles_[static_cast<std::size_t>(next)];
        Q_EMIT chosen(target->format());
        target->setFocus(Qt::TabFocusReason);
    }
    return true;
}

void ExportFormatTiles::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void ExportFormatTiles::retranslate() {
    for (ExportFormatTile* tile : tiles_) {
        tile->setText(RecordExportTexts::formatTitle(tile->format()));
        tile->setAccessibleName(tile->text());
        tile->setDescription(RecordExportTexts::formatDescription(tile->format()));
    }
}

}  // namespace sk
