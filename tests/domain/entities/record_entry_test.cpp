/*
 * Checks record entries and form drafts: when a draft counts as holding data, and that both types
 * survive being written to JSON and read back. The round trips run on a filled object and on a
 * default one, so set and unset members are both covered.
 */
#include "domain/entities/record_entry.h"

#include "domain/entities/record_entry_json.h"

#include <gtest/gtest.h>

namespace sk {
namespace record_entry_test {
namespace {

Timestamp at(std::int64_t micros) { return Timestamp::fromMicrosecondsSinceEpoch(micros); }

// Each draft sets a single member, so every source of data is shown to be enough by itself. What
// counts is that an entry exists, not that it has content: a student with an empty value map or an
// empty input state already makes hasData true.
TEST(FormDraftHasData, AnyClassOrEntryCounts) {
    FormDraft draft;
    EXPECT_FALSE(draft.hasData());

    FormDraft withClass;
    withClass.selectedClassId = QStringLiteral("c1");
    FormDraft withEmptyStudent;
    withEmptyStudent.valuesByStudentId = Json::parse(R"({"s1":{}})");
    FormDraft withNote;
    withNote.notesByStudentId = {{QStringLiteral("s1"), QStringLiteral("x")}};
    FormDraft withState;
    withState.inputStatesByStudentId.insert(QStringLiteral("s1"), FieldInputStates());
    FormDraft withCommon;
    withCommon.commonValues = Json::parse(R"({"f":1})");
    for (const FormDraft& each : {withClass, withEmptyStudent, withNote, withState, withCommon}) {
        EXPECT_TRUE(each.hasData());
    }
}

// The values mix an integer, a real, text and a nested null, which must keep their kinds and
// places.
TEST(RecordEntryJson, RoundTripsToAnEqualEntry) {
    RecordEntry entry;
    entry.id = QStringLiteral("e1");
    entry.templateId = QStringLiteral("t1");
    entry.templateVersion = 4;
    entry.classGroupId = QStringLiteral("c1");
    entry.studentId = QStringLiteral("s1");
    entry.occurredAt = at(1'741'097'100'000'000);
    entry.values = Json::parse(R"({"f1":[1,2.5,"x"],"f2":{"a":null}})");
    entry.status = RecordStatus::draft;
    entry.authorDeviceId = QStringLiteral("device-7");
    entry.createdAt = at(1'741'097'000'000'000);
    // Ends in a single microsecond, so the stored time must keep more than milliseconds to compare
    // equal.
    entry.updatedAt = at(1'741'097'200'000'001);
    entry.deletedAt = at(1'741'097'300'000'000);
    for (const RecordEntry& each : {entry, RecordEntry{}}) {
        EXPECT_EQ(recordEntryFromJson(recordEntryToJson(each)), each);
    }
    EXPECT_EQ(toText(entry),
              QStringLiteral("RecordEntry(id: e1, templateId: t1, studentId: s1, status: draft)"));
}

TEST(FormDraftJson, RoundTripsToAnEqualDraft) {
    FormDraft draft;
    draft.templateId = QStringLiteral("t1");
    draft.templateVersion = 2;
    draft.selectedClassId = QStringLiteral("c1");
    // A whole number written as a real, so the round trip covers a value that could turn into the
    // integer 5.
    draft.commonValues = Json::parse(R"({"f":5.0})");
    draft.valuesByStudentId = Json::parse(R"({"s1":{"f":"a"}})");
    draft.notesByStudentId = {{QStringLiteral("s1"), QStringLiteral("note")}};
    // Built with the decoder from stored text, which gives the state both a touched flag and a
    // change time.
    draft.inputStatesByStudentId = decodeStudentInputStates(
        Json::parse(R"({"s1":{"f":{"touched":true,"lastChangedAt":"2025-03-04T14:05:00.000Z"}}})"));
    draft.updatedAt = at(1'741'097'100'000'000);
    for (const FormDraft& each : {draft, FormDraft{}}) {
        EXPECT_EQ(formDraftFromJson(formDraftToJson(each)), each);
    }
}

}  // namespace
}  // namespace record_entry_test
}  // namespace sk
