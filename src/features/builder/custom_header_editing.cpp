/*
 * Computes what an edit in the header editor does to the header settings, again as functions
 * without state. Blocks are found by position, and functions that return a block or whole settings
 * sanitise them, apart from the preview bookkeeping. A text input in the centre block stands for
 * two preview inputs, its own and a subtitle, which share one options object: the subtitle's
 * suggestion source lies under prefixed keys. The header_options functions read or write single
 * options in place and can serve as the edit of withHeaderOptions().
 */
#include "features/builder/custom_header_editing.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/entities/custom_header_settings_json.h"
#include "features/builder/page_band_editing.h"

namespace sk {
namespace {

using Position = HeaderContentBlockPosition;
using FieldType = HeaderContentFieldType;

// The suffix belongs to field ids and the prefix to option keys: the subtitle of field "f1" has
// the id "f1_sub", while its options are stored under keys that start with "sub_".
const QString kSubtitleSuffix = QStringLiteral("_sub");
const QString kSubtitlePrefix = QStringLiteral("sub_");
constexpr const char* kSourceKeys[] = {kTextSuggestionSourceTypeKey, kTextSuggestionSourceIdKey,
                                       kTextSuggestionSourceNameSnapshotKey};

std::string prefixed(const QString& prefix, const char* key) { return (prefix + QLatin1String(key)).toStdString(); }

// The suggestion source written under `prefix` ("" or "sub_"), as applyTextInputSuggestionSource
// writes the plain keys.
void applySourceUnder(Json& options, const QString& prefix, const TextInputSuggestionSourceSelection& selection) {
    // The shared writer knows only the plain keys. The four prefixed ones are therefore copied to
    // their plain names, changed there and copied back, so the title's own source is untouched
    // when the subtitle's is written.
    Json plain = Json::object();
    for (const char* key : {kAllowUseGroupKey, kSourceKeys[0], kSourceKeys[1], kSourceKeys[2]}) {
        const std::string stored = prefixed(prefix, key);
        if (options.contains(stored)) plain[key] = options[stored];
    }
    applyTextInputSuggestionSourceSelection(plain, selection);
    for (const char* key : {kAllowUseGroupKey, kSourceKeys[0], kSourceKeys[1], kSourceKeys[2]}) {
        const std::string stored = prefixed(prefix, key);
        if (plain.contains(key)) {
            options[stored] = plain[key];
        } else {
            // A key the writer removed must go here as well, or the old source would survive under
            // the prefix.
            options.erase(stored);
        }
    }
}

// Accepts 1 to 999999999, with spaces around it. " 012 " gives 12, while "0", "+5" and "1.5" give
// none. The limit of nine digits keeps the conversion from overflowing.
std::optional<std::int64_t> positiveDecimal(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 9) return std::nullopt;
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    const std::int64_t value = trimmed.toLongLong();
    if (value <= 0) return std::nullopt;
    return value;
}

}  // namespace

// Reads the settings as they stand, without sanitising them first.
HeaderPreviewFieldTypes headerPreviewFieldTypes(const CustomHeaderSettings& settings) {
    HeaderPreviewFieldTypes types;
    for (const HeaderContentBlock& block : settings.visibleBlocks()) {
        const FieldType type = block.field.type;
        if (type != FieldType::textInput && type != FieldType::image) continue;
        types.insert(block.field.id, type);
        // Only a text input in the centre adds the second entry: "f1" then brings "f1_sub" along,
        // so the subtitle's preview value is kept or dropped by the same rule as the title's.
        if (type == FieldType::textInput && block.position == Position::center)
            types.insert(block.field.id + kSubtitleSuffix, FieldType::textInput);
    }
    return types;
}

QMap<QString, Json> reconcileHeaderPreviewValues(const QMap<QString, Json>& values,
                                                 const HeaderPreviewFieldTypes& before,
                                                 const HeaderPreviewFieldTypes& after) {
    return reconcilePreviewValues(values, before, after);
}

CustomHeaderSettings withHeaderContentCount(const CustomHeaderSettings& settings, double count) {
    CustomHeaderSettings next = settings;
    next.contentCount = roundedBlockCount(count);
    return sanitizeCustomHeaderSettings(next);
}

CustomHeaderSettings withHeaderBlock(const CustomHeaderSettings& settings, HeaderContentBlockPosition position,
                                     const HeaderContentBlock& block) {
    CustomHeaderSettings next = sanitizeCustomHeaderSettings(settings);
    for (HeaderContentBlock& existing : next.blocks) {
        // The block is sanitised for the position asked for, whatever position it carries itself.
        // If no block has that position, nothing is replaced.
        if (existing.position == position) existing = sanitizeHeaderContentBlock(block, position);
    }
    return sanitizeCustomHeaderSettings(next);
}

std::optional<CustomHeaderSettings> withHeaderSuggestionSource(const CustomHeaderSettings& settings,
                                                               const QString& fieldId,
                                                               const TextInputSuggestionSourceSelection& selection) {
    CustomHeaderSettings next = sanitizeCustomHeaderSettings(settings);
    bool changed = false;
    for (HeaderContentBlock& block : next.blocks) {
        if (block.field.id == fieldId) {
            applySourceUnder(block.field.options, {}, selection);
            // The block's own id is tried first; otherwise the id with the suffix marks the
            // subtitle. Hidden blocks are searched as well.
            changed = true;
        } else if (block.field.id + kSubtitleSuffix == fieldId) {
            applySourceUnder(block.field.options, kSubtitlePrefix, selection);
            changed = true;
        }
    }
    if (!changed) return std::nullopt;
    return sanitizeCustomHeaderSettings(next);
}

