#pragma once

#include "domain/common/json.h"

#include <QList>
#include <QString>

namespace sk {

// How an image field in grid style lays out its images ("gridType" in its options). Every max
// count given here is first clamped to 1..9, the range of "maxCount".
struct ImageGridTypePreset {
    QString id;

    // "vertical" and "horizontal" need room for more than one image; "square" exactly 4 or 9.
    // A preset of any other id is never available.
    bool isAvailableForMaxCount(int maxCount) const;
    // Columns of the grid: "vertical" 2 (1 for a single image), "horizontal" half the count
    // rounded up, "square" 2 for 4 and 3 for 9; 1 otherwise and for any other id.
    int columnsForMaxCount(int maxCount) const;

    bool operator==(const ImageGridTypePreset&) const = default;
};

// The three presets in selector order; "vertical" is also the fallback.
const ImageGridTypePreset& verticalImageGridPreset();
const QList<ImageGridTypePreset>& allImageGridTypePresets();

// True exactly when the display style is "grid" and the clamped max count is above 1.
bool shouldShowImageGridTypeSelector(const QString& displayStyle, int maxCount);

// The stored grid type (any value; taken by its trimmed text form) when the selector is shown
// and a preset of exactly that id is available; "vertical" otherwise.
ImageGridTypePreset resolveImageGridTypePreset(const Json& storedGridType, const QString& displayStyle,
                                               int maxCount);

// The id of the resolved preset: what the option sanitiser writes back as "gridType".
QString sanitizeImageGridType(const Json& storedGridType, const QString& displayStyle, int maxCount);

// The presets the selector offers, in preset order; empty when the selector is not shown.
QList<ImageGridTypePreset> availableImageGridTypePresets(const QString& displayStyle, int maxCount);

}  // namespace sk
