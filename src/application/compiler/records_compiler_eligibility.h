#pragma once

#include <QString>

#include <optional>

namespace sk {

// Why the records compiler leaves a saved record out, in the order the checks are made. Used
// only by name.
enum class RecordsCompilerEligibilityIssue {
    deletedRecord,         // the record is deleted
    missingRecordType,     // no source template is configured, neither by id nor by title
    mismatchedRecordType,  // the record was not made from the configured source template
    missingClassSelector,  // its template has no class selector in the current layout
    compilerEnabled,       // that class selector compiles records itself
    mismatchedClass,       // it belongs to another class than the selected one
    noStudents,            // it has no students
};

// "deletedRecord", ...
QString recordsCompilerEligibilityIssueName(RecordsCompilerEligibilityIssue issue);
// "RecordsCompilerEligibilityIssue." followed by the name.
QString toText(RecordsCompilerEligibilityIssue issue);

// The verdict on one saved record: eligible, or rejected for one issue.
struct RecordsCompilerEligibility {
    std::optional<RecordsCompilerEligibilityIssue> issue;  // none: eligible

    static RecordsCompilerEligibility eligible() { return {}; }
    static RecordsCompilerEligibility rejected(RecordsCompilerEligibilityIssue why) { return {why}; }
    bool isEligible() const { return !issue.has_value(); }

    bool operator==(const RecordsCompilerEligibility&) const = default;
};

}  // namespace sk
