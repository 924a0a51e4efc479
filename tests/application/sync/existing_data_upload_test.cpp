/*
 * Stores classes, students, transit tables, records and attachments, then queues all of it again
 * through one upload and reads back the resulting sync queue. The tests pin which entities are
 * queued, in which order and with which payloads, and what stays queued when a read fails halfway.
 * Setup goes through the repositories and services of the base fixture, and the helpers end in a
 * single upload call per test. Wrapped student and record repositories stand between the upload
 * and the data, so a test can make one particular read fail.
 */
#include "application/sync/existing_data_upload.h"

#include "application/classes/class_sync_payloads.h"
#include "application/import/refusing_saved_records.h"
#include "application/profile/app_profile_fixture.h"
#include "application/sync/unreadable_students.h"
#include "application/transit/transit_table_service.h"
#include "data/form_template_sample.h"
#include "data/saved_record_sample.h"
#include "data/transit_samples.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace existing_data_upload_test {
namespace {

// The upload over the program's stored data and attachment store in a temporary folder. What the
// fixture stores is queued for "u1"; the upload queues for "u2", who signs in afterwards, so the
// queue read back holds the upload's entries alone.
class ExistingDataUploadTest : public test::AppProfileFixture {
protected:
    // Registers the transit service as the source of sheet payloads, so the sheet entry read back
    // can be checked for its contents.
    ExistingDataUploadTest() { storedPayloads.add(kTransitSheetEntityKind, transit); }

    // The sign-in has to come before the run: entries queued while "u1" is still signed in would
    // merge with those left by the setup. The value on success is the number of entries queued.
    Result<int, RepositoryError> upload() {
        session.signIn("u2");
        return ExistingDataUpload(parts()).enqueueAll();
    }
    ExistingDataUploadParts parts() {
        // Matched by position, so the order must follow the fields of ExistingDataUploadParts.
        // Students and records are passed as the wrappers instead of the layer's own repositories;
        // otherwise the failure switches would have no effect.
        return {layer->classGroups(), students,                 layer->groups(),
                layer->formTemplates(), records,                layer->transitTables(),
                layer->transitSheets(), layer->attachmentLinks(), attachments.syncQueue(),
                *outbox};
    }

    // Reads the class back after the optional delete, also finding deleted ones, so the caller
    // compares payloads with what is stored and not with the values passed in.
    ClassGroup storeClass(const QString& id, bool deleted = false) {
        ClassGroup group{id, "4 Bestari", QString("4B"), {}, 0xFF336699, false, true, false, clock.now(), clock.now(), {}};
        EXPECT_TRUE(layer->classGroups().create(group).isSuccess());
        if (deleted) EXPECT_TRUE(layer->classGroups().deleteById(id).isSuccess());
        return layer->classGroups().getByIdIncludingDeleted(id).value();
    }
    // Returns the student as built here, not as stored; a test that compares payloads reads the
    // stored one again.
    Student storeStudent(const QString& id, const QString& classId, bool deleted = false,
                         std::optional<QString> avatar = std::nullopt) {
        Student student;
        student.id = id;
        student.classGroupId = classId;
        student.displayName = "Aminah " + id;
        student.avatarImageSha256 = std::move(avatar);
        student.createdAt = clock.now();
        student.updatedAt = clock.now();
        EXPECT_TRUE(layer->students().create(student).isSuccess());
        if (deleted) EXPECT_TRUE(layer->students().deleteById(id).isSuccess());
        return student;
    }
    void storeTable(const QString& id, bool withSheet) {
        EXPECT_TRUE(layer->transitTables().create(test::sampleTransitTable(id)).isSuccess());
        if (withSheet) EXPECT_TRUE(layer->transitSheets().save(test::sampleTransitSheet(id)).isSuccess());
    }
    // The queued upsert of that kind and id.
    std::optional<DeltaSyncQueuedMutation> queuedOf(const QString& kind, const QString& id) const {
        // Kind and id must both match, because a transit table and its sheet share one id.
        for (const DeltaSyncQueuedMutation& change : queued())
            if (change.entityKind == kind && change.entityId == id) return change;
        return std::nullopt;
    }

