/*
 * Exercises the edits a user makes while filling in a form: common values, student answers, notes,
 * the choice of class, and the reuse of a saved record. Tests call the controller and then read
 * its state, counting change signals and draft saves to see whether an edit was published once, or
 * not at all. Clock and timers are moved by hand, so a delayed save happens only when a test
 * advances the time. The edit-copy tests also follow pictures through the attachment store, where
 * records, drafts and staged copies are told apart by their entry id. Attachment work has to be
 * settled before its results are checked.
 */
#include "domain/common/json_reader.h"
#include "state/fill/inline_fill_controller.h"
#include "state/fill/inline_fill_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sk {
namespace inline_fill_value_updates_test {
namespace {

using test::fieldOf;
using test::pictureBytes;
using test::templateOf;

// A class selector of text answers with notes, a text input and a picture field.
FormTemplate classForm() {
    // The selector's id is "cs" and its runtime field is "field"; the tests below write through
    // one and read through the other.
    return templateOf("t1",
                      {fieldOf("cs", FormFieldType::classSelector,
                               R"({"version":3,"fieldType":"text","allowStudentNote":true})"),
                       fieldOf("note", FormFieldType::textInput), fieldOf("photo", FormFieldType::image)});
}

const Json& member(const Json& map, const QString& key) { return jsonMember(map, key.toStdString().c_str()); }

class InlineFillValueUpdatesTest : public test::InlineFillFixture {
protected:
    // Reads what is stored under exactly this key. getStudentValue would fill in a starting value
    // for a missing answer and so hide that nothing was written.
    const Json& studentValue(const QString& studentId, const QString& key) {
        return member(member(state().studentValues, studentId), key);
    }
};

TEST_F(InlineFillValueUpdatesTest, AValueEqualToTheStoredOneChangesNothingAndLeavesTheTimerRunning) {
    start(classForm());
    // The first write starts the wait for the autosave. The spy is created after it, so it counts
    // nothing but the second write.
    fill().updateCommonValue("note", Json::array({1, 2}));
    timers.advanceMilliseconds(1000);
    QSignalSpy changes(&fill(), &ProviderState::changed);
    // 2.0 equals 2 because JSON numbers are compared by value, so this is no edit even though the
    // number type differs.
    fill().updateCommonValue("note", Json::array({1, 2.0}));
    EXPECT_EQ(changes.count(), 0);
    // That makes 1000 + 500 = 1500 ms since the real edit, enough for the save. Had the equal
    // write restarted the wait, only 500 ms of it would have passed and nothing would be saved
    // yet.
    timers.advanceMilliseconds(500);
    EXPECT_EQ(drafts->saves, 1);
}

// One direction of the lookup: the key an answer is written under and the other key it is read
// back with.
struct AliasCase {
    const char* name;
    QString writtenAs;
    QString readAs;
};
// GoogleTest calls this to describe a parameter; without it a failure would print the raw bytes of
// the struct.
void PrintTo(const AliasCase& row, std::ostream* out) { *out << row.name; }

class InlineFillAliasTest : public InlineFillValueUpdatesTest,
                            public testing::WithParamInterface<AliasCase> {};

// Either key leaves the value stored under both, so later readers need not know which one was
// used. No class is chosen here: a write does not check that "s1" belongs to one.
TEST_P(InlineFillAliasTest, AStudentValueIsFoundUnderEitherKeyOfTheClassSelector) {
    start(classForm());
    fill().updateStudentValue("s1", GetParam().writtenAs, Json("Present"));
    EXPECT_EQ(fill().getStudentValue("s1", GetParam().readAs), "Present");
    EXPECT_EQ(studentValue("s1", "cs"), "Present");
    EXPECT_EQ(studentValue("s1", "field"), "Present");
}

INSTANTIATE_TEST_SUITE_P(Keys, InlineFillAliasTest,
                         testing::Values(AliasCase{"FieldIdToRuntimeField", "cs", "field"},
                                         AliasCase{"RuntimeFieldToFieldId", "field", "cs"}),
                         [](const testing::TestParamInfo<AliasCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(InlineFillValueUpdatesTest, AStudentValueWriteMarksTheStudentTouchedAndDropsOnlyThatError) {
    start(classForm());
    // Moves the clock away from the starting time, so a time stamp taken at the start of the form
    // would not pass for that of the write.
    clock.advanceMilliseconds(250);
    fill().updateStudentValue("s1", "field", Json("A"));
    // The answer is written through "field", but the mark is kept under the selector's id "cs".
    const FieldInputStates* states = state().studentInputStates.find("s1");
    // The pointers are followed below, so a missing entry has to end the test here.
    ASSERT_NE(states, nullptr);
    ASSERT_NE(states->find("cs"), nullptr);
    EXPECT_TRUE(states->find("cs")->touched);
    EXPECT_EQ(states->find("cs")->lastChangedAt, clock.now());

    // Without a class selector nobody is marked.
    start(templateOf("t2", {fieldOf("note", FormFieldType::textInput)}));
    fill().updateStudentValue("s1", "note", Json("A"));
    EXPECT_TRUE(state().studentInputStates.isEmpty());
}

TEST_F(InlineFillValueUpdatesTest, AStoredNoneIsAnsweredAndAMissingValueGivesTheStartingValue) {
    start(templateOf("t1", {fieldOf("cs", FormFieldType::classSelector,
                                    R"({"slotA":{"type":"checkbox"},"slotB":{"type":"number"}})")}));
    // Stores an explicit null, which has to be told apart from an answer that was never given.
    fill().updateStudentValue("s1", "slotB", nullptr);
    EXPECT_TRUE(fill().getStudentValue("s1", "slotB").is_null());
    // "s1" has an entry without slotA and "s2" has no entry at all; both fall back to the
    // checkbox's false. A key the form does not know has no starting value and gives null.
    EXPECT_EQ(fill().getStudentValue("s1", "slotA"), false);
    EXPECT_EQ(fill().getStudentValue("s2", "slotA"), false);
    EXPECT_TRUE(fill().getStudentValue("s2", "unknown").is_null());
}

TEST_F(InlineFillValueUpdatesTest, ABulkEditOfNobodyPublishesNothing) {
    start(classForm());
    QSignalSpy changes(&fill(), &ProviderState::changed);
    fill().bulkUpdateStudentValues({}, "field", Json("Present"));
    EXPECT_EQ(changes.count(), 0);
    // An empty list must not schedule an autosave either, or a draft would be written without an
    // edit.
    EXPECT_EQ(timers.pendingCount(), 0);

    // Two students are written in one publication, not one for each student.
    fill().bulkUpdateStudentValues({"s1", "s2"}, "field", Json::array({"a"}));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(studentValue("s2", "cs"), Json::array({"a"}));
    EXPECT_NE(state().studentInputStates.find("s2"), nullptr);
}

TEST_F(InlineFillValueUpdatesTest, APastedColumnGivesEachStudentItsOwnValueInOneStateAndOneDraft) {
    start(classForm());
    QSignalSpy changes(&fill(), &ProviderState::changed);
    // A paste without rows is no edit and must not signal a change.
    fill().updateStudentValues("field", {});
    EXPECT_EQ(changes.count(), 0);

    // "s1" is listed twice and the later row wins, so it ends with "C". The three rows still make
    // one signal and, after the wait, one saved draft.
    fill().updateStudentValues("field", {{"s1", Json("A")}, {"s2", Json("B")}, {"s1", Json("C")}});
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(studentValue("s1", "cs"), "C");
    EXPECT_EQ(studentValue("s2", "field"), "B");
    EXPECT_NE(state().studentInputStates.find("s2"), nullptr);
    timers.advanceMilliseconds(1500);
    EXPECT_EQ(drafts->saves, 1);
}

TEST_F(InlineFillValueUpdatesTest, ABulkWriteKeepsEachStudentsPlaceAndOtherValuesAndAddsNewcomersLast) {
    start(classForm());
    // "other" is not one of the selector's two keys, so it is stored under its own name alone.
    fill().updateStudentValues("other", {{"s3", Json("x")}, {"s4", Json("y")}});
    // "s4" already has an entry and keeps its place. "s1" and "s2" are new and are added after it
    // in the order they first appear, so the repeated "s1" changes its value to "C" but not its
    // position.
    fill().updateStudentValues("field", {{"s1", Json("A")}, {"s4", Json("D")}, {"s2", Json("B")}, {"s1", Json("C")}});
    std::vector<std::string> order;
    for (const auto& [studentId, values] : state().studentValues.items()) order.push_back(studentId);
    // The student map keeps insertion order; sorting by key would give s1, s2, s3, s4 and fail
    // here.
    EXPECT_EQ(order, (std::vector<std::string>{"s3", "s4", "s1", "s2"}));
    // "s3" is not part of the second write and must come through with nothing added.
    EXPECT_EQ(state().studentValues.at("s3"), (Json{{"other", "x"}}));
    EXPECT_EQ(studentValue("s4", "other"), "y");
    EXPECT_EQ(studentValue("s4", "cs"), "D");
    EXPECT_EQ(studentValue("s1", "field"), "C");
    EXPECT_EQ(studentValue("s2", "cs"), "B");
}

TEST_F(InlineFillValueUpdatesTest, ABlankNoteRemovesTheStudentsNoteAndOpenRowsAreNoChange) {
    start(classForm());
    fill().updateStudentNote("s1", "  Came late ");
    // The state keeps the text as typed, spaces included, so that a note can be edited without
    // losing them. Trimming waits until a snapshot is taken.
    EXPECT_EQ(state().studentNotes.value("s1"), "  Came late ");
    // A note of nothing but white space counts as none, and its entry is removed rather than
    // stored blank.
    fill().updateStudentNote("s1", " \t ");
    EXPECT_FALSE(state().studentNotes.contains("s1"));

    // Saves the note edits first, so hasChanges starts out false and would show it if opening a
    // row counted as an edit.
    ASSERT_TRUE(fill().flushAutosave());
    fill().setStudentNoteRowExpanded("s1", true);
    EXPECT_TRUE(state().expandedNoteRows.contains("s1"));
    EXPECT_FALSE(state().hasChanges);
    fill().setStudentNoteRowExpanded("s1", false);
    EXPECT_TRUE(state().expandedNoteRows.isEmpty());
}

TEST_F(InlineFillValueUpdatesTest, ChoosingAClassGivesItsActiveStudentsDefaultsAndDropsCompiledRecords) {
    // Three students with the last one inactive, so the first two should get the default and the
    // third nothing.
    const QStringList students = storeClass("c1", 3, 1);
    FormField selector = fieldOf("cs", FormFieldType::classSelector,
                                 R"({"version":3,"fieldType":"text","settings":{"defaultValue":"Hadir"},)"
                                 R"("recordsCompiler":{"enabled":true}})");
    start(templateOf("t1", {selector}));
    // Stands for records compiled before the class was chosen. They must go with the change of
    // class, the filter value included.
    fill().updateCommonValue("cs", Json{{"records", Json::array()}, {"filterValue", "Term 1"}});

    fill().selectClass("c1");
    EXPECT_EQ(state().selectedClassId, "c1");
    EXPECT_EQ(studentValue(students[0], "field"), "Hadir");
    EXPECT_EQ(studentValue(students[1], "field"), "Hadir");
    EXPECT_TRUE(studentValue(students[2], "field").is_null());
    EXPECT_FALSE(state().commonValues.contains("cs"));

    QSignalSpy changes(&fill(), &ProviderState::changed);
    // Choosing the class that is already chosen must publish nothing.
    fill().selectClass("c1");
    EXPECT_EQ(changes.count(), 0);
}

// Mixes what a reuse should take over with what it must leave behind: a key the form lacks, a
// student outside the class, a picture value and notes with spaces around them. The tests pass a
// class id or none to see which parts are carried.
SavedRecordReusePayload reuseOf(std::optional<QString> classId, const QStringList& students) {
    SavedRecordReusePayload payload;
    payload.requestId = "r1:1";
    payload.templateId = "t1";
    payload.selectedClassId = std::move(classId);
    payload.commonValues = Json{{"note", "From the record"}, {"photo", Json::array({"somebody's picture"})}};
    for (const QString& student : students) {
        payload.valuesByStudentId[student.toStdString()] = Json{{"field", "Present"}, {"unknown", 1}};
        payload.notesByStudentId.insert(student, "  Well done  ");
        FieldInputStates states;
        states.insert("cs", StudentFieldInputState{.touched = true});
        payload.inputStatesByStudentId.insert(student, states);
    }
    payload.valuesByStudentId["not-in-class"] = Json{{"field", "Present"}};
    return payload;
}

TEST_F(InlineFillValueUpdatesTest, AReuseWithAClassTakesTheValuesOfItsActiveStudentsReadFromTheStore) {
    const QStringList students = storeClass("c1", 2, 1);
    start(classForm());
    fill().updateCommonValue("note", "typed before");

    // No message means that nothing has to be reported to the user.
    EXPECT_EQ(fill().applySavedRecordIntent(reuseOf(QStringLiteral("c1"), students)), std::nullopt);
    EXPECT_EQ(state().selectedClassId, "c1");
    EXPECT_EQ(member(state().commonValues, "note"), "From the record");
    EXPECT_EQ(studentValue(students[0], "field"), "Present");
    // Of the record's data, the unknown key, the inactive student and the student outside the
    // class are dropped.
    EXPECT_TRUE(studentValue(students[0], "unknown").is_null());
    EXPECT_FALSE(state().studentValues.contains(students[1].toStdString()));
    EXPECT_FALSE(state().studentValues.contains("not-in-class"));
    // A reused note is trimmed as it is applied, unlike a typed one.
    EXPECT_EQ(state().studentNotes, (QMap<QString, QString>{{students[0], "Well done"}}));
    EXPECT_NE(state().studentInputStates.find(students[0]), nullptr);
    EXPECT_EQ(state().studentInputStates.size(), 1);
    EXPECT_TRUE(state().hasChanges);
    // A plain reuse begins a new record, so no source record is remembered as being edited.
    EXPECT_FALSE(state().editingSourceRecordId);

    // The picture value of the record never travels.
    ASSERT_TRUE(settleAttachments());
    EXPECT_TRUE(member(state().commonValues, "photo").is_null());
    timers.advanceMilliseconds(1500);
    // The typed note and the reuse share one save, because both fall within the same wait.
    EXPECT_EQ(drafts->saves, 1);
}

TEST_F(InlineFillValueUpdatesTest, AReuseWithoutAClassCarriesNoStudentDataAndClearsTheClass) {
    const QStringList students = storeClass("c1", 1);
    start(classForm());
    fill().selectClass("c1");
    // Gives the state a class and an answer of its own, so the test shows that they are cleared
    // and not merely absent. The payload carries student data too, which must be ignored without a
    // class.
    fill().updateStudentValue(students[0], "field", Json("Typed"));

    ASSERT_EQ(fill().applySavedRecordIntent(reuseOf(std::nullopt, students)), std::nullopt);
    EXPECT_FALSE(state().selectedClassId);
    EXPECT_TRUE(state().studentValues.empty());
    EXPECT_TRUE(state().studentNotes.isEmpty());
    EXPECT_TRUE(state().studentInputStates.isEmpty());
    EXPECT_EQ(member(state().commonValues, "note"), "From the record");
}

class InlineFillEditCopyTest : public InlineFillValueUpdatesTest {
protected:
    // A saved record "rec-1" with one picture under "photo"; answers its hash.
    QString storeRecordPicture() {
        // Added straight to the store under the record's own entry id, as if the record had been
        // saved earlier.
        const auto linked =
            attachments().addAttachment(NewAttachment{.recordEntryId = "rec-1",
                                                      .fieldId = "photo",
                                                      .bytes = pictureBytes("PNG", Qt::yellow),
                                                      .mimeType = "image/png",
                                                      .originalFilename = "record.png"});
        EXPECT_TRUE(linked.isSuccess());
        // The hash identifies the bytes, so a copy of the picture can be recognised by it wherever
        // it is linked.
        return linked.isSuccess() ? linked.value().sha256 : QString();
    }
    SavedRecordReusePayload editCopy() {
        // Starts from the plain reuse without a class and adds what makes it an edit: the mode,
        // the source record with its save time, and the mapping that says which record field fills
        // which draft field.
        SavedRecordReusePayload payload = reuseOf(std::nullopt, {});
        payload.mode = SavedRecordReuseMode::editClone;
        payload.sourceRecordId = "rec-1";
        payload.sourceSavedAt = clock.now();
        payload.attachmentFieldMappings = {{"photo", "photo"}};
        return payload;
    }
    // The draft holds a picture of its own before the intent.
    void startWithDraftPicture() {
        start(classForm());
        // Gray where the record's picture is yellow, so the bytes and therefore the hashes of the
        // two differ.
        const auto own = attachments().addAttachment(NewAttachment{.recordEntryId = "draft:t1",
                                                                   .fieldId = "photo",
                                                                   .bytes = pictureBytes("PNG", Qt::gray),
                                                                   .mimeType = "image/png",
                                                                   .originalFilename = "draft.png"});
        ASSERT_TRUE(own.isSuccess());
        fill().updateCommonValue("note", "typed before");
    }
};

TEST_F(InlineFillEditCopyTest, AnEditCopyBringsTheRecordsPicturesInPlaceOfTheDrafts) {
    const QString picture = storeRecordPicture();
    startWithDraftPicture();
    ASSERT_EQ(fill().applySavedRecordIntent(editCopy()), std::nullopt);
    EXPECT_EQ(state().editingSourceRecordId, "rec-1");
    EXPECT_EQ(state().editingSourceRecordSavedAt, clock.now());
    ASSERT_TRUE(settleAttachments());
    // The draft's own picture is replaced, not joined, by that of the record.
    EXPECT_EQ(draftLinkNames("photo"), QStringList{"record.png"});
    // The field holds the hash of the stored picture and not the text the payload carried for
    // "photo".
    EXPECT_EQ(member(state().commonValues, "photo"), Json::array({picture.toStdString()}));
    // The record keeps its own.
    const auto source = attachments().getAttachmentsForRecord("rec-1");
    ASSERT_TRUE(source.isSuccess());
    // The pictures are copied and not moved, so the saved record stays complete while its copy is
    // edited.
    EXPECT_EQ(source.value().size(), 1u);
}

TEST_F(InlineFillEditCopyTest, PicturesThatCannotBeCopiedLeaveTheDraftAsItWas) {
    storeRecordPicture();
    startWithDraftPicture();
    // Kept as a copy, so the values can be compared after the failed intent.
    const InlineFillState before = state();
    links->failCopies = true;
    EXPECT_EQ(fill().applySavedRecordIntent(editCopy()), kRecordAttachmentsEditFailedMessage);
    EXPECT_EQ(state().statusMessage, kRecordAttachmentsPrepareFailedStatus);
    EXPECT_TRUE(state().isError);
    // Copying comes before anything is applied, so a failure leaves the typed values, the missing
    // source record and the draft's picture as they were.
    EXPECT_EQ(state().commonValues, before.commonValues);
    EXPECT_FALSE(state().editingSourceRecordId);
    EXPECT_EQ(draftLinkNames("photo"), QStringList{"draft.png"});
    // Copies are staged under an entry of their own, which must be empty again after the failure.
    const auto staged = attachments().getAttachmentsForRecord("draft:edit-copy:t1");
    ASSERT_TRUE(staged.isSuccess());
    EXPECT_TRUE(staged.value().empty());
}

TEST_F(InlineFillEditCopyTest, AnEditCopyOvertakenByAnotherFormAppliesNothingAndDeletesWhatItCopied) {
    storeRecordPicture();
    startWithDraftPicture();
    const FormTemplate other = templateOf("t2", {fieldOf("photo", FormFieldType::image)});
    // Switches the form while the intent is still at work, the moment when its result no longer
    // belongs to the form on screen.
    links->beforeNextCopy = [&] { fill().setTemplate(other); };
    // Being overtaken is not a failure: no message is returned and no error is shown, but nothing
    // of the record may reach the new form.
    EXPECT_EQ(fill().applySavedRecordIntent(editCopy()), std::nullopt);
    EXPECT_EQ(state().formTemplate.id, "t2");
    EXPECT_FALSE(state().editingSourceRecordId);
    EXPECT_FALSE(state().isError);
    EXPECT_TRUE(member(state().commonValues, "note").is_null()) << state().commonValues.dump();
    ASSERT_TRUE(settleAttachments());
    EXPECT_TRUE(draftLinkNames("photo").isEmpty()) << "the other form's draft gets none of the record's pictures";
    // Neither the staging entry nor the new form's draft may keep a copy.
    for (const QString& entry : {QStringLiteral("draft:edit-copy:t1"), QStringLiteral("draft:t2")}) {
        const auto left = attachments().getAttachmentsForRecord(entry);
        ASSERT_TRUE(left.isSuccess());
        EXPECT_TRUE(left.value().empty()) << entry.toStdString();
    }
    const auto kept = attachments().getAttachmentsForRecord("draft:t1");
    ASSERT_TRUE(kept.isSuccess());
    ASSERT_EQ(kept.value().size(), 1u) << "the first form's draft keeps its own picture";
    EXPECT_EQ(kept.value().front().link.originalFilename.value_or(QString()), "draft.png");
}

}  // namespace
}  // namespace inline_fill_value_updates_test
}  // namespace sk
