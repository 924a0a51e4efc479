#include "domain/entities/records_compiler_payload.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/common/ordered_map_json.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

#include <QHash>

#include <algorithm>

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

// The members of an object, to add to last without the walk an insertion by key makes.
Json::object_t::Container& membersOf(Json& object) {
    return static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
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
    ClassSelectorRecordsCompilerPayload one;
    one.records.append(*this);
    Json map = one.toMap();
    return std::move(map["records"][0]);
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
    ClassSelectorRecordsCompilerPayloadWriter writer(*this);
    KeyTexts keys;
    ValueTexts values;
    for (const ClassSelectorCompiledRecordSnapshot& record : records) {
        const qsizetype at =
            writer.addRecord(record, std::max(record.valuesByStudentId.size(), record.touchedByStudentId.size()));
        qsizetype index = 0;
        for (const auto& [studentId, value] : record.valuesByStudentId)
            writer.addValue(at, keys.of(index++, studentId), values.of(value));
        index = 0;
        for (const auto& [studentId, touched] : record.touchedByStudentId)
            writer.addTouched(at, keys.of(index++, studentId), touched);
    }
    return std::move(writer).finish();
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

ClassSelectorRecordsCompilerPayloadWriter::ClassSelectorRecordsCompilerPayloadWriter(
    const ClassSelectorRecordsCompilerPayload& texts) {
    writeTrimmed(map_, "dateHeader", texts.dateHeader);
    writeTrimmed(map_, "customLabelHeader", texts.customLabelHeader);
    writeTrimmed(map_, "filterFieldId", texts.filterFieldId);
    writeTrimmed(map_, "filterFieldLabel", texts.filterFieldLabel);
    writeTrimmed(map_, "filterHeader", texts.filterHeader);
    writeTrimmed(map_, "filterValue", texts.filterValue);
}

qsizetype ClassSelectorRecordsCompilerPayloadWriter::addRecord(const ClassSelectorCompiledRecordSnapshot& record,
                                                               qsizetype cellCount) {
    Json map = Json::object();
    // Room for all seven members at once: a record's members are copied each time it grows.
    membersOf(map).reserve(7);
    map["sourceRecordId"] = toJson(record.sourceRecordId);
    map["recordTypeLabel"] = toJson(record.recordTypeLabel);
    map["savedAt"] = times_.of(record.savedAt);
    putOptional(map, "connectedDate", record.connectedDate);
    writeTrimmed(map, "customLabel", record.customLabel);
    map["valuesByStudentId"] = Json::object();
    map["touchedByStudentId"] = Json::object();
    // Taken once the record has all its members, in case it grew after all. The maps' members
    // then stay where they are while the list of records grows, as each map keeps them apart from
    // the value that holds it.
    Cells cells{&membersOf(map["valuesByStudentId"]), &membersOf(map["touchedByStudentId"])};
    cells.values->reserve(static_cast<std::size_t>(cellCount));
    cells.touched->reserve(static_cast<std::size_t>(cellCount));
    records_.push_back(std::move(map));
    cells_.push_back(cells);
    return qsizetype(cells_.size()) - 1;
}

void ClassSelectorRecordsCompilerPayloadWriter::addValue(qsizetype record, const std::string& studentId,
                                                         const Json& value) {
    cells_[static_cast<std::size_t>(record)].values->emplace_back(studentId, value);
}

void ClassSelectorRecordsCompilerPayloadWriter::addTouched(qsizetype record, const std::string& studentId,
                                                           bool touched) {
    cells_[static_cast<std::size_t>(record)].touched->emplace_back(studentId, touched);
}

Json ClassSelectorRecordsCompilerPayloadWriter::finish() && {
    cells_.clear();
    map_["records"] = std::move(records_);
    return std::move(map_);
}

}  // namespace sk
