/*
 * Checks how one value is chosen for a field that a record may hold in common or per student. The
 * record's common values are looked at first, and after them only the first student. Each row
 * gives the two maps and the expected result as JSON text.
 */
#include "domain/entities/record_common_value.h"

#include <gtest/gtest.h>

namespace sk {
namespace record_common_value_test {
namespace {

SavedRecord recordWith(const char* commonValues, const char* valuesByStudentId) {
    SavedRecord record;
    record.commonValues = Json::parse(commonValues);
    record.valuesByStudentId = Json::parse(valuesByStudentId);
    return record;
}

// "First" means first in stored order: with s2 before s1, the value of s2 wins although s1 sorts
// lower. If that student lacks the field the result is null, even when a later one has it, and an
// entry that is not a map gives null as well.
TEST(RecordCommonValueTest, ACommonValueWinsThenTheFirstStudentsValue) {
    struct Case {
        const char* common;
        const char* students;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"f":"common"})", R"({"s1":{"f":"student"}})", R"("common")"},
        // A key held with no value still wins over the students' values.
        {R"({"f":null})", R"({"s1":{"f":"student"}})", "null"},
        {R"({"g":1})", R"({"s2":{"f":"second-first"},"s1":{"f":"first-sorted"}})", R"("second-first")"},
        {R"({})", R"({"s1":{"g":1},"s2":{"f":2}})", "null"},
        {R"({})", R"({})", "null"},
        {R"({})", R"({"s1":"damaged"})", "null"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.common) + " " + row.students);
        EXPECT_EQ(
            resolveCommonFieldValueFromRecord(recordWith(row.common, row.students), QStringLiteral("f")),
            Json::parse(row.expected));
    }
}

}  // namespace
}  // namespace record_common_value_test
}  // namespace sk
