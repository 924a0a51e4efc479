#pragma once

#include "application/catalog/template_catalog_entry.h"

#include <QColor>

namespace sk {

// The colour of a catalog entry's badge, the same on its card, its preview and its info panel:
// its own colour (32-bit ARGB) when it has one, otherwise the consistent colour of its primary
// template id.
QColor templateCatalogEntryColor(const TemplateCatalogEntry& entry);

}  // namespace sk
