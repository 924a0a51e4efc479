/*
 * Checks what buildSavedRecordReusePayload carries from a saved record into a new fill, and under
 * which ids. filledRecord() gives the saved side; sameForm() and sameClass() give the live side,
 * with the pairs of saved and live ids for fields and students. A test changes a copy of one of
 * these where it needs to, builds a payload and compares it. Plain reuse goes through reuse(),
 * while the edited copy calls the builder itself, as it needs another mode. JSON is compared as
 * dumped text, so the order of keys counts too.
 */
#include "application/records/saved_record_reuse_payload.h"

#include "application/records/saved_record_reuse_samples.h"

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_reuse_payload_test {
namespace {

using test::fieldSnapshot;
using test::liveField;
using test::liveTemplate;
using test::studentSnapshot;

// The odd last microsecond shows up in the expected request id, so a time cut to milliseconds
// would fail the test.
constexpr Timestamp kNow = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'001);

const char* const kSelectorWithNoteImages =
    R"({"version":3,"fieldType":"attendance","allowStudentNote":true,"allowNoteImageAttachments":true})";
const char* const kSelectorWithoutNotes = R"({"version":3,"fieldType":"attendance","allowStudentNote":false})";
const char* const kListWithNoteImages =
    R"({"version":1,"fieldType":"attendance","allowRowNote":true,"allowNoteImageAttachments":true,
        "items":[{"id":"r1","label":"Row 1"},{"id":"r2","label":"Row 2"}]})";

// A record of three students (one of whom has left the class since) with common values, answers,
// notes and input states.
SavedRecord filledRecord() {
    SavedRecord record = test::savedRecordOf(
        {fieldSnapshot("topic", "textInput", "Topic"), fieldSnapshot("photo", "image", "Photo"),
         fieldSnapshot("att", "classSelector", "Attendance", test::kAttendanceSelector),
         fieldSnapshot("cls", "classesDropdown", "Class", R"({"linkToClassSelector":true})"),
         fieldSnapshot("other-cls", "classesDropdown", "Other class")},
        {studentSnapshot("s1", "Aina"), studentSnapshot("s2", "Badrul"), studentSnapshot("s3", "Chong")});
    // The key gone has no field in the snapshot and no pair in the form, so it must not reach the
    // payload. The non-empty photo list counts as a filled attachment.
    record.commonValues = Json::parse(R"({"topic":"Fractions","photo":[{"sha256":"ab"}],"att":{"summary":1},
                                          "cls":"5 Amanah","other-cls":"6 Bestari","gone":"x"})");
    record.valuesByStudentId = Json::parse(R"({"s1":{"field":true},"s2":{"field":false,"photo":"y"},"s3":{"field":true}})");
    // One note to trim, one blank and one of a student without a live id: only the first may
    // arrive, as "Came late".
    record.notesByStudentId = {{"s1", "  Came late "}, {"s2", "   "}, {"s3", "Left early"}};
    FieldInputStates states;
    states.insert("topic", {true, std::nullopt});
    states.insert("field", {true, std::nullopt});
    record.inputStatesByStudentId.insert("s1", states);
    return record;
}

// The form the record was saved from, with new field ids for topic and photo.
SavedRecordTemplateCandidate sameForm(const char* selectorOptions = test::kAttendanceSelector) {
    return {liveTemplate("t1", "Weekly Check",
                         {liveField("live-topic", FormFieldType::textInput, "Topic"),
                          liveField("live-photo", FormFieldType::image, "Photo"),
                          liveField("att", FormFieldType::classSelector, "Attendance", selectorOptions),
                          liveField("cls", FormFieldType::classesDropdown, "Class", R"({"linkToClassSelector":true})"),
                          liveField("other-cls", FormFieldType::classesDropdown, "Other class")}),
            {{"topic", "live-topic"}, {"photo", "live-photo"}, {"att", "att"}, {"cls", "cls"}, {"other-cls", "other-cls"}},
            true};
}

// The class now: s1 and s2 under new ids, s3 gone.
SavedRecordClassCandidate sameClass() {
    ClassGroup group;
    group.id = QStringLiteral("c1");
    group.name = QStringLiteral("5 Amanah");
    return {group, {{"s1", "live-1"}, {"s2", "live-2"}}, true};
}

SavedRecordReusePayload reuse(const SavedRecord& record, const SavedRecordTemplateCandidate& form,
                              const std::optional<SavedRecordClassCandidate>& group = sameClass()) {
    return buildSavedRecordReusePayload(group, SavedRecordReuseMode::reuse, record, form, kNow);
}

