/*
 * Decides whether a live form still has the fields a saved record kept, and which live field takes
 * each record field's value. Pairing goes one of two ways: by id and type, which may cover just
 * some fields, or by signature, which covers the whole list or fails with a reason. A signature is
 * a Json map built from one field, its options first stripped of the ignored keys and then put in
 * canonical key order. The functions share no state beyond the constant key list.
 */
#include "application/records/record_template_reconstruction_signatures.h"

#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/fields_list/fields_list_config.h"
#include "domain/schema/form_field_sanitizer.h"

#include <map>
#include <string>

namespace sk {
namespace {

// A blank label compares as the text the field falls back to, so a class selector without a label
// equals one whose label spells out that same text. A fields list whose options cannot be read
// gives an empty label instead of an error.
QString canonicalLabel(const FormField& field) {
    const QString label = trimUnicode(field.label.value_or(QString()));
    if (!label.isEmpty()) return label;
    if (field.type == FormFieldType::classSelector)
        return extractClassSelectorFieldConfig(field.options).effectiveLabel();
    if (field.type == FormFieldType::fieldsList) {
        const auto config = extractFieldsListFieldConfig(field.options);
        if (config.isSuccess()) return config.value().effectiveLabel();
    }
    return {};
}

}  // namespace

std::optional<FormField> sanitizedFieldOfSnapshot(const FieldSnapshot& snapshot) {
    const std::optional<FormField> field = fieldSnapshotToFormField(snapshot);
    if (!field) return std::nullopt;
    const auto sanitized = sanitizeFormField(*field);
    if (sanitized.isFailure()) return std::nullopt;
    return sanitized.value();
}

// A key added here stops counting wherever it occurs in the options, whatever its value, because
// stripIgnoredOptionKeys tests the bare name at every level.
const QStringList kIgnoredFieldOptionKeys{
    QStringLiteral("frozenLabel"),
    QStringLiteral("frozenSourceLabel"),
    QStringLiteral("optionSourceId"),
    QStringLiteral("optionSourceNameSnapshot"),
    QStringLiteral("optionSourceVersionSnapshot"),
    QStringLiteral("textSuggestionSourceId"),
    QStringLiteral("textSuggestionSourceNameSnapshot"),
};

Json stripIgnoredOptionKeys(const Json& value) {
    if (value.is_array()) {
        Json list = Json::array();
        for (const Json& element : value) list.push_back(stripIgnoredOptionKeys(element));
        return list;
    }
    if (!value.is_object()) return value;
    Json map = Json::object();
    for (const auto& [key, member] : value.items()) {
        if (kIgnoredFieldOptionKeys.contains(QString::fromStdString(key))) continue;
        map[key] = stripIgnoredOptionKeys(member);
    }
    return map;
}

Json canonicalJson(const Json& value) {
    if (value.is_array()) {
        Json list = Json::array();
        for (const Json& element : value) list.push_back(canonicalJson(element));
        return list;
    }
    if (!value.is_object()) return value;
    std::map<std::string, Json> sorted;
    for (const auto& [key, member] : value.items()) sorted.emplace(key, canonicalJson(member));
    Json map = Json::object();
    for (auto& [key, member] : sorted) map[key] = std::move(member);
    return map;
}

Json fieldSignature(const QList<FormField>& fields, qsizetype index) {
    const FormField& field = fields[index];
    Json signature = Json::object();
    signature["type"] = toJson(formFieldTypeName(field.type));
    signature["label"] = toJson(canonicalLabel(field));
    signature["description"] = toJson(trimUnicode(field.description.value_or(QString())));
    signature["required"] = field.required();
    signature["requiredness"] = toJson(formFieldRequirementStateName(field.requiredness()));
    if (field.conditionalFieldId) {
        // The position stands in for the id because ids may differ between the two forms. With
        // record fields q1, q2 and live fields f7, f8, a condition of q2 on q1 and one of f8 on f7
        // both give 0.
        qsizetype position = -1;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (fields[i].id == *field.conditionalFieldId) {
                position = i;
                break;
            }
        }
        signature["conditionalFieldIndex"] = position;
    }
    // A missing conditional value is written as null, so it equals one stored as null.
    signature["conditionalValue"] = canonicalJson(field.conditionalValue.value_or(Json()));
    signature["options"] = canonicalJson(stripIgnoredOptionKeys(field.options));
    return signature;
}

// A field whose type changed is left out of the map, not treated as a failure, so one surviving
// field is enough for a result. The order of the lists plays no part.
std::optional<TemplateFieldIdMap> fieldIdMapByIdAndType(const QList<FormField>& recordFields,
                                                const QList<FormField>& liveFields) {
    TemplateFieldIdMap map;
    for (const FormField& recordField : recordFields) {
        for (const FormField& liveField : liveFields) {
            if (liveField.id == recordField.id && liveField.type == recordField.type) {
                map.insert(recordField.id, recordField.id);
                break;
            }
        }
    }
    if (map.isEmpty()) return std::nullopt;
    return map;
}

std::variant<TemplateFieldIdMap, QString> fieldIdMapBySignature(const QList<FormField>& recordFields,
                                                        const QList<FormField>& liveFields) {
    if (recordFields.size() != liveFields.size()) {
        return QStringLiteral("field_count_mismatch: snapshot=%1, live=%2")
            .arg(recordFields.size())
            .arg(liveFields.size());
    }
    TemplateFieldIdMap map;
    for (qsizetype i = 0; i < recordFields.size(); ++i) {
        const Json recordSignature = fieldSignature(recordFields, i);
        const Json liveSignature = fieldSignature(liveFields, i);
        if (recordSignature != liveSignature) {
            // Both texts go in through one arg call, which fills %2 and %3 in a single pass. With
            // chained calls, a label containing %3 would be taken for a place marker.
            return QStringLiteral("signature_mismatch_index_%1: snapshot=%2, live=%3")
                .arg(i)
                .arg(textForm(recordSignature), textForm(liveSignature));
        }
        map.insert(recordFields[i].id, liveFields[i].id);
    }
    return map;
}

}  // namespace sk
