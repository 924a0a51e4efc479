/*
 * Saves a fill as a record and checks the answer to the caller, the session's state and what the
 * store holds afterwards. Most cases are table rows that act on the fixture through its public
 * members; the two longer ones at the end are tests of their own. A successful save stores the
 * record, moves the draft's attachment links to it, deletes the draft and starts the session
 * afresh. The cases break into that sequence at different points, using the hook and failure
 * switches of the watched drafts and links.
 */
#include "domain/common/json_reader.h"
#include "domain/schema/default_attachments.h"
#include "state/fill/inline_fill_controller.h"
#include "state/fill/inline_fill_fixture.h"
#include "state/providers/record_service_providers.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace inline_fill_record_save_test {
namespace {

using test::fieldOf;
using test::templateOf;

// Takes the field by value, so a temporary from fieldOf can be changed and passed on within one
// expression.
FormField required(FormField field) {
    field.setRequired(true);
    return field;
}

const FormField kTextSelector =
    fieldOf("cs", FormFieldType::classSelector, R"({"version":3,"fieldType":"text","allowStudentNote":true})");

// The rows below drive the fixture from outside.
class InlineFillRecordSaveTest : public test::InlineFillFixture {
public:
    using InlineFillFixture::container;
    using InlineFillFixture::drafts;
    using InlineFillFixture::fill;
    using InlineFillFixture::links;
    using InlineFillFixture::layer;
    using InlineFillFixture::settle;
    using InlineFillFixture::settleAttachments;
    using InlineFillFixture::start;
    using InlineFillFixture::state;
    using InlineFillFixture::storeClass;

