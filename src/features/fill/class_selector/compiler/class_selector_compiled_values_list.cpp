/*
 * Paints a student's compiled values as a grid of fixed-size tiles, and hands out one such grid
 * for each opened table row. setValues() turns the payload into tiles; columnsFor() is the shared
 * source of the column count for both heightForWidth() and paintEvent(), so the reserved height
 * and the drawn rows agree. ClassSelectorCompiledValueRows keeps the lists by student id, not by
 * row number, so a list stays with its student when the table's order changes.
 */
#include "features/fill/class_selector/compiler/class_selector_compiled_values_list.h"

#include "features/fill/class_selector/class_selector_block_controller.h"
#include "features/fill/class_selector/compiler/compiler_record_preview.h"
#include "features/fill/class_selector/compiler/records_compiler_texts.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>

namespace sk {
namespace {

// Free space on all four sides; the column count, the height and the painting all include it and
// must change together.
constexpr int kMargin = 8;

QFont valueFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(14);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont metadataFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(11);
    return font;
}

QFont emptyFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(12);
    return font;
}

}  // namespace

ClassSelectorCompiledValuesList::ClassSelectorCompiledValuesList(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Builds the new tiles first and compares them with the current ones, so repeated calls with equal
// data cost no new layout or repaint.
void ClassSelectorCompiledValuesList::setValues(const ClassSelectorRecordsCompilerConfig& config,
                                                const ClassSelectorRecordsCompilerPayload& payload,
                                                const QString& studentId, const QString& emptyText) {
    QList<Tile> tiles;
    QStringList spoken;
    for (const ClassSelectorCompiledRecordSnapshot& record : payload.records) {
        tiles.append({compiledStudentValue(record, studentId), compiledRecordMetadata(config, record)});
        // Spoken as "metadata: value", or the value alone when there is no metadata, because the
        // painted tiles are not widgets a screen reader could read.
        spoken << (tiles.last().metadata.isEmpty() ? tiles.last().value
                                                   : tiles.last().metadata + QStringLiteral(": ") + tiles.last().value);
    }
    setAccessibleName(tiles.isEmpty() ? emptyText : spoken.join(QStringLiteral(", ")));
    if (tiles == tiles_ && emptyText == emptyText_) return;
    tiles_ = std::move(tiles);
    emptyText_ = emptyText;
    updateGeometry();
    update();
}

int ClassSelectorCompiledValuesList::columnsFor(int width) const {
    // A row of n tiles has n - 1 gaps, so one gap is added to the width before dividing by tile
    // plus gap. At width 200 this is (200 - 16 + 3) / 54 = 3 columns. The minimum of 1 keeps
    // narrow widths from giving zero, by which the callers divide.
    return std::max(1, (width - 2 * kMargin + kSpacing) / (kTileSize.width() + kSpacing));
}

int ClassSelectorCompiledValuesList::heightForWidth(int width) const {
    if (tiles_.isEmpty()) return QFontMetrics(emptyFont(font())).height() + 2 * kMargin;
    const int columns = columnsFor(width);
    // Rounds up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows, and a height of 3 * 41 + 2 * 3 +
    // 16 = 145.
    const int rows = static_cast<int>((tiles_.size() + columns - 1) / columns);
    return rows * kTileSize.height() + (rows - 1) * kSpacing + 2 * kMargin;
}

QSize ClassSelectorCompiledValuesList::sizeHint() const {
    // Wide enough for all tiles in one row, but at least 200: 5 tiles ask for 5 * 54 + 16 = 286,
    // which columnsFor() turns back into 5 columns.
    const int width = std::max(200, static_cast<int>(tiles_.size()) * (kTileSize.width() + kSpacing) + 2 * kMargin);
    return {width, heightForWidth(width)};
}

void ClassSelectorCompiledValuesList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = installedColorScheme();
    if (tiles_.isEmpty()) {
        painter.setFont(emptyFont(font()));
        painter.setPen(scheme.onSurfaceVariant);
        painter.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin), Qt::AlignLeft | Qt::AlignVCenter,
                         emptyText_);
        return;
    }
    const int columns = columnsFor(width());
    const QFont value = valueFont(font());
    const QFont metadata = metadataFont(font());
    const QFontMetrics valueMetrics(value);
    const QFontMetrics metadataMetrics(metadata);
    for (int index = 0; index < tiles_.size(); ++index) {
        // With 3 columns, index 4 falls in column 1 of row 1, so its corner is at x = 8 + 54 = 62
        // and y = 8 + 44 = 52.
        const QPoint origin(kMargin + (index % columns) * (kTileSize.width() + kSpacing),
                            kMargin + (index / columns) * (kTileSize.height() + kSpacing));
        const QRectF box(origin, kTileSize);
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.setBrush(scheme.surfaceContainerLowest);
        // Pulled in by half a pixel so that the 1 pixel outline falls on whole pixels and stays
        // inside the tile.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        const QRect inner = box.toRect().adjusted(5, 3, -5, -3);
        const Tile& tile = tiles_.at(index);
        QRect valueRect = inner;
        if (!tile.metadata.isEmpty()) {
            // QRect::bottom() is the last row inside the rectangle, hence the + 1 that lets the
            // metadata end exactly on it.
            const QRect metaRect(inner.left(), inner.bottom() - metadataMetrics.height() + 1, inner.width(),
                                 metadataMetrics.height());
            painter.setFont(metadata);
            painter.setPen(scheme.onSurfaceVariant);
            painter.drawText(metaRect, Qt::AlignCenter, metadataMetrics.elidedText(tile.metadata, Qt::ElideRight, inner.width()));
            // Leaves one empty pixel row between value and metadata; without metadata the value is
            // centred in the whole tile.
            valueRect.setBottom(metaRect.top() - 2);
        }
        painter.setFont(value);
        painter.setPen(scheme.onSurface);
        painter.drawText(valueRect, Qt::AlignCenter, valueMetrics.elidedText(tile.value, Qt::ElideRight, inner.width()));
    }
}

ClassSelectorCompiledValueRows::ClassSelectorCompiledValueRows(const ClassSelectorBlockController& controller,
                                                               const ClassSelectorStudentTableModel& model,
                                                               QObject* parent)
    : QObject(parent), controller_(controller), model_(model) {}

// Also brings the list up to date on each call, so it has to be called again after the payload
// changes.
QWidget* ClassSelectorCompiledValueRows::openRow(int row) {
    const std::optional<ClassSelectorRecordsCompilerConfig> compiler = controller_.recordsCompiler();
    if (!compiler || row < 0 || row >= model_.rows().size()) return nullptr;
    const QString studentId = model_.rows().at(row).student.id;
    if (!controller_.isRowOpen(studentId)) return nullptr;
    // The QPointer turns null if the list is destroyed elsewhere, and the next call then makes a
    // new one. The list starts without a parent, so the caller has to place it in a widget.
    QPointer<ClassSelectorCompiledValuesList>& list = lists_[studentId];
    if (!list) list = new ClassSelectorCompiledValuesList;
    list->setObjectName(QStringLiteral("class-selector-compiled-values"));
    list->setValues(*compiler, controller_.effectiveFillState().recordsCompilerPayload(), studentId,
                    controller_.isEditable() ? RecordsCompilerTexts::noSourceRecordsYet()
                                             : RecordsCompilerTexts::noCompiledRecordsSaved());
    return list;
}

}  // namespace sk
