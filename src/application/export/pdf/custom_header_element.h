#pragma once

#include "application/export/pdf/element.h"
#include "domain/common/json.h"
#include "domain/entities/custom_header_settings.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <functional>

namespace sk {

// A filled header value by its field id (JSON null when the record has none).
using HeaderValueLookup = std::function<Json(const QString& fieldId)>;

// The row of a custom page header: its visible blocks (centre; left and centre; or left, centre
// and right) side by side, 12 pt apart, sharing the width 3 : 5 : 3, aligned to the top, with 12 pt
// below. A block shows its label (8 pt bold grey) and then its text, title and subtitle, or its
// picture: the first image the record's value names in `images` (by SHA-256), else the block's
// default asset, in a white 56 x 56 pt box. No visible block: an empty box.
pdf::Element customHeaderRow(const QHash<QString, QImage>& images, const HeaderValueLookup& valueOf,
                             const CustomHeaderSettings& settings);

}  // namespace sk