    // Saving is a coroutine, and waitFor runs an event loop until it ends, so queued events and
    // signal handlers can run during the call. The refusal rows call this from inside another
    // write.
    InlineFillSaveResult save(FieldValidationMessages messages = {}) {
        return QCoro::waitFor(fill().saveRecord(std::move(messages)));
    }
    // GoogleTest's fatal assertions cannot be used in a function that returns a value, so a failed
    // read is reported and answered with an empty list.
    SavedRecordList storedRecords() {
        const auto all = container->read(savedRecordServiceProvider).getAllSavedRecords();
        EXPECT_TRUE(all.isSuccess());
        return all.isSuccess() ? all.value() : SavedRecordList{};
    }
    // A class "c1" of two chosen for a class selector form, with one answer given.
    void fillForClass() {
        const QStringList students = storeClass("c1", 2);
        start(templateOf("t1", {kTextSelector, fieldOf("note", FormFieldType::textInput)}));
        // The class must exist and be selected before an answer is given for one of its students.
        // The answer goes under "field", the id of the selector's runtime field, not under the
        // selector's own id "cs"; the second student stays without one.
        fill().selectClass("c1");
        fill().updateStudentValue(students[0], "field", "Present");
    }
};

struct SaveCase {
    const char* name;
    std::function<void(InlineFillRecordSaveTest&)> check;
};

class InlineFillRecordSaveCaseTest : public InlineFillRecordSaveTest, public testing::WithParamInterface<SaveCase> {};

// A fatal assertion inside a row returns from the row's function alone, so nothing that depends on
// it may follow this call.
TEST_P(InlineFillRecordSaveCaseTest, Holds) { GetParam().check(*this); }

const SaveCase kCases[] = {
    {"ASaveWhileARecordSaveRunsIsRefused",
     [](InlineFillRecordSaveTest& t) {
         t.fillForClass();
         std::optional<InlineFillSaveResult> second;
         // The handler starts the second save from within the first, at the moment the state
         // announces the saving status. Once an answer is recorded, further changes start no more
         // saves.
         QObject::connect(&t.fill(), &ProviderState::changed, &t.fill(), [&t, &second] {
             if (!second && t.state().statusMessage == kSavingRecordStatus) second = t.save();
         });
         const InlineFillSaveResult first = t.save();
         ASSERT_TRUE(second.has_value());
         EXPECT_EQ(second->errorMessage, "Already saving");
         EXPECT_FALSE(second->savedRecordId.has_value());
         EXPECT_TRUE(first.savedRecordId.has_value());
         EXPECT_EQ(t.storedRecords().size(), 1u);
     }},
    {"ASaveWhileADraftIsWrittenIsRefused",
     [](InlineFillRecordSaveTest& t) {
         t.fillForClass();
         std::optional<InlineFillSaveResult> during;
         // The hook runs once, inside the draft write and before the draft is stored, so the
         // record save meets a write under way.
         t.drafts->duringSave = [&t, &during] { during = t.save(); };
         // The refused save must not disturb the draft write, which still reports success.
         ASSERT_TRUE(t.fill().flushAutosave());
         ASSERT_TRUE(during.has_value());
         EXPECT_EQ(during->errorMessage, "Already saving");
         EXPECT_TRUE(t.storedRecords().empty());
     }},
    {"EditsAReplacedSessionLeftWaitingGoWithTheDraftOfTheSavedRecord",
     [](InlineFillRecordSaveTest& t) {
         t.fillForClass();
         // The same form opened again without its draft: the answer given waits to be written.
         t.fill().setTemplate(t.state().formTemplate, true, false);
         ASSERT_TRUE(t.settle());
         t.fill().selectClass("c1");
         ASSERT_TRUE(t.save().savedRecordId.has_value());
         // If the replaced session's edits were still waiting, this flush would write them and
         // bring back a draft of a form already saved.
         EXPECT_TRUE(t.fill().flushAutosave());
         const auto draft = t.layer->formDrafts().getByTemplateId("t1");
         ASSERT_TRUE(draft.isSuccess());
         EXPECT_FALSE(draft.value().has_value());
     }},
    {"AFillWithoutItsClassAsksForOne",
     [](InlineFillRecordSaveTest& t) {
         t.start(templateOf("t1", {kTextSelector}));
         const InlineFillSaveResult result = t.save();
         EXPECT_EQ(result.errorMessage, "Please select a class first");
         // The missing class is reported by itself, without field errors beside it.
         EXPECT_TRUE(t.state().validationErrors.isEmpty());
         EXPECT_TRUE(t.state().studentValidationErrors.isEmpty());
         EXPECT_FALSE(t.state().isSaving);
     }},
    {"AMissingValueShowsTheCallersText",
     [](InlineFillRecordSaveTest& t) {
         t.start(templateOf("t1", {required(fieldOf("name", FormFieldType::textInput))}));
         // The callback gets the field's label while the error is kept under its id: "Field name"
         // becomes "Field name wajib diisi" under the key "name".
         const InlineFillSaveResult result =
             t.save({.required = [](const QString& name) -> std::optional<QString> { return name + " wajib diisi"; }});
         EXPECT_EQ(result.errorMessage, "Please fix validation errors");
         EXPECT_EQ(t.state().validationErrors.value("name"), "Field name wajib diisi");
         EXPECT_TRUE(t.storedRecords().empty());
     }},
    {"AClassDeletedMeanwhileIsNotFound",
     [](InlineFillRecordSaveTest& t) {
         t.fillForClass();
         // The session still holds "c1" as its selected class, so the save gets as far as looking
         // the class up.
         ASSERT_TRUE(t.container->read(classGroupServiceProvider).deleteClassGroup("c1").isSuccess());
         const InlineFillSaveResult result = t.save();
         EXPECT_EQ(result.errorMessage, "Failed to save record: Class not found");
         EXPECT_EQ(t.state().statusMessage, "Error: Class not found");
         EXPECT_TRUE(t.state().isError);
         // A failed save has to release the saving flag, or the session would stay marked as
         // saving.
         EXPECT_FALSE(t.state().isSaving);
     }},
    {"ARecordTheStoreRefusesIsNotSaved",
     [](InlineFillRecordSaveTest& t) {
         // Nothing entered and no class: a record that would hold nothing.
         t.start(templateOf("t1", {fieldOf("note", FormFieldType::textInput)}));
         const InlineFillSaveResult result = t.save();
         EXPECT_EQ(result.errorMessage, "Failed to save record");
         EXPECT_FALSE(result.savedRecordId.has_value());
         EXPECT_EQ(t.state().statusMessage, "Error saving record");
         EXPECT_TRUE(t.state().isError);
         EXPECT_FALSE(t.state().isSaving);
     }},
    {"LinksThatCannotMoveLeaveTheRecordSavedAndTheNextSaveOnlyFinishesIt",
     [](InlineFillRecordSaveTest& t) {
         t.fillForClass();
         // The record is stored before the links move, so this failure comes too late to undo it.
         // The answer therefore carries both a record id and an error.
         t.links->failReassigns = true;
         const InlineFillSaveResult first = t.save();
         ASSERT_TRUE(first.savedRecordId.has_value());
         EXPECT_EQ(first.errorMessage, "Record saved, but attachments could not be finalized");
         EXPECT_EQ(t.state().statusMessage, "Record saved, but attachments could not be finalized");
         EXPECT_TRUE(t.state().isError);
         EXPECT_EQ(t.state().selectedClassId, "c1");  // the fill keeps its values

         t.links->failReassigns = false;
         // The retry must pick up the record already stored. Composing a new one would leave two
         // records of the same fill, which the id and the count below rule out.
         const InlineFillSaveResult second = t.save();
         EXPECT_EQ(second.savedRecordId, first.savedRecordId);
         EXPECT_FALSE(second.errorMessage.has_value());
         EXPECT_EQ(t.state().statusMessage, "Record saved");
         ASSERT_EQ(t.storedRecords().size(), 1u);
         EXPECT_EQ(t.storedRecords().front()->id, *first.savedRecordId);
     }},
    {"ASavedFillAnswersItsNewRecord",
     [](InlineFillRecordSaveTest& t) {
         t.fillForClass();
         const InlineFillSaveResult result = t.save();
         ASSERT_TRUE(result.savedRecordId.has_value());
         EXPECT_FALSE(result.errorMessage.has_value());
         EXPECT_FALSE(result.savedAsEditedCopy);
         const auto records = t.storedRecords();
         ASSERT_EQ(records.size(), 1u);
         EXPECT_EQ(records.front()->id, *result.savedRecordId);
         EXPECT_FALSE(records.front()->editedFromRecordId.has_value());
     }},
    {"AFillEditingARecordIsStoredAsAnEditedCopy",
     [](InlineFillRecordSaveTest& t) {
         t.fillForClass();
         const InlineFillSaveResult original = t.save();
         ASSERT_TRUE(original.savedRecordId.has_value());
         const SavedRecord source = *t.storedRecords().front();
         // The saved session has started afresh and is matching its attachments again; that has to
         // finish before the next payload is applied.
         ASSERT_TRUE(t.settleAttachments());

         SavedRecordReusePayload payload;
         payload.requestId = source.id + ":1";
         payload.mode = SavedRecordReuseMode::editClone;
         payload.templateId = "t1";
         payload.selectedClassId = QStringLiteral("c1");
         payload.sourceRecordId = source.id;
         payload.sourceSavedAt = source.savedAt;
         payload.commonValues = Json{{"note", "Edited"}};
         // No value means the payload was accepted. Applying it restarts the attachment matching,
         // which must end before saving.
         ASSERT_EQ(t.fill().applySavedRecordIntent(payload), std::nullopt);
         ASSERT_TRUE(t.settleAttachments());

         const InlineFillSaveResult edited = t.save();
         ASSERT_TRUE(edited.savedRecordId.has_value());
         EXPECT_TRUE(edited.savedAsEditedCopy);
         // An edited copy gets its own id and leaves the original in place; the source's id and
         // save time are the way back to it.
         EXPECT_NE(edited.savedRecordId, original.savedRecordId);
         const auto stored = t.container->read(savedRecordServiceProvider).getSavedRecord(*edited.savedRecordId);
         ASSERT_TRUE(stored.isSuccess());
         EXPECT_EQ(stored.value().editedFromRecordId, source.id);
         EXPECT_EQ(stored.value().editedFromSavedAt, source.savedAt);
     }},
};

INSTANTIATE_TEST_SUITE_P(Outcomes, InlineFillRecordSaveCaseTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SaveCase>& row) { return std::string(row.param.name); });