    test::LogCapture logs;
    test::RefusingSavedRecords records{layer->savedRecords()};
    test::UnreadableStudents students{layer->students()};
    TransitTableService transit{layer->transitTables(), layer->transitSheets(), layer->classGroups(), *outbox, ids, clock};
};

// Four entries come from five stored things: the class, the student "s1", the table and its sheet.
// The deleted student "s2" is left out of both the queue and the count.
TEST_F(ExistingDataUploadTest, QueuesAClassItsLiveStudentAndATableWithItsSheetInOrderWithFullPayloads) {
    const ClassGroup group = storeClass("c1");
    storeStudent("s1", "c1");
    storeStudent("s2", "c1", true);
    storeTable("t1", true);
    const auto queuedCount = upload();
    ASSERT_TRUE(queuedCount.isSuccess());
    EXPECT_EQ(queuedCount.value(), 4);
    EXPECT_EQ(queuedChanges(), QStringList({"upsert class_group c1", "upsert student s1", "upsert transit_table t1",
                                            "upsert transit_sheet t1"}));
    EXPECT_EQ(queuedOf("class_group", "c1")->payload, classGroupSyncPayload(group));
    EXPECT_EQ(queuedOf("student", "s1")->payload,
              studentSyncPayload(layer->students().getByIdIncludingDeleted("s1").value()));
    // What the table and sheet services send: the table's code and each page's values travel.
    const Json table = queuedOf("transit_table", "t1")->payload;
    EXPECT_EQ(table, transitTableSyncPayload(layer->transitTables().getById("t1").value()));
    EXPECT_EQ(table["tableCode"], "SC1");
    const Json sheet = queuedOf("transit_sheet", "t1")->payload;
    EXPECT_EQ(sheet["tableId"], "t1");
    EXPECT_EQ(sheet["rows"]["student-1"]["tpValuesByPageId"]["p1"], "5");
    EXPECT_TRUE(logs.contains("_bulkEnqueueAllExistingData: found 1 class groups (1 active)"));
    EXPECT_TRUE(logs.contains("_bulkEnqueueAllExistingData: found 1 transit tables"));
    EXPECT_TRUE(logs.contains("_bulkEnqueueAllExistingData: total enqueued=4"));
}

// Deleted classes are still read, which is why the log reports 1 found but 0 active. Having
// nothing to queue is a success with the count 0, not a failure.
TEST_F(ExistingDataUploadTest, EverythingDeletedQueuesNothingAndSucceeds) {
    storeClass("c1", true);
    ASSERT_TRUE(layer->savedRecords().create(test::sampleSavedRecord("r1")).isSuccess());
    ASSERT_TRUE(layer->savedRecords().deleteById("r1").isSuccess());
    const auto queuedCount = upload();
    ASSERT_TRUE(queuedCount.isSuccess());
    EXPECT_EQ(queuedCount.value(), 0);
    EXPECT_TRUE(queuedChanges().isEmpty());
    EXPECT_TRUE(logs.contains("_bulkEnqueueAllExistingData: found 1 class groups (0 active)"));
    EXPECT_TRUE(logs.contains("_bulkEnqueueAllExistingData: total enqueued=0"));
}

// A missing sheet is a normal state: the run succeeds and no empty sheet is queued in its place.
TEST_F(ExistingDataUploadTest, ATableWithoutASheetQueuesTheTableAlone) {
    storeTable("t1", false);
    ASSERT_TRUE(upload().isSuccess());
    EXPECT_EQ(queuedChanges(), QStringList({"upsert transit_table t1"}));
}

// Two links of record "r1" share one picture, so its blob is queued once, after the record and
// ahead of both links. The student's avatar is a second, different picture, and its blob goes
// ahead of the student that refers to it.
TEST_F(ExistingDataUploadTest, ARecordsAttachmentsGoWithItEachBlobOnce) {
    ASSERT_TRUE(layer->savedRecords().create(test::sampleSavedRecord("r1")).isSuccess());
    const QString sha = stored(picture(Qt::red));
    const auto first = attachments.createLink("r1", "f1", sha, 0);
    const auto second = attachments.createLink("r1", "f2", sha, 0);
    ASSERT_TRUE(first.isSuccess() && second.isSuccess());
    const QString avatar = stored(picture(Qt::blue));
    storeClass("c1");
    storeStudent("s1", "c1", false, avatar);
    ASSERT_TRUE(upload().isSuccess());
    EXPECT_EQ(queuedChanges(),
              QStringList({"upsert class_group c1", "upsert attachment_blob " + avatar, "upsert student s1",
                           "upsert saved_record r1", "upsert attachment_blob " + sha,
                           "upsert attachment_link " + first.value().id, "upsert attachment_link " + second.value().id}));
}

// Classes are handled before saved records, so "c1" is already queued when the listing fails. The
// failure ends the run without taking that entry back.
TEST_F(ExistingDataUploadTest, AFailedReadFailsTheRunAndKeepsWhatWasQueued) {
    storeClass("c1");
    records.failListing = true;
    const auto queuedCount = upload();
    ASSERT_TRUE(queuedCount.isFailure());
    EXPECT_EQ(queuedChanges(), QStringList({"upsert class_group c1"}));
    EXPECT_TRUE(logs.contains("_bulkEnqueueAllExistingData: failed to read saved records"));
}

// The class is queued before its students are read, so it remains although the run fails on them.
// The readable class list alone is not enough for success.
TEST_F(ExistingDataUploadTest, AClassWhoseStudentsCannotBeReadFailsTheRunAfterTheClass) {
    storeClass("c1");
    storeStudent("s1", "c1");
    students.unreadableClasses = {"c1"};
    const auto queuedCount = upload();
    ASSERT_TRUE(queuedCount.isFailure());
    EXPECT_EQ(queuedChanges(), QStringList({"upsert class_group c1"}));
    EXPECT_TRUE(logs.contains("_bulkEnqueueAllExistingData: failed to read students of a class"));
}

}  // namespace
}  // namespace existing_data_upload_test
}  // namespace sk
