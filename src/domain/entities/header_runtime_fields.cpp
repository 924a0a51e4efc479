/*
 * Derives fillable form fields from the blocks of a custom header. A visible block yields a field
 * under its own field id, and a centre text input also yields a subtitle field whose id adds a
 * suffix. The lookup at the end reverses this, from a field id to its block, so building and
 * finding must agree on the suffix.
 */
#include "domain/entities/header_runtime_fields.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/unicode_text.h"

namespace sk {
namespace {

// Part of the keys under which filled values are kept, so changing it would cut existing subtitle
// values off from their field.
const QString kSubtitleSuffix = QStringLiteral("_sub");

FormField runtimeField(const QString& id, FormFieldType type, const QString& label, Json options,
                       bool required) {
    FormField field;
    field.id = id;
    field.type = type;
    field.label = label;
    field.options = std::move(options);
    field.order = 0;
    field.setRequired(required);
    return field;
}

QString fallbackLabel(HeaderContentBlockPosition position) {
    switch (position) {
        case HeaderContentBlockPosition::left:
            return QStringLiteral("Left");
        case HeaderContentBlockPosition::center:
            return QStringLiteral("Center");
        case HeaderContentBlockPosition::right:
            return QStringLiteral("Right");
    }
    // Reached just for a value outside the enumerators. The switch has no default, which lets the
    // compiler warn when a position is added.
    return QStringLiteral("Center");
}

}  // namespace

QString headerBlockRuntimeLabel(const HeaderContentBlock& block) {
    const QString trimmed = trimUnicode(block.label);
    return trimmed.isEmpty() ? fallbackLabel(block.position) : trimmed;
}

// The label comes from the caller, normally headerBlockRuntimeLabel, and is used as given.
std::optional<FormField> buildHeaderRuntimeField(const HeaderContentBlock& block, const QString& label) {
    const HeaderContentField& source = block.field;
    switch (source.type) {
        case HeaderContentFieldType::none:
        case HeaderContentFieldType::label:
            return std::nullopt;
        case HeaderContentFieldType::textInput:
            // Options that are not an object are replaced by an empty object, so the field's
            // options are an object either way.
            return runtimeField(source.id, FormFieldType::textInput, label,
                                source.options.is_object() ? source.options : Json::object(),
                                source.required);
        case HeaderContentFieldType::image: {
            // Image options are built afresh and the block's own are not copied over; just default
            // edits and camera capture are taken from the block, through its accessors.
            Json options = Json::object();
            options["maxCount"] = 1;
            options["displayStyle"] = "grid";
            options["gridType"] = "vertical";
            options["forceSquareCrop"] = true;
            options["showFileNamesInExport"] = false;
            options["hideWhenNoAttachmentsInExport"] = false;
            options["allowDefaultEdits"] = source.allowDefaultEdits();
            options["cameraCapture"] = source.cameraCaptureEnabled();
            return runtimeField(source.id, FormFieldType::image, label, std::move(options), source.required);
        }
    }
    return std::nullopt;
}

// The subtitle has no block of its own: its settings sit among the centre field's options under
// keys starting with "sub_", and are copied here under the plain names a text input uses.
std::optional<FormField> buildHeaderSubtitleRuntimeField(const HeaderContentBlock& block) {
    if (block.position != HeaderContentBlockPosition::center ||
        block.field.type != HeaderContentFieldType::textInput)
        return std::nullopt;
    const Json& source = block.field.options;
    const auto at = [&source](const char* key) {
        return jsonMember(source, key);
    };
    Json options = Json::object();
    for (const auto& [from, to] :
         {std::pair{"sub_hintText", "hintText"}, std::pair{"sub_placeholder", "placeholder"}}) {
        // A missing or null setting leaves the key out, so the field does not carry an explicit
        // null.
        if (const Json value = at(from); !value.is_null()) options[to] = value;
    }
    // Just the boolean true matches; 1 or "true" leaves the key out.
    if (at("sub_allowUseGroup") == Json(true)) options["allowUseGroup"] = true;
    for (const char* key :
         {"textSuggestionSourceType", "textSuggestionSourceId", "textSuggestionSourceNameSnapshot"}) {
        // The joined key is a temporary that ends with this initializer, which is enough because
        // the lambda returns a copy of the value.
        if (const Json value = at((std::string("sub_") + key).c_str()); !value.is_null())
            options[key] = value;
    }
    // "multiline" is the flag every text input reads; the subtitle takes it too.
    options["multiline"] = true;
    const QString label = trimmedString(at("sub_textboxName")).value_or(QStringLiteral("Subtitle"));
    // A field id "h1" gives "h1_sub". The last argument keeps the subtitle optional even when the
    // main field is required.
    return runtimeField(block.field.id + kSubtitleSuffix, FormFieldType::textInput, label, std::move(options),
                        false);
}

QList<FormField> buildVisibleHeaderRuntimeFields(const CustomHeaderSettings& settings) {
    QList<FormField> fields;
    for (const HeaderContentBlock& block : settings.visibleBlocks()) {
        if (auto field = buildHeaderRuntimeField(block, headerBlockRuntimeLabel(block)))
            fields.append(*field);
        // A subtitle needs a centre text input, for which the call above has just added the main
        // field, so it cannot stand alone. A left image "logo" and a centre text "t" give logo, t,
        // t_sub.
        if (auto subtitle = buildHeaderSubtitleRuntimeField(block)) fields.append(*subtitle);
    }
    return fields;
}

std::optional<HeaderContentBlock> findVisibleHeaderBlockByFieldId(const CustomHeaderSettings& settings,
                                                                  const QString& fieldId) {
    for (const HeaderContentBlock& block : settings.visibleBlocks()) {
        // Both "h1" and "h1_sub" lead to the block with field "h1". The comparison uses ids alone,
        // and the earliest visible match wins.
        if (block.field.id == fieldId || block.field.id + kSubtitleSuffix == fieldId) return block;
    }
    return std::nullopt;
}

}  // namespace sk