TEST(SavedRecordReusePayloadTest, ValuesGoUnderTheLiveIdsWithoutAttachmentsOrLinkedClassDropdowns) {
    const SavedRecordReusePayload payload = reuse(filledRecord(), sameForm());
    EXPECT_EQ(payload.requestId, "record-1:1717243200000001");
    EXPECT_EQ(payload.mode, SavedRecordReuseMode::reuse);
    EXPECT_FALSE(payload.isEditClone());
    EXPECT_EQ(payload.templateId, "t1");
    EXPECT_EQ(payload.selectedClassId, "c1");
    EXPECT_FALSE(payload.sourceRecordId.has_value());
    EXPECT_FALSE(payload.sourceSavedAt.has_value());
    // photo is left out as an attachment, cls as a dropdown linked to the class selector, and gone
    // for want of a live field. topic moves to live-topic, and the selector's own value stays
    // under att.
    EXPECT_EQ(dumpJson(payload.commonValues),
              R"({"live-topic":"Fractions","att":{"summary":1},"other-cls":"6 Bestari"})");
    EXPECT_EQ(dumpJson(payload.valuesByStudentId), R"({"live-1":{"field":true},"live-2":{"field":false}})");
    EXPECT_EQ(payload.notesByStudentId, (QMap<QString, QString>{{"live-1", "Came late"}}));
    ASSERT_EQ(payload.inputStatesByStudentId.size(), 1);
    const FieldInputStates* states = payload.inputStatesByStudentId.find("live-1");
    ASSERT_NE(states, nullptr);
    EXPECT_TRUE(states->contains("live-topic"));
    EXPECT_FALSE(states->contains("field")) << "a state follows only a paired field";
    EXPECT_TRUE(payload.attachmentFieldMappings.isEmpty());
    EXPECT_TRUE(payload.excludesAttachments);
    EXPECT_FALSE(payload.excludesClassBasedValues);
}

// The value of the class selector goes with the class, so att is missing here, while the unlinked
// other-cls stays.
TEST(SavedRecordReusePayloadTest, WithoutAChosenClassNothingOfTheClassIsCarried) {
    const SavedRecordReusePayload payload = reuse(filledRecord(), sameForm(), std::nullopt);
    EXPECT_FALSE(payload.selectedClassId.has_value());
    EXPECT_EQ(dumpJson(payload.commonValues), R"({"live-topic":"Fractions","other-cls":"6 Bestari"})");
    EXPECT_TRUE(payload.valuesByStudentId.empty());
    EXPECT_TRUE(payload.notesByStudentId.isEmpty());
    EXPECT_TRUE(payload.inputStatesByStudentId.isEmpty());
    EXPECT_TRUE(payload.excludesClassBasedValues);

    // The flag depends on the record having had a class: without a class snapshot nothing counts
    // as left out, though the students and their answers are still in the record.
    SavedRecord withoutClass = filledRecord();
    withoutClass.classSnapshot.reset();
    EXPECT_FALSE(reuse(withoutClass, sameForm(), std::nullopt).excludesClassBasedValues);
}

// The live selector decides, not the saved one: the record's snapshot allows student notes and its
// notes are filled in. The students' answers are not affected.
TEST(SavedRecordReusePayloadTest, NotesAreDroppedWhenTheLiveClassSelectorTakesNone) {
    const SavedRecordReusePayload payload = reuse(filledRecord(), sameForm(kSelectorWithoutNotes));
    EXPECT_TRUE(payload.notesByStudentId.isEmpty());
    EXPECT_FALSE(payload.valuesByStudentId.empty());
}

TEST(SavedRecordReusePayloadTest, ARecordWithoutFilledAttachmentsExcludesNone) {
    SavedRecord record = filledRecord();
    // An empty list is not a filled attachment. The answer under s2 has to go as well, or a photo
    // would still be left in the record.
    record.commonValues["photo"] = Json::array();
    record.valuesByStudentId["s2"].erase("photo");
    EXPECT_FALSE(reuse(record, sameForm()).excludesAttachments);

    // A per-student answer of an image slot counts, whatever student it belongs to.
    SavedRecordTemplateCandidate legacy = sameForm();
    // fields[2] is the selector att. Its options become a map of slots, so slotA and slotB are now
    // the keys of the students' answers.
    legacy.formTemplate.fields[2].options = Json::parse(
        R"({"slotA":{"type":"image","label":"Work"},"slotB":{"type":"number","label":"Marks"}})");
    // s3 has no pair in sameClass(), yet the image in slotA sets the flag: the check looks at the
    // saved answers, not at those carried over.
    record.valuesByStudentId = Json::parse(R"({"s3":{"slotA":["img"],"slotB":"7"}})");
    EXPECT_TRUE(reuse(record, legacy).excludesAttachments);
    // Spaces alone do not fill an image slot. Of the three answers only slotB is carried, its text
    // "7" turned into the number 7; field is no slot of this form.
    record.valuesByStudentId = Json::parse(R"({"s1":{"slotA":"  ","slotB":"7","field":true}})");
    const SavedRecordReusePayload payload = reuse(record, legacy);
    EXPECT_FALSE(payload.excludesAttachments);
    EXPECT_EQ(dumpJson(payload.valuesByStudentId), R"({"live-1":{"slotB":7}})")
        << "legacy slots are the per-student fields, numbers kept as numbers";
}