// The edit runs on a copy, and the block is sanitised straight after it, unlike a footer slot in
// withFooterOptions().
HeaderContentBlock withHeaderOptions(const HeaderContentBlock& block, const HeaderOptionsEdit& edit) {
    HeaderContentBlock next = block;
    Json options = block.field.options.is_object() ? block.field.options : Json::object();
    edit(options);
    next.field.options = std::move(options);
    return sanitizeHeaderContentBlock(next, block.position);
}

HeaderContentBlock withHeaderFieldType(const HeaderContentBlock& block, HeaderContentFieldType type) {
    HeaderContentBlock next = block;
    next.field.type = type;
    // Only text inputs and images can stay required. The options are passed on as they are, and
    // the sanitising below decides what remains of them for the new type.
    next.field.required = (type == FieldType::textInput || type == FieldType::image) && block.field.required;
    return sanitizeHeaderContentBlock(next, block.position);
}

HeaderContentBlock withHeaderFieldRequired(const HeaderContentBlock& block, bool required) {
    HeaderContentBlock next = block;
    next.field.required = required;
    return sanitizeHeaderContentBlock(next, block.position);
}

namespace header_options {

void writeTrimmed(Json& options, const char* key, const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        // A blank text removes the key, so no empty string is ever stored by this function.
        options.erase(key);
    } else {
        options[key] = toJson(trimmed);
    }
}

// Checks a typed limit against the opposite one in the options. With a stored maxLength of 10, a
// minLength of "10" passes and "12" fails. A blank text passes because it means no limit, and so
// does a valid number when the other limit is not set.
bool lengthTextIsValid(const Json& options, const char* key, const QString& text) {
    if (text.trimmed().isEmpty()) return true;
    const std::optional<std::int64_t> value = positiveDecimal(text);
    if (!value) return false;
    // Any key other than "minLength" is treated as the maximum.
    const bool isMin = std::string_view(key) == "minLength";
    const std::optional<std::int64_t> other = asInt(jsonMember(options, isMin ? "maxLength" : "minLength"));
    if (!other) return true;
    return isMin ? *value <= *other : *value >= *other;
}

// An invalid text also removes the limit stored before: with a maxLength of 10, typing "12" as
// minLength erases minLength and returns false. A blank text erases it too but returns true.
bool writeLength(Json& options, const char* key, const QString& text) {
    const bool valid = lengthTextIsValid(options, key, text);
    const std::optional<std::int64_t> value = positiveDecimal(text);
    // Both tests are needed: a blank text is valid without a value, and "12" above has a value
    // without being valid.
    if (valid && value) {
        options[key] = *value;
    } else {
        options.erase(key);
    }
    return valid;
}

// Only a stored true counts as on; a missing key, the number 1 or the text "true" reads as off.
bool flagOn(const Json& options, const char* key) { return jsonMember(options, key) == Json(true); }

void writeFlag(Json& options, const char* key, bool on) {
    if (on) {
        options[key] = true;
    } else {
        options.erase(key);
    }
}

void writeExclusiveFlag(Json& options, const char* key, const char* other, bool on) {
    writeFlag(options, key, on);
    // Switching one flag on clears the other, but switching it off leaves the other as it is.
    if (on) options.erase(other);
}

void writeRegexFilter(Json& options, bool on) {
    writeFlag(options, "regexFilterEnabled", on);
    // The pattern goes with the filter, so switching the filter on again starts without the old
    // one.
    if (!on) options.erase("regexPattern");
}

// Switching off also removes the three source keys under the same prefix, so no chosen source
// outlives the permission to use one. Switching on leaves them alone.
void writeUseGroup(Json& options, const QString& prefix, bool on) {
    const std::string key = prefixed(prefix, kAllowUseGroupKey);
    if (on) {
        options[key] = true;
        return;
    }
    options.erase(key);
    for (const char* source : kSourceKeys) options.erase(prefixed(prefix, source));
}

// On by default: a missing key reads as on, and only a stored false switches it off. The writer
// below matches this by erasing the key for on.
bool displayDescriptionOn(const Json& options) { return jsonMember(options, "displayDescriptionInExport") != Json(false); }

void writeDisplayDescription(Json& options, bool on) {
    if (on) {
        options.erase("displayDescriptionInExport");
    } else {
        options["displayDescriptionInExport"] = false;
    }
}

// Stores false explicitly instead of erasing the key, unlike writeFlag().
void writeAllowDefaultEdits(Json& options, bool on) { options["allowDefaultEdits"] = on; }

std::optional<HeaderImageAsset> imageAsset(const Json& options) {
    return headerImageAssetFromJson(jsonMember(options, "asset"));
}

void writeImageAsset(Json& options, const std::optional<HeaderImageAsset>& asset) {
    if (asset) {
        options["asset"] = headerImageAssetToJson(*asset);
    } else {
        options.erase("asset");
    }
}

// Whole numbers are read as well because writeLength() stores limits as numbers: a stored 5 is
// shown as "5". Other kinds of value give an empty text.
QString text(const Json& options, const char* key) {
    const Json& value = jsonMember(options, key);
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer()) return QString::number(value.get<std::int64_t>());
    return {};
}

}  // namespace header_options

}  // namespace sk
