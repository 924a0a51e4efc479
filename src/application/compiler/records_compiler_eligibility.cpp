/*
 * Turns an eligibility issue into text through one constant table that pairs enumerators with
 * their spelling. The qualified form only puts the type's name in front of the plain one, so both
 * follow a change of the table.
 */
#include "application/compiler/records_compiler_eligibility.h"

#include "domain/common/enum_names.h"

namespace sk {
namespace {

using Issue = RecordsCompilerEligibilityIssue;

// The 7 counts the rows; a new enumerator needs its own row and a larger count.
constexpr EnumNames<Issue, 7> kIssueNames = {{
    {Issue::deletedRecord, "deletedRecord"},
    {Issue::missingRecordType, "missingRecordType"},
    {Issue::mismatchedRecordType, "mismatchedRecordType"},
    {Issue::missingClassSelector, "missingClassSelector"},
    {Issue::compilerEnabled, "compilerEnabled"},
    {Issue::mismatchedClass, "mismatchedClass"},
    {Issue::noStudents, "noStudents"},
}};

}  // namespace

QString recordsCompilerEligibilityIssueName(RecordsCompilerEligibilityIssue issue) {
    return nameIn(kIssueNames, issue);
}

QString toText(RecordsCompilerEligibilityIssue issue) {
    return QStringLiteral("RecordsCompilerEligibilityIssue.") + recordsCompilerEligibilityIssueName(issue);
}

}  // namespace sk
