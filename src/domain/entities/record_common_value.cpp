/*
 * Looks a field up in two places in turn, the record's common values and then one student's
 * values, and stops at the first place that settles it.
 */
#include "domain/entities/record_common_value.h"

#include "domain/common/json_reader.h"

namespace sk {

Json resolveCommonFieldValueFromRecord(const SavedRecord& record, const QString& fieldId) {
    const std::string key = fieldId.toStdString();
    if (record.commonValues.is_object() && record.commonValues.contains(key))
        return record.commonValues.at(key);
    if (!record.valuesByStudentId.is_object() || record.valuesByStudentId.empty()) return nullptr;
    const Json& firstStudentValues = record.valuesByStudentId->begin().value();
    // A first entry that is no object gives null; later students are not tried.
    if (!firstStudentValues.is_object()) return nullptr;
    return jsonMember(firstStudentValues, key.c_str());
}

}  // namespace sk