TEST_F(InlineFillRecordSaveTest, ASavedFillMovesItsLinksDeletesTheDraftAndStartsAfreshWithItsDefaults) {
    FormField note = fieldOf("note", FormFieldType::textInput);
    // The default differs from the value entered later, so the note tells whether the session was
    // reset.
    note.defaultValue = Json("Hadir");
    FormField photo = fieldOf("photo", FormFieldType::image);
    photo.options = Json{{"maxCount", 1},
                         {"defaultImages", serializeDefaultAttachments({FormFieldDefaultAttachment::fromBytes(
                                               test::pictureBytes("PNG", Qt::red), "logo.png", "image/png")})}};
    storeClass("c1", 1);
    start(templateOf("t1", {kTextSelector, note, photo}));
    // Loading has already linked the default picture to the draft, which gives the save a link to
    // move.
    ASSERT_EQ(draftLinkNames("photo"), QStringList{"logo.png"});
    fill().selectClass("c1");
    fill().updateCommonValue("note", "Lewat");
    // Puts a draft into the store first; without it, finding no draft after the save would prove
    // nothing.
    ASSERT_TRUE(fill().flushAutosave());

    const InlineFillSaveResult result = save();
    ASSERT_TRUE(result.savedRecordId.has_value());
    ASSERT_TRUE(settleAttachments());

    const auto draft = layer->formDrafts().getByTemplateId("t1");
    ASSERT_TRUE(draft.isSuccess());
    EXPECT_FALSE(draft.value().has_value());
    // The link is now found under the new record's id, and the fresh draft gets a link of its own
    // below.
    const auto moved = attachments().getAttachmentsForField("photo", *result.savedRecordId);
    ASSERT_TRUE(moved.isSuccess());
    EXPECT_EQ(moved.value().size(), 1u);

    EXPECT_EQ(state().statusMessage, "Record saved");
    EXPECT_FALSE(state().isError);
    EXPECT_FALSE(state().selectedClassId.has_value());
    // "Lewat" was entered and saved, so "Hadir" here comes from the template's default again.
    EXPECT_EQ(jsonMember(state().commonValues, "note"), "Hadir");
    EXPECT_EQ(draftLinkNames("photo"), QStringList{"logo.png"});  // the default seeded again
    // Filling in defaults must not count as an edit, or the untouched form would look as if it had
    // something to save.
    EXPECT_FALSE(state().hasChanges);
    // The manual clock stands still during the test, so the times can be compared exactly.
    EXPECT_EQ(state().lastSavedAt, clock.now().toLocal());
}

TEST_F(InlineFillRecordSaveTest, ADraftThatCannotBeDeletedIsTriedAgainAndLeavesTheSaveStanding) {
    test::LogCapture logs;
    fillForClass();
    drafts->failDeletes = true;
    const InlineFillSaveResult result = save();
    EXPECT_TRUE(result.savedRecordId.has_value());
    EXPECT_FALSE(result.errorMessage.has_value());
    EXPECT_EQ(state().statusMessage, "Record saved");
    // The first attempt and one retry. Both fail, yet the log gets a single entry and the caller
    // sees a plain success, since the record is already stored.
    EXPECT_EQ(drafts->deletes, 2);
    EXPECT_EQ(logs.withPrefix("saveRecord:draftNotDeleted").size(), 1);
}

}  // namespace
}  // namespace inline_fill_record_save_test
}  // namespace sk
