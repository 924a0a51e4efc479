/*
 * Compares entries and drafts member by member, gives an entry a short text and tells whether a
 * draft holds anything. The JSON members go through jsonContentEquals, the others through their
 * own ==.
 */
#include "domain/entities/record_entry.h"

namespace sk {

bool RecordEntry::operator==(const RecordEntry& other) const {
    // The timestamps count too, so two entries with the same values but another updatedAt are
    // unequal.
    return id == other.id && templateId == other.templateId && templateVersion == other.templateVersion &&
           classGroupId == other.classGroupId && studentId == other.studentId &&
           occurredAt == other.occurredAt && jsonContentEquals(values, other.values) &&
           status == other.status && authorDeviceId == other.authorDeviceId && createdAt == other.createdAt &&
           updatedAt == other.updatedAt && deletedAt == other.deletedAt;
}

QString toText(const RecordEntry& entry) {
    // One arg call fills all four places in a single pass, so a "%1" inside an id stays as it is.
    return QStringLiteral("RecordEntry(id: %1, templateId: %2, studentId: %3, status: %4)")
        .arg(entry.id, entry.templateId, entry.studentId, recordStatusName(entry.status));
}

bool FormDraft::hasData() const {
    // templateId, templateVersion and updatedAt do not count: a draft with only these set has no
    // data.
    return selectedClassId.has_value() || !commonValues.empty() || !valuesByStudentId.empty() ||
           !notesByStudentId.isEmpty() || !inputStatesByStudentId.isEmpty();
}

bool FormDraft::operator==(const FormDraft& other) const {
    return templateId == other.templateId && templateVersion == other.templateVersion &&
           selectedClassId == other.selectedClassId && jsonContentEquals(commonValues, other.commonValues) &&
           jsonContentEquals(valuesByStudentId, other.valuesByStudentId) &&
           notesByStudentId == other.notesByStudentId &&
           inputStatesByStudentId == other.inputStatesByStudentId && updatedAt == other.updatedAt;
}

}  // namespace sk
