/*
 * Works out image sizes and row counts for an export from a field's options, the number of
 * attachments and the available width. Grid fields get their columns from a preset and derive cell
 * width, image height and rows from them in that order; list and full-width fields use fixed
 * heights with one image per row. The option readers below settle which path applies and whether
 * caption space is added.
 */
#include "application/export/report_image_layout.h"

#include "domain/common/option_readers.h"
#include "domain/entities/custom_footer_settings.h"

#include <algorithm>

namespace sk {
namespace {

constexpr double kSpacing = 3.0;
constexpr double kMinimumGridItemWidth = 96.0;
constexpr double kCaptionHeight = 14.0;

bool isListStyle(const FormField& field) { return field.option("displayStyle") == "list"; }

// Held to 1..9, the range the grid presets count in.
std::optional<int> maxCountOption(const FormField& field) {
    const auto count = asInt(field.option("maxCount"));
    if (!count) return std::nullopt;
    return int(std::clamp<std::int64_t>(*count, 1, 9));
}

// The cap shrinks as columns are added, while 100 stays the floor, so a 96 pt cell still gets an
// image 100 high. With two columns a cell 248.5 wide is capped at 180.
double gridImageHeight(int count, int columns, double cellWidth) {
    double cap = 220.0;
    if (columns == 2) cap = 180.0;
    if (columns >= 3) cap = count > 4 ? 130.0 : 150.0;
    return std::clamp(cellWidth, 100.0, cap);
}

}  // namespace

ImageAttachmentLayout resolveImageAttachmentLayout(const FormField& field, int attachmentCount,
                                                           double availableWidth) {
    // At least one, because the column count is clamped to 1..count and then used as a divisor.
    const int count = std::max(attachmentCount, 1);
    const bool fullWidth = useFullWidthImageLayoutInExport(field);
    ImageAttachmentLayout layout;
    if (!isListStyle(field) && !fullWidth) {
        // Without a configured maximum the real attachment count picks the columns, and that
        // fallback is not held to 9.
        const int maxCount = maxCountOption(field).value_or(count);
        const int columns =
            std::clamp(imageGridTypePresetForField(field).columnsForMaxCount(maxCount), 1, count);
        // The gaps between columns come off the width first: three columns in 500 pt give (500 -
        // 6) / 3, about 164.7 each.
        layout.itemWidth =
            std::max((availableWidth - (columns - 1) * kSpacing) / columns, kMinimumGridItemWidth);
        layout.imageHeight = gridImageHeight(count, columns, layout.itemWidth);
        // Rounds up so that a partly filled last row counts: five images in three columns give (5
        // + 2) / 3 = 2 rows.
        layout.rowCount = (count + columns - 1) / columns;
    } else {
        layout.rowCount = count;
        layout.itemWidth = fullWidth ? availableWidth : std::min(availableWidth, 220.0);
        layout.imageHeight = fullWidth ? 240.0 : 180.0;
    }
    layout.spacing = kSpacing;
    layout.captionHeight =
        showAttachmentNamesInExport(field) || showImageCaptionsInExport(field) ? kCaptionHeight : 0.0;
    return layout;
}

ImageGridTypePreset imageGridTypePresetForField(const FormField& field) {
    return resolveImageGridTypePreset(field.option("gridType"),
                                      isListStyle(field) ? QStringLiteral("list") : QStringLiteral("grid"),
                                      maxCountOption(field).value_or(1));
}

bool showImageCaptionsInExport(const FormField& field) {
    if (field.type != FormFieldType::image && field.type != FormFieldType::fileAndImages) return false;
    // Only a real true switches captions on; a missing option leaves them off.
    return field.option("captionsEnabled") == true || field.option("imageCaption") == true;
}

bool showAttachmentNamesInExport(const FormField& field) {
    if (field.type == FormFieldType::file || field.type == FormFieldType::fileAndImages) return true;
    // Compared with false, so an image field without the option does show its file names.
    return field.type == FormFieldType::image && field.option("showFileNamesInExport") != false;
}

bool useEmptySpaceForMissingAttachmentsInExport(const FormField& field) {
    if (field.type != FormFieldType::image) return false;
    const FooterContentFieldType slot =
        parseFooterContentFieldType(jsonString(field.option("customFooterFieldType")));
    return slot == FooterContentFieldType::image || slot == FooterContentFieldType::drawing;
}

bool useFullWidthImageLayoutInExport(const FormField& field) {
    return field.type == FormFieldType::image && field.option("pdfImageFullWidth") == true;
}

}  // namespace sk
