/*
 * Builds the ready-made image fields for header and footer artwork: one shared builder sets the
 * type and the options, and the two builders after it only supply an id, a label and a crop ratio.
 */
#include "domain/entities/page_artwork_runtime_fields.h"

namespace sk {

// The required state and moreInfo are not set here, so both keep the defaults of FormField.
FormField buildPageArtworkRuntimeField(double cropAspectRatio, const std::optional<QString>& description,
                                       const QString& id, const QString& label) {
    FormField field;
    field.id = id;
    field.type = FormFieldType::image;
    field.label = label;
    field.description = description;
    field.order = 0;
    // A reference, so the writes below land in the returned field; a copy would be lost.
    Json& options = field.options;
    options["maxCount"] = 1;
    options["displayStyle"] = "grid";
    options["gridType"] = "vertical";
    options["showFileNamesInExport"] = false;
    options["hideWhenNoAttachmentsInExport"] = false;
    options["cameraCapture"] = false;
    options["preserveOriginalBytes"] = true;
    options["cropMaxOutputDimension"] = 2000;
    options["cropAspectRatio"] = cropAspectRatio;
    return field;
}

FormField buildHeaderPageArtworkRuntimeField() {
    // 827 / 164 is about 5.04, so the crop is some five times as wide as high.
    return buildPageArtworkRuntimeField(kPageArtworkHeaderCropAspectRatio, std::nullopt,
                                        kPageArtworkRuntimeHeaderImageFieldId,
                                        QStringLiteral("Header image"));
}

FormField buildFooterPageArtworkRuntimeField() {
    // 1654 / 153 is about 10.81, a band roughly twice as flat as the header's.
    return buildPageArtworkRuntimeField(kPageArtworkFooterCropAspectRatio, std::nullopt,
                                        kPageArtworkRuntimeFooterImageFieldId,
                                        QStringLiteral("Footer image"));
}

}  // namespace sk
