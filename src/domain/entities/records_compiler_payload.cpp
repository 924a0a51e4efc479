#include "domain/entities/records_compiler_payload.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/common/ordered_map_json.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

#include <QHash>

#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The UTF-8 form of the maps' keys, kept from one map to the next: a payload's maps list the same
// students in the same order, so each id is converted once rather than twice per record.
class KeyTexts {
public:
    const std::string& of(qsizetype index, const QString& key) {
        const auto at = static_cast<std::size_t>(index);
        if (at >= keys_.size()) keys_.resize(at + 1);
        auto& [source, text] = keys_[at];
        if (!(text && source == key)) {
            source = key;
            text = key.toStdString();
        }
        return *text;
    }

private:
    std::vector<std::pair<QString, std::optional<std::string>>> keys_;
};

// The JSON form of the maps' values, kept for the payload: its cells hold a few distinct values.
class ValueTexts {
public:
    const Json& of(const QString& value) {
        auto known = texts_.constFind(value);
        if (known == texts_.cend()) known = texts_.insert(value, toJson(value));
        return known.value();
    }

private:
    QHash<QString, Json> texts_;
};

Json snapshotMap(const ClassSelectorCompiledRecordSnapshot& record, KeyTexts& keys, ValueTexts& values,
                 RepeatedTimeJson& times) {
    Json map = Json::object();
    map["sourceRecordId"] = toJson(record.sourceRecordId);
    map["recordTypeLabel"] = toJson(record.recordTypeLabel);
    map["savedAt"] = times.of(record.savedAt);
    putOptional(map, "connectedDate", record.connectedDate);
    writeTrimmed(map, "customLabel", record.customLabel);
    const auto keyText = [&keys](qsizetype index, const QString& key) { return keys.of(index, key); };
    map["valuesByStudentId"] = jsonObjectOf(record.valuesByStudentId, keyText,
                                            [&values](const QString& value) { return values.of(value); });
    map["touchedByStudentId"] = jsonObjectOf(record.touchedByStudentId, keyText, [](bool flag) { return Json(flag); });
    return map;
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
    KeyTexts keys;
    ValueTexts values;
    RepeatedTimeJson times;
    return snapshotMap(*this, keys, values, times);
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
    KeyTexts keys;
    ValueTexts values;
    RepeatedTimeJson times;
    for (const ClassSelectorCompiledRecordSnapshot& record : records)
        list.push_back(snapshotMap(record, keys, values, times));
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
