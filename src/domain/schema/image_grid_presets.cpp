/*
 * Decides which grid layouts an image field may use and how many columns each one gives. The
 * selector rule comes first: without grid style and room for two images, resolving falls back to
 * "vertical" and the list of offers is empty. Otherwise each preset judges its own availability
 * from the clamped count, and both resolving and listing rely on that answer.
 */
#include "domain/schema/image_grid_presets.h"

#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

#include <algorithm>

namespace sk {
namespace {

// Gives 1 for 0 or a negative count and 9 for 12, so the rules below need to handle only 1 to 9.
int clampedCount(int maxCount) { return std::clamp(maxCount, 1, 9); }

}  // namespace

bool ImageGridTypePreset::isAvailableForMaxCount(int maxCount) const {
    const int count = clampedCount(maxCount);
    if (id == QLatin1String("vertical") || id == QLatin1String("horizontal")) return count > 1;
    if (id == QLatin1String("square")) return count == 4 || count == 9;
    return false;
}

int ImageGridTypePreset::columnsForMaxCount(int maxCount) const {
    const int count = clampedCount(maxCount);
    if (id == QLatin1String("vertical")) return count > 1 ? 2 : 1;
    // Integer division after adding one rounds up: 5 images give 3 columns, 4 give 2.
    if (id == QLatin1String("horizontal")) return (count + 1) / 2;
    if (id == QLatin1String("square")) return count == 4 ? 2 : count == 9 ? 3 : 1;
    return 1;
}

// Built once and shared, so the references handed out stay valid. The order matters: the first
// entry serves as the fallback.
const QList<ImageGridTypePreset>& allImageGridTypePresets() {
    static const QList<ImageGridTypePreset> presets = {
        {QStringLiteral("vertical")}, {QStringLiteral("horizontal")}, {QStringLiteral("square")}};
    return presets;
}

const ImageGridTypePreset& verticalImageGridPreset() { return allImageGridTypePresets().front(); }

bool shouldShowImageGridTypeSelector(const QString& displayStyle, int maxCount) {
    return displayStyle == QLatin1String("grid") && clampedCount(maxCount) > 1;
}

// A stored "square" with a max count of 5 resolves to "vertical", since square needs 4 or 9; with
// 12 it stays, because 12 is clamped to 9.
ImageGridTypePreset resolveImageGridTypePreset(const Json& storedGridType, const QString& displayStyle,
                                               int maxCount) {
    if (!shouldShowImageGridTypeSelector(displayStyle, maxCount) || storedGridType.is_null()) {
        return verticalImageGridPreset();
    }
    const QString wanted = trimUnicode(textForm(storedGridType));
    for (const ImageGridTypePreset& preset : allImageGridTypePresets()) {
        if (preset.id == wanted && preset.isAvailableForMaxCount(maxCount)) return preset;
    }
    return verticalImageGridPreset();
}

QString sanitizeImageGridType(const Json& storedGridType, const QString& displayStyle, int maxCount) {
    return resolveImageGridTypePreset(storedGridType, displayStyle, maxCount).id;
}

QList<ImageGridTypePreset> availableImageGridTypePresets(const QString& displayStyle, int maxCount) {
    QList<ImageGridTypePreset> available;
    if (!shouldShowImageGridTypeSelector(displayStyle, maxCount)) return available;
    for (const ImageGridTypePreset& preset : allImageGridTypePresets()) {
        if (preset.isAvailableForMaxCount(maxCount)) available.append(preset);
    }
    return available;
}

}  // namespace sk
