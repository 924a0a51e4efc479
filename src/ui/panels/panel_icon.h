#pragma once

#include <QColor>
#include <QPixmap>
#include <QStringView>

namespace sk {

// The named icons of the secondary panels: their entries, artwork and buttons.
enum class PanelIcon {
    home, dashboard, photoLibrary, checklist,
    settings, tune, palette, language, storage, sync, bugReport, barChart, info, person, emojiEvents,
    description, list, add, tableChart, autoGraph, subdirectoryArrow, storefront, inventory, error,
    classes, groups, datasetLinked, folder, archive, uploadFile, folderUpload,
};

// The icon's Material name ("dashboard", "dataset_linked"...).
QStringView panelIconName(PanelIcon icon);

// The icon `size` across in `color`, drawn sharp for the screen's pixel ratio.
QPixmap panelIconPixmap(PanelIcon icon, int size, const QColor& color, qreal devicePixelRatio = 1.0);

}  // namespace sk
