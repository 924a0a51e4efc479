/*
 * Checks the payload that holds compiled record snapshots together with an optional filter, and
 * how both are read from and written to JSON maps. Reading is tolerant: unusable parts are skipped
 * or replaced by defaults instead of failing. Text is kept as read and trimmed only when written,
 * so a payload can differ from its own output. The payload hands each entry of its records list to
 * the snapshot type, which is also tested alone.
 */
#include "domain/entities/records_compiler_payload.h"

#include <gtest/gtest.h>

namespace sk {
namespace records_compiler_payload_test {
namespace {

using Payload = ClassSelectorRecordsCompilerPayload;
using Snapshot = ClassSelectorCompiledRecordSnapshot;

// A value that is not a list gives no records, and entries that are not maps are skipped one by
// one. In the mixed list the 7 is dropped, while the empty map counts and becomes a snapshot with
// defaults, hence two records.
TEST(RecordsCompilerPayload, RecordsMustBeAListOfMaps) {
    EXPECT_TRUE(Payload::fromMap(Json::parse(R"({"records":"r1"})")).records.isEmpty());
    EXPECT_TRUE(Payload::fromMap(Json::parse(R"({"records":["r1","r2"]})")).records.isEmpty());
    const Payload mixed = Payload::fromMap(Json::parse(R"({"records":[{"sourceRecordId":"a"},7,{}]})"));
    ASSERT_EQ(mixed.records.size(), 2);
    EXPECT_EQ(mixed.records[0].sourceRecordId, QStringLiteral("a"));
}

// Empty and blank filter texts do not count as state. A record does, even one with nothing but
// defaults, and so does a filter value without a filter field.
TEST(RecordsCompilerPayload, PersistedStateNeedsARecordOrAFilter) {
    Payload payload = Payload::fromMap(Json::parse(R"({"filterFieldId":"","filterValue":"   "})"));
    EXPECT_FALSE(payload.hasPersistedState());
    payload.records.append(Snapshot{});
    EXPECT_TRUE(payload.hasPersistedState());
    EXPECT_TRUE(Payload::fromMap(Json::parse(R"({"filterValue":"B"})")).hasPersistedState());
}

TEST(RecordsCompilerPayload, EmptyPayloadWritesOnlyRecords) {
    EXPECT_EQ(Payload{}.toMap().dump(), R"({"records":[]})");
}

// Trimming on writing turns "  Blue " into "Blue". The header is blank after trimming, so its key
// is left out altogether.
TEST(RecordsCompilerPayload, TextsAreReadUntrimmedAndWrittenTrimmed) {
    const Payload payload = Payload::fromMap(Json::parse(R"({"filterValue":"  Blue ","filterHeader":" "})"));
    EXPECT_EQ(payload.filterValue, QStringLiteral("  Blue "));
    EXPECT_EQ(payload.filterHeader, QStringLiteral(" "));
    EXPECT_EQ(payload.toMap().dump(), R"({"filterValue":"Blue","records":[]})");
}

// Blank ids are dropped, but the others are returned untrimmed: " r3" keeps its leading space.
TEST(RecordsCompilerPayload, SourceRecordIdsLeaveOutBlankOnes) {
    const Payload payload = Payload::fromMap(Json::parse(
        R"({"records":[{"sourceRecordId":"r1"},{"sourceRecordId":"  "},{"sourceRecordId":" r3"}]})"));
    EXPECT_EQ(payload.sourceRecordIds(), (QStringList{QStringLiteral("r1"), QStringLiteral(" r3")}));
}

// The five keys shown are written even when nothing was read; connectedDate and customLabel are
// left out while unset. A default Timestamp is the epoch, which is why a snapshot without a time
// is written as 1970.
TEST(CompiledRecordSnapshot, EmptyMapGivesTheDefaults) {
    const Snapshot snapshot = Snapshot::fromMap(Json::object());
    EXPECT_TRUE(snapshot.sourceRecordId.isEmpty());
    EXPECT_EQ(snapshot.savedAt, Timestamp());
    EXPECT_EQ(snapshot.toMap().dump(),
              R"({"sourceRecordId":"","recordTypeLabel":"","savedAt":"1970-01-01T00:00:00.000Z",)"
              R"("valuesByStudentId":{},"touchedByStudentId":{}})");
}

TEST(CompiledRecordSnapshot, SavedAtThatIsNoDateGivesTheEpoch) {
    EXPECT_EQ(Snapshot::fromMap(Json::parse(R"({"savedAt":"yesterday"})")).savedAt, Timestamp());
}

// The expected instant is built in the zone of the machine, so the test holds wherever it runs.
// The written hour depends on that zone, so only the closing "Z" is checked.
TEST(CompiledRecordSnapshot, ZonelessTimeIsLocalAndWrittenInUtc) {
    const Snapshot snapshot = Snapshot::fromMap(Json::parse(R"({"savedAt":"2025-03-04T14:05:00"})"));
    const QDateTime local(QDate(2025, 3, 4), QTime(14, 5), Qt::LocalTime);
    EXPECT_EQ(snapshot.savedAt.millisecondsSinceEpoch(), local.toMSecsSinceEpoch());
    EXPECT_TRUE(snapshot.toMap()["savedAt"].get<std::string>().ends_with("Z"));
}

// The text "true" is not a boolean and gives false, but s1 keeps its entry instead of
// disappearing. Values are turned into text: the number 4 becomes "4" and null becomes an empty
// string.
TEST(CompiledRecordSnapshot, TouchedOnlyForTheBooleanTrue) {
    const Snapshot snapshot = Snapshot::fromMap(Json::parse(
        R"({"touchedByStudentId":{"s1":"true","s2":true},"valuesByStudentId":{"s1":4,"s2":null}})"));
    EXPECT_EQ(*snapshot.touchedByStudentId.find(QStringLiteral("s1")), false);
    EXPECT_EQ(*snapshot.touchedByStudentId.find(QStringLiteral("s2")), true);
    EXPECT_EQ(*snapshot.valuesByStudentId.find(QStringLiteral("s1")), QStringLiteral("4"));
    EXPECT_EQ(*snapshot.valuesByStudentId.find(QStringLiteral("s2")), QString());
}

// Sets both optional keys, and lists s2 before s1 so that the students are not in sorted order.
TEST(CompiledRecordSnapshot, RoundTripKeepsEveryField) {
    const Json stored =
        Json::parse(R"({"sourceRecordId":"r1","recordTypeLabel":"Quiz","savedAt":"2025-01-02T03:04:05.000Z",)"
                    R"("connectedDate":"2025-01-01T00:00:00.000Z","customLabel":"Week 1",)"
                    R"("valuesByStudentId":{"s2":"B","s1":"A"},"touchedByStudentId":{"s2":true}})");
    EXPECT_EQ(Snapshot::fromMap(stored).toMap(), stored);
}

// Records whose student maps share some ids, in other orders or not at all, and times that differ
// or repeat: each record keeps its own keys and time.
TEST(RecordsCompilerPayload, RecordsKeepTheirOwnStudentsAndTimes) {
    // Records a and b share time and students, but b lists its touched flags in another order and
    // with another value for s1. Record c has its own time and an unsorted pair of students, with
    // no flags at all. Record d returns to the first time and adds s4 to the same three students.
    // Anything carried over from one record to the next would show up in the comparison.
    const Json stored = Json::parse(
        R"({"dateHeader":"DATE","records":[)"
        R"({"sourceRecordId":"a","recordTypeLabel":"T","savedAt":"2025-01-02T03:04:05.000Z",)"
        R"("valuesByStudentId":{"s1":"A","s2":"B","s3":"C"},"touchedByStudentId":{"s1":true,"s2":true,"s3":false}},)"
        R"({"sourceRecordId":"b","recordTypeLabel":"T","savedAt":"2025-01-02T03:04:05.000Z",)"
        R"("valuesByStudentId":{"s1":"A","s2":"B","s3":"C"},"touchedByStudentId":{"s2":true,"s1":false}},)"
        R"({"sourceRecordId":"c","recordTypeLabel":"T","savedAt":"2025-01-03T00:00:00.000Z",)"
        R"("valuesByStudentId":{"s9":"Z","s1":"A"},"touchedByStudentId":{}},)"
        R"({"sourceRecordId":"d","recordTypeLabel":"T","savedAt":"2025-01-02T03:04:05.000Z",)"
        R"("valuesByStudentId":{"s1":"A","s2":"B","s3":"C","s4":"D"},"touchedByStudentId":{"s1":true}}]})");
    const Json written = Payload::fromMap(stored).toMap();
    EXPECT_EQ(written, stored);
    // Each record read alone must give the same map as it does inside the payload, so the result
    // cannot depend on its neighbours.
    for (std::size_t n = 0; n < stored["records"].size(); ++n)
        EXPECT_EQ(Snapshot::fromMap(stored["records"][n]).toMap(), stored["records"][n]) << n;
}

}  // namespace
}  // namespace records_compiler_payload_test
}  // namespace sk
