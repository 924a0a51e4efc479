#include "application/attachments/attachment_sync_queue.h"
#include "application/classes/class_sync_payloads.h"
#include "application/groups/group_sync_payload.h"
#include "application/records/saved_record_sync_payload.h"
#include "application/sync/delta_sync_apply_fixture.h"
#include "application/templates/form_template_sync_payload.h"
#include "application/transit/transit_sync_payloads.h"
#include "data/form_template_sample.h"
#include "data/saved_record_sample.h"
#include "data/transit_samples.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace sk {
namespace delta_sync_apply_service_test {
namespace {

class DeltaSyncApplyServiceTest : public test::DeltaSyncApplyFixture {
protected:
    Student student(const QString& id, const char* updatedAt,
                    const QString& name = QStringLiteral("Aisyah")) {
        Student s{id, QStringLiteral("c1"), name};
        s.createdAt = at("2024-05-01T08:00:00Z");
        s.updatedAt = at(updatedAt);
        return s;
    }
    ClassGroup classGroup(const QString& id, const char* updatedAt) {
        return ClassGroup{id,
                          QStringLiteral("5 Amanah"),
                          {},
                          {},
                          {},
                          false,
                          true,
                          false,
                          at("2024-05-01T08:00:00Z"),
                          at(updatedAt),
                          {}};
    }
    Group group(const QString& id, const QString& name) {
        Group g;
        g.id = id;
        g.name = name;
        g.createdAt = g.updatedAt = at("2024-05-01T08:00:00Z");
        return g;
    }
    FormTemplate formTemplate(std::int64_t version, const char* updatedAt, const QString& title) {
        FormTemplate t = test::sampleFormTemplate();
        t.headerImage.reset();
        t.version = version;
        t.title = title;
        t.updatedAt = at(updatedAt);
        return t;
    }
    QString storedStudentName(const QString& id) {
        return layer->students().getByIdIncludingDeleted(id).value().displayName;
    }
};

TEST_F(DeltaSyncApplyServiceTest, TheLastWriterWinsAndATieGoesToTheIncomingChange) {
    ASSERT_TRUE(layer->students().create(student("s1", "2024-05-01T10:00:00Z")).isSuccess());
    ASSERT_TRUE(
        apply(mutation("student", "s1", studentSyncPayload(student("s1", "2024-05-01T10:00:00Z", "Tie")))));
    EXPECT_EQ(storedStudentName("s1"), "Tie");
    ASSERT_TRUE(
        apply(mutation("student", "s1", studentSyncPayload(student("s1", "2024-05-01T09:59:00Z", "Older")))));
    EXPECT_EQ(storedStudentName("s1"), "Tie");
    ASSERT_TRUE(
        apply(mutation("student", "s2", studentSyncPayload(student("s2", "2024-05-01T09:00:00Z", "New")))));
    EXPECT_EQ(storedStudentName("s2"), "New");
}

TEST_F(DeltaSyncApplyServiceTest, StudentsNewHereKeepTheirOrderWithinAPage) {
    ASSERT_TRUE(layer->students().create(student("kept", "2024-05-01T10:00:00Z", "Kept")).isSuccess());
    ASSERT_TRUE(apply(
        {mutation("student", "s1", studentSyncPayload(student("s1", "2024-05-01T10:00:00Z", "First"))),
         mutation("student", "s2", studentSyncPayload(student("s2", "2024-05-01T10:00:00Z", "Other"))),
         mutation("student", "s1", studentSyncPayload(student("s1", "2024-05-01T11:00:00Z", "Second"))),
         mutation("student", "s1", studentSyncPayload(student("s1", "2024-05-01T09:00:00Z", "Older"))),
         mutation("student", "kept", studentSyncPayload(student("kept", "2024-05-01T09:00:00Z", "Older"))),
         deletion("student", "s2"),
         mutation("student", "s3", studentSyncPayload(student("s3", "2024-05-01T10:00:00Z", "Last")))},
        7));
    EXPECT_EQ(storedStudentName("s1"), "Second");
    EXPECT_EQ(storedStudentName("kept"), "Kept");
    EXPECT_TRUE(layer->students().getByIdIncludingDeleted("s2").value().deletedAt.has_value());
    EXPECT_EQ(storedStudentName("s3"), "Last");
    EXPECT_EQ(lastAppliedRevision(), 7);
}

// A page read from its text keeps its students' payloads as their text; they are stored as the
// page read from its map stores them: a student stored here (soft-deleted or not) goes through the
// last-writer rule, one met again in the page through its handler, one that names another entity
// is skipped, a payload of another kind of member is read from its value.
TEST_F(DeltaSyncApplyServiceTest, StudentsOfAPageReadFromItsTextAreStoredAsFromItsMap) {
    ASSERT_TRUE(layer->students().create(student("kept", "2024-05-01T10:00:00Z", "Kept")).isSuccess());
    ASSERT_TRUE(layer->students().create(student("gone", "2024-05-01T10:00:00Z", "Gone")).isSuccess());
    ASSERT_TRUE(layer->students().deleteById("gone").isSuccess());
    Json oddKinds = studentSyncPayload(student("odd", "2024-05-01T10:00:00Z", "Odd"));
    oddKinds["tags"] = Json::array({"a", 5});
    oddKinds["sortOrder"] = 2.5;
    const auto entry = [](const char* id, Json payload, const char* kind = "upsert") {
        return Json{{"entityKind", "student"}, {"entityId", id}, {"mutationKind", kind}, {"payload", std::move(payload)}};
    };
    const Json page{
        {"latestRevision", 8},
        {"mutations",
         {entry("s1", studentSyncPayload(student("s1", "2024-05-01T10:00:00Z", "First"))),
          entry("kept", studentSyncPayload(student("kept", "2024-05-01T09:00:00Z", "Older"))),
          entry("gone", studentSyncPayload(student("gone", "2024-05-01T09:00:00Z", "Back"))),
          entry("s2", Json::object(), "delete"),
          entry("s2", studentSyncPayload(student("s2", "2024-05-01T10:00:00Z", "After its deletion"))),
          entry("s1", studentSyncPayload(student("s1", "2024-05-01T11:00:00Z", "Second"))),
          entry("other", studentSyncPayload(student("s9", "2024-05-01T10:00:00Z", "Named otherwise"))),
          entry("odd", oddKinds)}}};
    const std::optional<DeltaSyncPullResult> read = DeltaSyncPullResult::fromJsonText(dumpJson(page).toStdString());
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(*read, DeltaSyncPullResult::fromJson(page));
    ASSERT_FALSE(read->mutations[0].payload.mapText().empty());

    service.applyPage(*read);

    EXPECT_EQ(storedStudentName("s1"), "Second");
    EXPECT_EQ(storedStudentName("kept"), "Kept");
    EXPECT_TRUE(layer->students().getByIdIncludingDeleted("gone").value().deletedAt.has_value());
    EXPECT_EQ(storedStudentName("s2"), "After its deletion");
    EXPECT_FALSE(layer->students().getByIdIncludingDeleted("other").isSuccess());
    EXPECT_FALSE(layer->students().getByIdIncludingDeleted("s9").isSuccess());
    EXPECT_EQ(layer->students().getById("odd").value().tags, (QStringList{"a", "5"}));
    EXPECT_EQ(layer->students().getById("odd").value().sortOrder, 2);
    EXPECT_EQ(lastAppliedRevision(), 8);
}

TEST_F(DeltaSyncApplyServiceTest, TemplatesCompareTheirVersionFirst) {
    struct Row {
        std::int64_t version;
        const char* updatedAt;
        bool applied;
    };
    const Row rows[] = {{3, "2024-05-01T13:00:00Z", false},
                        {5, "2024-05-01T11:00:00Z", true},
                        {4, "2024-05-01T12:00:00Z", true}};
    for (const Row& row : rows) {
        ASSERT_TRUE(layer->formTemplates().clearAll().isSuccess());
        const FormTemplate stored = formTemplate(4, "2024-05-01T12:00:00Z", "Stored");
        ASSERT_TRUE(layer->formTemplates().create(stored).isSuccess());
        const FormTemplate incoming = formTemplate(row.version, row.updatedAt, "Incoming");
        ASSERT_TRUE(apply(mutation("form_template", incoming.id, formTemplateSyncPayload(incoming))));
        EXPECT_EQ(layer->formTemplates().getById(stored.id).value().title,
                  row.applied ? "Incoming" : "Stored")
            << "version " << row.version;
    }
    ASSERT_TRUE(layer->formTemplates().clearAll().isSuccess());
    const FormTemplate fresh = formTemplate(2, "2024-05-01T12:00:00Z", "Fresh");
    ASSERT_TRUE(apply(mutation("form_template", fresh.id, formTemplateSyncPayload(fresh))));
    EXPECT_EQ(layer->formTemplates().getById(fresh.id).value(), fresh)
        << "a new template is stored as it came";
}

TEST_F(DeltaSyncApplyServiceTest, AbsentAndDeletedRecordsPerKind) {
    ASSERT_TRUE(apply(deletion("class_group", "nowhere")));
    ASSERT_TRUE(apply(deletion("student", "nowhere")));
    ASSERT_TRUE(apply(deletion("saved_record", "nowhere")));
    ASSERT_TRUE(apply(deletion("attachment_link", "nowhere")));
    EXPECT_TRUE(logs.withPrefix("_applyAttachmentLinkMutation").isEmpty());

    ASSERT_TRUE(layer->classGroups().create(classGroup("c1", "2024-05-01T10:00:00Z")).isSuccess());
    ASSERT_TRUE(apply(deletion("class_group", "c1")));
    EXPECT_TRUE(logs.contains("_applyClassGroupMutation: DELETE entityId=c1"));
    ASSERT_TRUE(apply(
        mutation("class_group", "c1", classGroupSyncPayload(classGroup("c1", "2024-07-01T10:00:00Z")))));
    EXPECT_TRUE(layer->classGroups().getByIdIncludingDeleted("c1").value().deletedAt.has_value())
        << "a class deleted here stays deleted";
    EXPECT_FALSE(
        logs.withPrefix(
                "_applyClassGroupMutation: UPDATE entityId=c1, incomingUpdatedAt=2024-07-01 10:00:00.000Z, ")
            .isEmpty());

    const SavedRecord record = test::sampleSavedRecord();
    ASSERT_TRUE(apply(mutation("saved_record", record.id, savedRecordSyncPayload(record))));
    ASSERT_TRUE(apply(deletion("saved_record", record.id)));
    ASSERT_TRUE(apply(mutation("saved_record", record.id, savedRecordSyncPayload(record))));
    const SavedRecord again = layer->savedRecords().getById(record.id).value();
    EXPECT_FALSE(again.deletedAt.has_value()) << "a saved record is stored again";
    EXPECT_EQ(savedRecordSyncPayload(again), savedRecordSyncPayload(record));

    const Json entry =
        Json::parse(R"({"id":"e1","templateId":"t","classGroupId":"c","studentId":"s","status":"complete",
                                       "updatedAt":"2024-05-01T10:00:00Z"})");
    ASSERT_TRUE(apply(mutation("record", "e1", entry)));
    ASSERT_TRUE(apply(deletion("record", "e1")));
    Json later = entry;
    later["status"] = "archived";
    ASSERT_TRUE(apply(mutation("record", "e1", later)));
    EXPECT_EQ(layer->recordEntries().getById("e1").value().status, RecordStatus::archived)
        << "a deleted record entry is replaced";
}

TEST_F(DeltaSyncApplyServiceTest, AFailingMutationStopsThePageAndKeepsTheRevision) {
    ASSERT_TRUE(
        apply({mutation("student", "s0", studentSyncPayload(student("s0", "2024-05-01T10:00:00Z")))}, 5));
    ASSERT_EQ(lastAppliedRevision(), 5);
    Json broken = studentSyncPayload(student("s2", "2024-05-01T10:00:00Z"));
    broken["displayName"] = 7;
    EXPECT_FALSE(apply({mutation("student", "s1", studentSyncPayload(student("s1", "2024-05-01T10:00:00Z"))),
                        mutation("student", "s2", broken),
                        mutation("student", "s3", studentSyncPayload(student("s3", "2024-05-01T10:00:00Z")))},
                       9));
    EXPECT_TRUE(layer->students().getById("s1").isSuccess());
    EXPECT_FALSE(layer->students().getById("s3").isSuccess());
    EXPECT_EQ(lastAppliedRevision(), 5);
    EXPECT_FALSE(logs.withPrefix("Failed to apply mutation upsert student/s2: ").isEmpty());
}

TEST_F(DeltaSyncApplyServiceTest, UnknownKindsAreSkippedAndAnyOtherMutationKindIsAnUpsert) {
    ASSERT_TRUE(apply(
        {mutation("calendar", "x"),
         mutation("student", "s1", studentSyncPayload(student("s1", "2024-05-01T10:00:00Z")), "remove")},
        42));
    EXPECT_TRUE(logs.contains("Skipping unknown entityKind: calendar"));
    EXPECT_TRUE(layer->students().getById("s1").isSuccess());
    EXPECT_EQ(lastAppliedRevision(), 42);
}

TEST_F(DeltaSyncApplyServiceTest, TheStoredRevisionReadsInEachForm) {
    struct Row {
        SettingValue stored;
        std::int64_t revision;
        bool legacyKept;
    };
    const Row rows[] = {
        {SettingValue::ofInteger(57), 57, false},
        {SettingValue::ofText("57"), 57, false},
        {SettingValue::ofText(" 0x1F "), 31, false},
        {SettingValue::ofText("-3"), -3, false},
        {SettingValue::ofText("abc"), 0, false},
        {SettingValue::ofFlag(true), 0, true},
        {SettingValue(), 0, true},
    };
    AppSettingsStore& settings = layer->appSettings();
    for (const Row& row : rows) {
        ASSERT_TRUE(
            settings.write(DeltaSyncApplyService::kLegacyLastAppliedRevisionKey, SettingValue::ofInteger(3))
                .isSuccess());
        if (row.stored.isEmpty())
            ASSERT_TRUE(settings.remove(DeltaSyncApplyService::kLastAppliedRevisionKey).isSuccess());
        else
            ASSERT_TRUE(
                settings.write(DeltaSyncApplyService::kLastAppliedRevisionKey, row.stored).isSuccess());
        EXPECT_EQ(lastAppliedRevision(), row.revision);
        EXPECT_EQ(!settings.read(DeltaSyncApplyService::kLegacyLastAppliedRevisionKey).value().isEmpty(),
                  row.legacyKept);
    }
    ASSERT_TRUE(apply({}, 12));
    EXPECT_EQ(settings.read(DeltaSyncApplyService::kLastAppliedRevisionKey).value(),
              SettingValue::ofInteger(12));
}

TEST_F(DeltaSyncApplyServiceTest, TransitTablesAndSheetsFollowTheirTimes) {
    TransitTable table = test::sampleTransitTable();
    table.headerOverrides.clear();
    ASSERT_TRUE(apply(mutation("transit_table", table.id, transitTableSyncPayload(table))));
    EXPECT_EQ(layer->transitTables().getById(table.id).value(), table);
    const TransitSheet sheet = test::sampleTransitSheet(table.id);
    ASSERT_TRUE(apply(mutation("transit_sheet", table.id, transitSheetSyncPayload(sheet))));
    EXPECT_EQ(layer->transitSheets().getByTableId(table.id).value(), sheet);
    TransitSheet older = sheet;
    older.sheetUpdatedAt =
        Timestamp::fromMicrosecondsSinceEpoch(sheet.sheetUpdatedAt.microsecondsSinceEpoch() - 1000);
    older.schemaVersion = 9;
    ASSERT_TRUE(apply(mutation("transit_sheet", table.id, transitSheetSyncPayload(older))));
    EXPECT_EQ(layer->transitSheets().getByTableId(table.id).value(), sheet);
    ASSERT_TRUE(apply(deletion("transit_table", table.id)));
    EXPECT_FALSE(layer->transitTables().getById(table.id).isSuccess());
    EXPECT_EQ(layer->transitSheets().getByTableId(table.id).value(), std::nullopt);
}

TEST_F(DeltaSyncApplyServiceTest, TheAsyncInterfaceAppliesAndReadsBack) {
    DeltaSyncPullResult page;
    page.latestRevision = 77;
    page.mutations = {mutation("student", "s1", studentSyncPayload(student("s1", "2024-05-01T10:00:00Z")))};
    DeltaSyncApplier& applier = service;
    QCoro::waitFor(applier.applyPullResult(page));
    EXPECT_EQ(QCoro::waitFor(applier.loadLastAppliedRevision()), 77);
    EXPECT_TRUE(layer->students().getById("s1").isSuccess());
}

// --- The mended faults ---

TEST_F(DeltaSyncApplyServiceTest, AStorageFailureFailsThePageAndKeepsTheRevision) {
    ASSERT_TRUE(apply({}, 5));
    refuseEveryWriteTo("students");
    EXPECT_FALSE(
        apply({mutation("student", "s1", studentSyncPayload(student("s1", "2024-05-01T10:00:00Z")))}, 9));
    acceptWrites();
    EXPECT_EQ(lastAppliedRevision(), 5);
}

TEST_F(DeltaSyncApplyServiceTest, AGroupWhoseNameIsTakenIsStoredUnderTheFirstFreeName) {
    ASSERT_TRUE(layer->groups().create(group("g1", "Houses")).isSuccess());
    ASSERT_TRUE(layer->groups().create(group("g2", "houses (2)")).isSuccess());
    ASSERT_TRUE(apply(mutation("group", "g3", groupSyncPayload(group("g3", " Houses ")))));
    EXPECT_EQ(layer->groups().getById("g3").value().name, "Houses (3)");
    EXPECT_FALSE(logs.withPrefix("_applyGroupMutation: name taken by another group").isEmpty());
}

TEST_F(DeltaSyncApplyServiceTest, APayloadThatNamesAnotherEntityIsSkipped) {
    const struct {
        const char* kind;
        Json payload;
    } rows[] = {
        {"student", studentSyncPayload(student("other", "2024-05-01T10:00:00Z"))},
        {"class_group", classGroupSyncPayload(classGroup("", "2024-05-01T10:00:00Z"))},
        {"transit_table", Json::object()},
        {"transit_sheet", transitSheetSyncPayload(test::sampleTransitSheet("other"))},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(apply({mutation(row.kind, "mine", row.payload)}, 3)) << row.kind;
    }
    EXPECT_FALSE(layer->students().getById("other").isSuccess());
    EXPECT_FALSE(layer->students().getById("mine").isSuccess());
    EXPECT_EQ(layer->transitSheets().getByTableId("other").value(), std::nullopt);
    EXPECT_TRUE(logs.contains(
        "_applyStudentMutation: SKIP (payload id is not the entity id) entityId=mine, payloadId=other"));
    EXPECT_EQ(lastAppliedRevision(), 3);
}

TEST_F(DeltaSyncApplyServiceTest, PulledFieldOptionsAreSanitised) {
    FormTemplate t = formTemplate(1, "2024-05-01T12:00:00Z", "Pictures");
    FormField pictures;
    pictures.id = "f9";
    pictures.type = FormFieldType::image;
    pictures.order = 2;
    t.fields.append(pictures);
    Json payload = formTemplateSyncPayload(t);
    payload["fields"][2]["options"] = Json{{"maxCount", 50}};
    ASSERT_TRUE(apply(mutation("form_template", t.id, payload)));
    EXPECT_EQ(layer->formTemplates().getById(t.id).value().fields[2].options["maxCount"], 9);
}

TEST_F(DeltaSyncApplyServiceTest, ARefusedTemplateIsLoggedWithItsIdAndThePageGoesOn) {
    FormTemplate untitled = formTemplate(1, "2024-05-01T12:00:00Z", "   ");
    untitled.id = "t-untitled";
    FormTemplate unreadable = formTemplate(1, "2024-05-01T12:00:00Z", "Unreadable list");
    unreadable.id = "t-unreadable";
    Json unreadablePayload = formTemplateSyncPayload(unreadable);
    unreadablePayload["fields"][0]["type"] = "fieldsList";
    unreadablePayload["fields"][0]["options"] = Json::parse(R"({"version":1,"items":[],"label":5})");
    ASSERT_TRUE(apply({mutation("form_template", untitled.id, formTemplateSyncPayload(untitled)),
                       mutation("form_template", unreadable.id, unreadablePayload)},
                      8));
    EXPECT_FALSE(layer->formTemplates().getByIdIncludingDeleted(untitled.id).isSuccess());
    EXPECT_FALSE(layer->formTemplates().getByIdIncludingDeleted(unreadable.id).isSuccess());
    EXPECT_FALSE(logs.withPrefix("_applyFormTemplateMutation: template t-untitled refused: ").isEmpty());
    EXPECT_TRUE(
        logs.contains("_applyFormTemplateMutation: template t-unreadable refused: \"label\" must be text"));
    EXPECT_EQ(lastAppliedRevision(), 8);
}

TEST_F(DeltaSyncApplyServiceTest, APulledBlobWhoseHashIsNoHashWritesNothing) {
    const AttachmentBlob blob{"../../escape", 5, "image/png", {}, clock.now()};
    ASSERT_TRUE(apply(
        mutation("attachment_blob", blob.sha256, attachmentBlobSyncPayload(blob, "bytes", std::nullopt))));
    EXPECT_TRUE(logs.contains("_applyAttachmentBlobMutation: failed for sha=../../escape"));
    EXPECT_FALSE(QFileInfo::exists(layer->appDataDirectory() + "/escape"));
}

TEST_F(DeltaSyncApplyServiceTest, APulledBlobDeleteKeepsABlobThatALinkNames) {
    const auto kept = attachments.storeBlob("kept bytes", "image/png");
    const auto loose = attachments.storeBlob("loose bytes", "image/png");
    ASSERT_TRUE(kept.isSuccess() && loose.isSuccess());
    const AttachmentLink link{"l1", "r1", "f1", kept.value().sha256, {}, "Caption", 0, clock.now(), {}};
    ASSERT_TRUE(apply(mutation("attachment_link", "l1", attachmentLinkSyncPayload(link))));
    ASSERT_TRUE(apply({deletion("attachment_blob", kept.value().sha256),
                       deletion("attachment_blob", loose.value().sha256)}));
    EXPECT_TRUE(layer->attachmentBlobs().exists(kept.value().sha256));
    EXPECT_FALSE(layer->attachmentBlobs().exists(loose.value().sha256));
    EXPECT_TRUE(logs.contains("_applyAttachmentBlobMutation: delete skipped for sha=" + kept.value().sha256));

    const QByteArray bytes("pulled bytes");
    const AttachmentBlob blob{
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()),
        bytes.size(),
        "image/png",
        {},
        clock.now()};
    ASSERT_TRUE(apply(
        mutation("attachment_blob", blob.sha256, attachmentBlobSyncPayload(blob, bytes, std::nullopt))));
    EXPECT_EQ(attachments.readBlobBytes(blob.sha256).value(), bytes);
}

}  // namespace
}  // namespace delta_sync_apply_service_test
}  // namespace sk
