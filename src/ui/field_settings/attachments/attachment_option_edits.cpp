/*
 * Reads and edits the attachment options directly in the JSON map. The readers turn missing or odd
 * values into usable ones, and the setters use them so that the grid type is sanitised for the
 * same style and count that the settings show.
 */
#include "ui/field_settings/attachments/attachment_option_edits.h"

#include "domain/schema/default_attachments.h"
#include "domain/schema/image_grid_presets.h"

#include <algorithm>
#include <cmath>

namespace sk {

int attachmentMaxCount(const Json& options) {
    const auto found = options.find("maxCount");
    if (found == options.end() || !found->is_number()) return kMinAttachmentCount;
    const double value = found->get<double>();
    // std::clamp would let a NaN through, and converting that to int is undefined.
    if (std::isnan(value)) return kMinAttachmentCount;
    // Clamped while still a double, so a huge number cannot overflow the int: 2.5 gives 3, 1e20
    // gives 9 and -4 gives 1.
    return int(std::clamp(std::round(value), double(kMinAttachmentCount), double(kMaxAttachmentCount)));
}

QString attachmentDisplayStyle(const Json& options) {
    const auto found = options.find("displayStyle");
    return found != options.end() && found->is_string() && *found == "list" ? QStringLiteral("list")
                                                                            : QStringLiteral("grid");
}

namespace {

// Writes "gridType" even if it was absent, with null passed as the stored value.
void resanitizeGridType(Json& options, const QString& style, int count) {
    const Json stored = options.value("gridType", Json());
    options["gridType"] = sanitizeImageGridType(stored, style, count).toStdString();
}

}  // namespace

void setAttachmentMaxCount(Json& options, FormFieldType type, int count) {
    count = std::clamp(count, kMinAttachmentCount, kMaxAttachmentCount);
    options["maxCount"] = count;
    if (type == FormFieldType::image) resanitizeGridType(options, attachmentDisplayStyle(options), count);
}

bool cutDefaultAttachmentsToMaxCount(Json& options, FormFieldType type) {
    const std::optional<std::string> key = defaultAttachmentsOptionKey(type);
    if (!key || !options.contains(*key)) return false;
    QList<FormFieldDefaultAttachment> kept = parseDefaultAttachments(options[*key], type);
    // A count beyond the end keeps the whole list; five entries with a "maxCount" of 3 keep the
    // first three, in order.
    kept = kept.mid(0, attachmentMaxCount(options));
    Json written = serializeDefaultAttachments(kept);
    // Compares the serialised form, so true can also mean that entries were dropped as unreadable
    // while the count was not exceeded.
    if (written == options[*key]) return false;
    options[*key] = std::move(written);
    return true;
}

void setAttachmentDisplayStyle(Json& options, const QString& style) {
    options["displayStyle"] = style.toStdString();
    resanitizeGridType(options, style, attachmentMaxCount(options));
}

// The map must be a JSON object, as value() throws on other types. An absent key reads as null,
// which is not true, so the first flip stores true.
void flipOptionOnWhenTrue(Json& options, const std::string& key) {
    options[key] = options.value(key, Json()) != Json(true);
}

// An absent key reads as null, which is not false, so the first flip stores false.
void flipOptionOnUnlessFalse(Json& options, const std::string& key) {
    options[key] = options.value(key, Json()) == Json(false);
}

void toggleAllowDefaultEditsOption(Json& options) { flipOptionOnUnlessFalse(options, "allowDefaultEdits"); }

}  // namespace sk
