#include "domain/entities/records_compiler_payload.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

namespace sk {
namespace {

// The stored value's text form, untrimmed; none when missing or null.
std::optional<QString> storedText(const Json& map, const char* key) { return JsonReader(map).textForm(key); }

// Any kind of value is read through its text form, as the compiler wrote it.
std::optional<Timestamp> storedTime(const Json& map, const char* key) {
    const auto text = storedText(map, key);
    return text ? Timestamp::parseIso8601(trimUnicode(*text)) : std::nullopt;
}

void writeTrimmed(Json& map, const char* key, const std::optional<QString>& text) {
    if (!text) return;
    const QString trimmed = trimUnicode(*text);
    if (!trimmed.isEmpty()) map[key] = toJson(trimmed);
}

bool isBlankText(const std::optional<QString>& text) { return !text || isBlank(*text); }

// The map as a JSON object in its order. Its keys are unique, so each member goes last without the
// walk an insertion by key makes.
template <typename V, typename ToJson>
Json objectOf(const OrderedMap<V>& map, ToJson toJsonValue) {
    Json object = Json::object();
    auto& members = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
    members.reserve(static_cast<std::size_t>(map.size()));
    for (const auto& [key, value] : map) members.emplace_back(key.toStdString(), toJsonValue(value));
    return object;
}

}  // namespace

ClassSelectorCompiledRecordSnapshot ClassSelectorCompiledRecordSnapshot::fromMap(const Json& map) {
    ClassSelectorCompiledRecordSnapshot snapshot;
    if (!map.is_object()) return snapshot;
    snapshot.sourceRecordId = storedText(map, "sourceRecordId").value_or(QString());
    snapshot.recordTypeLabel = storedText(map, "recordTypeLabel").value_or(QString());
    snapshot.customLabel = storedText(map, "customLabel");
    snapshot.savedAt = storedTime(map, "savedAt").value_or(Timestamp());
    snapshot.connectedDate = storedTime(map, "connectedDate");
    const Json values = jsonMember(map, "valuesByStudentId");
    if (values.is_object()) {
        for (const auto& [studentId, value] : values.items()) {
            snapshot.valuesByStudentId.insert(QString::fromStdString(studentId),
                                              value.is_null() ? QString() : textForm(value));
        }
    }
    const Json touched = jsonMember(map, "touchedByStudentId");
    if (touched.is_object()) {
        for (const auto& [studentId, value] : touched.items()) {
            snapshot.touchedByStudentId.insert(QString::fromStdString(studentId),
                                               value.is_boolean() && value.get<bool>());
        }
    }
    return snapshot;
}

Json ClassSelectorCompiledRecordSnapshot::toMap() const {
    Json map = Json::object();
    map["sourceRecordId"] = toJson(sourceRecordId);
    map["recordTypeLabel"] = toJson(recordTypeLabel);
    map["savedAt"] = timeToJson(savedAt);
    putOptional(map, "connectedDate", connectedDate);
    writeTrimmed(map, "customLabel", customLabel);
    map["valuesByStudentId"] = objectOf(valuesByStudentId, [](const QString& value) { return toJson(value); });
    map["touchedByStudentId"] = objectOf(touchedByStudentId, [](bool flag) { return Json(flag); });
    return map;
}

ClassSelectorRecordsCompilerPayload ClassSelectorRecordsCompilerPayload::fromMap(const Json& map) {
    ClassSelectorRecordsCompilerPayload payload;
    if (!map.is_object()) return payload;
    const Json records = jsonMember(map, "records");
    if (records.is_array()) {
        for (const Json& record : records) {
            if (record.is_object())
                payload.records.append(ClassSelectorCompiledRecordSnapshot::fromMap(record));
        }
    }
    payload.dateHeader = storedText(map, "dateHeader");
    payload.customLabelHeader = storedText(map, "customLabelHeader");
    payload.filterFieldId = storedText(map, "filterFieldId");
    payload.filterFieldLabel = storedText(map, "filterFieldLabel");
    payload.filterHeader = storedText(map, "filterHeader");
    payload.filterValue = storedText(map, "filterValue");
    return payload;
}

Json ClassSelectorRecordsCompilerPayload::toMap() const {
    Json map = Json::object();
    writeTrimmed(map, "dateHeader", dateHeader);
    writeTrimmed(map, "customLabelHeader", customLabelHeader);
    writeTrimmed(map, "filterFieldId", filterFieldId);
    writeTrimmed(map, "filterFieldLabel", filterFieldLabel);
    writeTrimmed(map, "filterHeader", filterHeader);
    writeTrimmed(map, "filterValue", filterValue);
    Json list = Json::array();
    for (const ClassSelectorCompiledRecordSnapshot& record : records) list.push_back(record.toMap());
    map["records"] = std::move(list);
    return map;
}

QStringList ClassSelectorRecordsCompilerPayload::sourceRecordIds() const {
    QStringList ids;
    for (const ClassSelectorCompiledRecordSnapshot& record : records) {
        if (!isBlank(record.sourceRecordId)) ids.append(record.sourceRecordId);
    }
    return ids;
}

bool ClassSelectorRecordsCompilerPayload::hasPersistedState() const {
    return !records.isEmpty() || !isBlankText(filterFieldId) || !isBlankText(filterValue);
}

}  // namespace sk
