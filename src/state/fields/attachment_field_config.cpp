/*
 * Turns a form field's stored options into the settings an attachment input runs on. A caller
 * first maps the field type to a kind, then passes that kind with the field to the builder.
 * Numeric options go through two readers that clamp, replace or reject unusable input, so the
 * result stays in range whatever the options contain.
 */
#include "state/fields/attachment_field_config.h"

#include "domain/common/option_readers.h"
#include "domain/schema/default_attachments.h"

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

// The clamp works on 64 bits and the narrowing comes after it, so a huge number ends at the limit
// instead of wrapping. For maxCount, 20 gives 9, 0 gives 1, and an unreadable value gives the
// fallback, which is not clamped itself.
int wholeNumberWithin(const Json& value, int fallback, int lowest, int highest) {
    const auto number = asInt(value);
    if (!number) return fallback;
    return static_cast<int>(std::clamp<std::int64_t>(*number, lowest, highest));
}

std::optional<double> positiveRatio(const Json& value) {
    const auto ratio = asDouble(value);
    // NaN compares false with everything, so `<= 0` alone would let it through; isfinite stops it
    // and the infinities.
    if (!ratio || !std::isfinite(*ratio) || *ratio <= 0) return std::nullopt;
    return ratio;
}

}  // namespace

std::optional<AttachmentFieldKind> attachmentFieldKindOf(FormFieldType type) {
    switch (type) {
    case FormFieldType::image: return AttachmentFieldKind::image;
    case FormFieldType::file: return AttachmentFieldKind::file;
    case FormFieldType::fileAndImages: return AttachmentFieldKind::fileAndImages;
    default: return std::nullopt;
    }
}

AttachmentFieldConfig attachmentFieldConfigFor(const FormField& field, AttachmentFieldKind kind,
                                               const QString& recordEntryId, bool editable) {
    using Config = AttachmentFieldConfig;
    Config config;
    config.kind = kind;
    config.recordEntryId = recordEntryId;
    config.fieldId = field.id;
    config.maxCount = wholeNumberWithin(field.option("maxCount"), Config::kMinCount, Config::kMinCount,
                                        Config::kMaxCount);
    config.editable = editable;
    for (const FormFieldDefaultAttachment& attachment : defaultAttachmentsForField(field))
        config.defaultHashes << attachment.sha256;
    config.allowDefaultEdits = field.option("allowDefaultEdits") != Json(false);
    if (kind != AttachmentFieldKind::file) config.captionsEnabled = isTrueBoolean(field.option("captionsEnabled"));
    // Other kinds leave here with the crop fields at their defaults, so crop options set on them
    // have no effect.
    if (kind != AttachmentFieldKind::image) return config;
    config.forceSquareCrop = isTrueBoolean(field.option("forceSquareCrop"));
    config.cropAspectRatio = positiveRatio(field.option("cropAspectRatio"));
    if (field.label && !field.label->trimmed().isEmpty()) config.cropTitle = field.label->trimmed();
    config.cropMaxOutputDimension =
        wholeNumberWithin(field.option("cropMaxOutputDimension"), Config::kDefaultCropOutputDimension,
                          Config::kMinCropOutputDimension, Config::kMaxCropOutputDimension);
    config.preserveOriginalBytes = isTrueBoolean(field.option("preserveOriginalBytes"));
    return config;
}

}  // namespace sk
