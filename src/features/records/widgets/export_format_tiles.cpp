/*
 * Maps export formats to the index-based tiles of ChoiceTiles and back. One order array ties them
 * together: names, texts and the chosen signal go from index to format, while tile() and
 * setSelected() search it the other way.
 */
#include "features/records/widgets/export_format_tiles.h"

#include "features/records/widgets/record_export_texts.h"

#include <QEvent>

#include <iterator>

namespace sk {

namespace {

constexpr ExportFormat kTileOrder[] = {ExportFormat::vasorec, ExportFormat::csv, ExportFormat::xlsx, ExportFormat::pdf};

// Must follow the order of kTileOrder, entry by entry, or a tile would show another format's icon.
std::vector<QString> formatIconNames() {
    return {QStringLiteral("inventory_2"), QStringLiteral("table_view"), QStringLiteral("grid_on"),
            QStringLiteral("picture_as_pdf")};
}

// For xlsx this gives 2, its place in kTileOrder. A format that is not in the array falls back to
// the first tile.
int tileIndex(ExportFormat format) {
    for (std::size_t index = 0; index < std::size(kTileOrder); ++index)
        if (kTileOrder[index] == format) return static_cast<int>(index);
    return 0;
}

}  // namespace

ExportFormatTiles::ExportFormatTiles(QWidget* parent) : ChoiceTiles(formatIconNames(), parent) {
    // mid(1) drops the first character of the extension before it goes into the object name.
    for (int index = 0; index < count(); ++index)
        tileAt(index)->setObjectName(
            QStringLiteral("ExportFormatTile-%1").arg(exportFormatExtension(kTileOrder[index]).mid(1)));
    connect(this, &ChoiceTiles::chosenIndex, this, [this](int index) { Q_EMIT chosen(kTileOrder[index]); });
    retranslate();
}

ChoiceTile* ExportFormatTiles::tile(ExportFormat format) const { return tileAt(tileIndex(format)); }

void ExportFormatTiles::setSelected(ExportFormat format) { ChoiceTiles::setSelected(tileIndex(format)); }

void ExportFormatTiles::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    ChoiceTiles::changeEvent(event);
}

void ExportFormatTiles::retranslate() {
    for (int index = 0; index < count(); ++index) {
        ChoiceTile* tile = tileAt(index);
        tile->setText(RecordExportTexts::formatTitle(kTileOrder[index]));
        tile->setAccessibleName(tile->text());
        tile->setDescription(RecordExportTexts::formatDescription(kTileOrder[index]));
    }
}

}  // namespace sk
