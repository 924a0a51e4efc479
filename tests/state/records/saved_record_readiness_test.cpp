/*
 * Checks whether a saved record is complete enough for a PDF, and which students and template are
 * rebuilt from its snapshots for that check. The helpers build records with a required common
 * field, a required per-student field, or both kinds of answers, and each test then empties or
 * moves one value. The verdict depends on the record's own snapshots, as no students or templates
 * are loaded from elsewhere.
 */
#include "state/records/saved_record_readiness.h"

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_readiness_test {
namespace {

// A plain field marks itself as required with "fieldRequired", while the per-student field below
// uses "required".
FieldSnapshot textField(const QString& id, bool required) {
    return {.id = id, .label = id, .type = "text", .options = Json{{"fieldRequired", required}}};
}

FieldSnapshot perStudentText(bool required) {
    return {.id = "cs", .label = "Marks", .type = "classSelector",
            .options = Json{{"version", 3}, {"fieldType", "text"}, {"required", required}}};
}

SavedRecord recordWith(QList<FieldSnapshot> fields) {
    SavedRecord record;
    record.id = "r1";
    record.savedAt = Timestamp::fromMicrosecondsSinceEpoch(1'709'651'220'000'000);
    record.templateSnapshot.title = "Science Year Five";
    record.templateSnapshot.fields = std::move(fields);
    return record;
}

// Builds a record that is ready as it stands: each student s0, s1 and so on has answered the
// required field, and the common field "notes" is optional.
SavedRecord classRecord(int students) {
    SavedRecord record = recordWith({perStudentText(true), textField("notes", false)});
    record.classRefId = "c1";
    record.classSnapshot = ClassSnapshot{"5 Amanah"};
    for (int i = 0; i < students; ++i) {
        const QString id = QStringLiteral("s%1").arg(i);
        record.students.append(StudentSnapshot{.id = id, .displayName = QStringLiteral("Student %1").arg(i)});
        // Per-student answers are stored under "field", not under the id "cs" of the class
        // selector.
        record.valuesByStudentId[id.toStdString()]["field"] = "A";
    }
    return record;
}

// The optional "notes" stays empty throughout, so only "name" decides the result.
TEST(SavedRecordReadiness, ARequiredCommonFieldLeftEmptyIsNotReady) {
    SavedRecord record = recordWith({textField("name", true), textField("notes", false)});
    EXPECT_FALSE(isSavedRecordPdfReady(record, {}));
    record.commonValues["name"] = "Ali";
    EXPECT_TRUE(isSavedRecordPdfReady(record, {}));
}

// commonValues stays empty here; the answer is found among the values of student s1 instead.
TEST(SavedRecordReadiness, OlderRecordsKeepTheCommonValueInTheFirstStudentsValues) {
    SavedRecord record = recordWith({textField("name", true)});
    record.students.append(StudentSnapshot{.id = "s1", .displayName = "Ali"});
    record.valuesByStudentId["s1"]["name"] = "Ali";
    EXPECT_TRUE(isSavedRecordPdfReady(record, {}));
}

TEST(SavedRecordReadiness, EveryStudentsPerStudentAnswersAreChecked) {
    SavedRecord record = classRecord(5);
    EXPECT_TRUE(isSavedRecordPdfReady(record, {}));
    // s3 is the fourth of five, so a check that stopped at the first student would miss it.
    record.valuesByStudentId["s3"]["field"] = "";
    EXPECT_FALSE(isSavedRecordPdfReady(record, {}));
}

// With no students, nobody is left to answer the required per-student field, and a class reference
// of blanks must not fail the check either.
TEST(SavedRecordReadiness, ARecordWithoutStudentsAndABlankClassReferenceValidates) {
    SavedRecord record = classRecord(0);
    record.classRefId = "  ";
    EXPECT_TRUE(isSavedRecordPdfReady(record, {}));
}

TEST(SavedRecordReadiness, LockedStudentsKeepTheRecordsOrderAndClass) {
    SavedRecord record = classRecord(3);
    record.students[1].colorValue = 0xff112233;
    const QList<Student> students = lockedStudentsFromRecord(record);
    ASSERT_EQ(students.size(), 3);
    EXPECT_EQ(students[1].id, "s1");
    EXPECT_EQ(students[1].classGroupId, "c1");
    EXPECT_EQ(students[1].color, 0xff112233);
    EXPECT_TRUE(students[1].isActive);
    EXPECT_EQ(students[1].createdAt, record.savedAt);
    record.classRefId.reset();
    // Without a class reference, the students get the placeholder group "_locked".
    EXPECT_EQ(lockedStudentsFromRecord(record).front().classGroupId, "_locked");
}

TEST(SavedRecordReadiness, TheValidationTemplateNamesTheRecordWithoutATemplateId) {
    // A field of unknown type is left out of the template, so one of the two fields remains.
    SavedRecord record = recordWith({textField("name", true), {.id = "x", .type = "noSuchType"}});
    EXPECT_EQ(savedRecordValidationTemplate(record).id, "saved-record-template:r1");
    EXPECT_EQ(savedRecordValidationTemplate(record).version, 1);
    EXPECT_EQ(savedRecordValidationTemplate(record).fields.size(), 1);
    record.templateRefId = "f1";
    record.templateSnapshot.version = 4;
    EXPECT_EQ(savedRecordValidationTemplate(record).id, "f1");
    EXPECT_EQ(savedRecordValidationTemplate(record).version, 4);
}

}  // namespace
}  // namespace saved_record_readiness_test
}  // namespace sk
