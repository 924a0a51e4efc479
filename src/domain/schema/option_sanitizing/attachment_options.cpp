/*
 * Reduces the stored options of image, file and mixed file-and-image fields to the keys those
 * fields know. The public function wraps the stored value in one builder and branches on the type;
 * the branch then writes key after key and hands over the map with take(). The order of the
 * builder calls is the order of the keys in the result, so moving a call changes the stored form.
 */
#include "domain/common/option_readers.h"
#include "domain/schema/default_attachments.h"
#include "domain/schema/image_grid_presets.h"
#include "domain/schema/option_sanitizing/option_families.h"
#include "domain/schema/options_builder.h"

namespace sk {
namespace {

// Only entries that read, and of the MIME types the field takes, survive.
void writeDefaultAttachments(OptionsBuilder& options, FormFieldType type) {
    // The optional is dereferenced unchecked, so this may be called only with a type that has a
    // default attachments key.
    const std::string key = *defaultAttachmentsOptionKey(type);
    options.set(key, serializeDefaultAttachments(parseDefaultAttachments(options.stored(key), type)));
}

// Older versions called the flag "imageCaption".
void writeCaptionsEnabled(OptionsBuilder& options) {
    // Only the boolean true counts under either name. The result goes under the new name alone, so
    // the old key is not carried over.
    options.set("captionsEnabled",
                options.storedIsTrue("captionsEnabled") || options.storedIsTrue("imageCaption"));
}

// Files are always PDF documents, whatever an older version stored.
void writeAllowedExtensions(OptionsBuilder& options) { options.set("allowedExtensions", Json::array({"pdf"})); }

Json imageOptions(OptionsBuilder& options) {
    // The clamped count is kept because the grid type below depends on it: a stored 12 gives 9, a
    // missing value 1.
    const int maxCount = options.attachmentCount("maxCount");
    options.integer({"compressionQuality"});
    options.boolean({"compressed"});
    options.text({"defaultImagePath"});
    writeDefaultAttachments(options, FormFieldType::image);
    // Anything but the text "list", a missing value included, becomes "grid", so the key is always
    // written.
    const bool isList = trimmedString(options.stored("displayStyle")) == QLatin1String("list");
    const QString displayStyle = isList ? QStringLiteral("list") : QStringLiteral("grid");
    options.set("displayStyle", toJson(displayStyle));
    // Judged against the style and count just written, not the stored ones, so the three keys
    // agree.
    options.set("gridType",
                toJson(sanitizeImageGridType(options.stored("gridType"), displayStyle, maxCount)));
    options.isTrue("cameraCapture");
    // The defaults differ when nothing is stored: cameraCapture becomes false, allowDefaultEdits
    // true.
    options.notFalse("allowDefaultEdits");
    writeCaptionsEnabled(options);
    const std::optional<QString> footerType = trimmedString(options.stored("customFooterFieldType"));
    if (footerType == QLatin1String("image") || footerType == QLatin1String("drawing"))
        options.set("customFooterFieldType", toJson(*footerType));
    options.notFalse("showFileNamesInExport");
    options.isTrue("pdfImageFullWidth");
    // Two names of one setting: either one set hides the empty field.
    const bool hideWhenEmpty =
        options.storedIsTrue("hideIfEmptyInExport") || options.storedIsTrue("hideWhenNoAttachmentsInExport");
    // Both names get the same value, so readers of either one agree.
    options.set("hideIfEmptyInExport", hideWhenEmpty);
    options.set("hideWhenNoAttachmentsInExport", hideWhenEmpty);
    return options.take();
}

Json fileOptions(OptionsBuilder& options, FormFieldType type) {
    options.attachmentCount("maxCount");
    options.integer({"maxSizeMB"});
    options.boolean({"compressed"});
    writeAllowedExtensions(options);
    writeDefaultAttachments(options, type);
    options.notFalse("allowDefaultEdits");
    if (type == FormFieldType::fileAndImages) {
        options.isTrue("cameraCapture");
        writeCaptionsEnabled(options);
    }
    // Unlike the image branch, this writes the flag only when a boolean can be read from it.
    options.boolean({"hideIfEmptyInExport"});
    return options.take();
}

}  // namespace

Json sanitizeAttachmentOptions(FormFieldType type, const Json& stored) {
    OptionsBuilder options(stored);
    return type == FormFieldType::image ? imageOptions(options) : fileOptions(options, type);
}

}  // namespace sk
