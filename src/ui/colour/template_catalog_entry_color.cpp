/*
 * Turns an entry's optional colour into a valid or invalid QColor and leaves the fallback to
 * getConsistentColor.
 */
#include "ui/colour/template_catalog_entry_color.h"

#include "ui/colour/color_palettes.h"

namespace sk {

QColor templateCatalogEntryColor(const TemplateCatalogEntry& entry) {
    const QColor explicitColor =
        entry.colorValue ? QColor::fromRgba(static_cast<QRgb>(*entry.colorValue)) : QColor();
    return getConsistentColor(entry.primaryTemplateId, explicitColor);
}

}  // namespace sk