TEST(SavedRecordReusePayloadTest, ACustomHeaderValueCarriesOverUnderItsOwnId) {
    SavedRecord record = filledRecord();
    record.commonValues["hdr-school"] = "SK Taman Melati";
    SavedRecordTemplateCandidate form = sameForm();
    // With no header block holding that id, the value has no place in the live form and is
    // dropped.
    EXPECT_FALSE(reuse(record, form).commonValues.contains("hdr-school"));

    HeaderContentBlock block;
    block.id = QStringLiteral("b1");
    block.position = HeaderContentBlockPosition::center;
    block.label = QStringLiteral("School");
    // The value is matched by the id of the block's field, not by the block's own id b1, and needs
    // no pair in the form's id map.
    block.field.id = QStringLiteral("hdr-school");
    block.field.type = HeaderContentFieldType::textInput;
    form.formTemplate.headerEnabled = true;
    form.formTemplate.customHeaderEnabled = true;
    form.formTemplate.customHeaderSettings.blocks = {block};
    EXPECT_EQ(reuse(record, form).commonValues["hdr-school"], "SK Taman Melati");
}

TEST(SavedRecordReusePayloadTest, EachRequestHasItsOwnId) {
    const SavedRecord record = filledRecord();
    // One microsecond is enough to tell two requests apart: the ids end in 001 and 002.
    const auto later = Timestamp::fromMicrosecondsSinceEpoch(kNow.microsecondsSinceEpoch() + 1);
    EXPECT_NE(reuse(record, sameForm()).requestId,
              buildSavedRecordReusePayload(sameClass(), SavedRecordReuseMode::reuse, record, sameForm(), later).requestId);
}

TEST(SavedRecordReusePayloadTest, AnEditedCopyMapsItsAttachmentsToTheLiveFields) {
    SavedRecord record = test::savedRecordOf(
        {fieldSnapshot("photo", "image", "Photo"), fieldSnapshot("doc", "file", "Document"),
         fieldSnapshot("att", "classSelector", "Attendance", kSelectorWithNoteImages),
         fieldSnapshot("list", "fieldsList", "Checklist", kListWithNoteImages)},
        {studentSnapshot("s1", "Aina"), studentSnapshot("s3", "Chong")});
    // Only photo has a stored value; the mappings for note images come from the options, rows and
    // students, not from stored notes.
    record.commonValues = Json::parse(R"({"photo":[{"sha256":"ab"}]})");
    // Two pairs change their type: photo goes from image to file, which still takes attachments,
    // while doc goes from file to text, which does not.
    const SavedRecordTemplateCandidate form{
        liveTemplate("t1", "Weekly Check",
                     {liveField("evidence", FormFieldType::file, "Evidence"),
                      liveField("doc", FormFieldType::textInput, "Document"),
                      liveField("att2", FormFieldType::classSelector, "Attendance", kSelectorWithNoteImages),
                      liveField("list2", FormFieldType::fieldsList, "Checklist",
                                R"({"version":1,"fieldType":"attendance","allowRowNote":true,
                                    "allowNoteImageAttachments":true,"items":[{"id":"r2","label":"Row 2"}]})")}),
        {{"photo", "evidence"}, {"doc", "doc"}, {"att", "att2"}, {"list", "list2"}},
        true};

    const SavedRecordReusePayload payload =
        buildSavedRecordReusePayload(sameClass(), SavedRecordReuseMode::editClone, record, form, kNow);
    EXPECT_TRUE(payload.isEditClone());
    EXPECT_EQ(payload.sourceRecordId, "record-1");
    EXPECT_EQ(payload.sourceSavedAt, record.savedAt);
    EXPECT_FALSE(payload.excludesAttachments);
    // A note-image key joins a prefix, the field id and the student or row id. For a student both
    // ids are translated: att:s1 becomes att2:live-1. A row keeps its id and needs the same row in
    // the live list, so r2 is mapped and r1 is not.
    EXPECT_EQ(payload.attachmentFieldMappings,
              (QList<SavedRecordAttachmentFieldMapping>{
                  {"photo", "evidence"},
                  {"class-selector-note-image:att:s1", "class-selector-note-image:att2:live-1"},
                  {"fields-list-note-image:list:r2", "fields-list-note-image:list2:r2"}}))
        << "a file field becomes a text field: no mapping; Chong has no live id: none for his note images";

    // The two mappings left are those of photo and of row r2, neither of which depends on a class.
    const SavedRecordReusePayload withoutClass =
        buildSavedRecordReusePayload(std::nullopt, SavedRecordReuseMode::editClone, record, form, kNow);
    EXPECT_EQ(withoutClass.attachmentFieldMappings.size(), 2) << "no class, no student note images";
}

}  // namespace
}  // namespace saved_record_reuse_payload_test
}  // namespace sk
