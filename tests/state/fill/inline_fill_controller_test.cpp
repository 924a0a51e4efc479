/*
 * Drives the inline fill controller through template changes, edits, autosaves, clears and
 * restarts, and checks both its state and what reaches the draft and attachment stores. Setting a
 * template returns before its draft is loaded, so tests look at the state right after setTemplate
 * or wait with settle, depending on which moment matters. Time moves only when a test advances the
 * timers, which lets the 1500 millisecond autosave delay be checked to the millisecond. Switches
 * on the draft and link stores make reads or deletes fail, and a hook runs code in the middle of a
 * save.
 */
#include "state/fill/inline_fill_controller.h"

#include "domain/common/json_reader.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/schema/default_attachments.h"
#include "state/fill/inline_fill_fixture.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace inline_fill_controller_test {
namespace {

using test::fieldOf;
using test::pictureBytes;
using test::templateOf;

// Shared by many tests as the plain form: id t1, version 1 and one text field. Its draft is
// therefore found under "t1".
const FormTemplate kNotes = templateOf("t1", {fieldOf("note", FormFieldType::textInput)});

// Builds an image field that takes at most maxCount pictures and carries its defaults serialized
// in the options, the way a stored template would hold them.
FormField imageFieldWithDefaults(const QList<FormFieldDefaultAttachment>& defaults, int maxCount) {
    FormField field = fieldOf("photo", FormFieldType::image);
    field.options = Json::object();
    field.options["maxCount"] = maxCount;
    field.options["defaultImages"] = serializeDefaultAttachments(defaults);
    return field;
}

// The type is given as PNG whatever the bytes are, so bytes that are no picture can still be
// labelled as one.
FormFieldDefaultAttachment defaultPicture(const QByteArray& bytes, const QString& name) {
    return FormFieldDefaultAttachment::fromBytes(bytes, name, QStringLiteral("image/png"));
}

// A field without a value reads as null, so this cannot tell a missing key from a stored null. The
// result refers into the given state, so use it within the same statement when that state is a
// temporary.
const Json& common(const InlineFillState& state, const char* fieldId) {
    return jsonMember(state.commonValues, fieldId);
}

class InlineFillControllerTest : public test::InlineFillFixture {
protected:
    // Reads the draft from the repository and not from the controller, so it shows what was really
    // written. An empty result means no draft exists; a failed read also gives an empty result but
    // fails the test as well.
    std::optional<FormDraft> storedDraft(const QString& templateId) {
        const auto stored = layer->formDrafts().getByTemplateId(templateId);
        EXPECT_TRUE(stored.isSuccess());
        return stored.isSuccess() ? stored.value() : std::nullopt;
    }
};

// The second edit comes at 1000 ms and the check at 2499 ms. A timer still running from the first
// edit would have fired at 1500 ms, so zero saves proves that each edit restarts the delay. The
// write comes at 2500 ms.
TEST_F(InlineFillControllerTest, EditsWithinTheDelayWriteOneDraftOneAndAHalfSecondsAfterTheLast) {
    start(kNotes);
    fill().updateCommonValue("note", "a");
    timers.advanceMilliseconds(1000);
    fill().updateCommonValue("note", "ab");
    timers.advanceMilliseconds(1499);
    EXPECT_EQ(drafts->saves, 0);
    EXPECT_TRUE(state().hasChanges);

    timers.advanceMilliseconds(1);
    EXPECT_EQ(drafts->saves, 1);
    EXPECT_EQ(state().statusMessage, kDraftSavedStatus);
    EXPECT_FALSE(state().hasChanges);
    EXPECT_FALSE(state().isSaving);
    EXPECT_EQ(state().lastSavedAt, clock.now().toLocal());
    EXPECT_EQ(jsonMember(storedDraft("t1")->commonValues, "note"), "ab");
}

// B is set before the event loop has run, so the load of A is still outstanding when A is
// replaced. Neither A's value nor its class c1 may show up in B.
TEST_F(InlineFillControllerTest, ALoadOfAnEarlierTemplateThatRunsLateWritesNothingIntoTheNextOne) {
    storeDraft("A", Json{{"a", "from A"}}, QStringLiteral("c1"));
    fill().setTemplate(templateOf("A", {fieldOf("a", FormFieldType::textInput)}));
    fill().setTemplate(templateOf("B", {fieldOf("b", FormFieldType::textInput)}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(state().formTemplate.id, "B");
    EXPECT_FALSE(state().selectedClassId);
    EXPECT_TRUE(common(state(), "a").is_null());
    EXPECT_FALSE(state().hasChanges);
}

TEST_F(InlineFillControllerTest, PendingEditsAreWrittenUnderTheOldTemplateBeforeAnotherIsSet) {
    start(kNotes);
    fill().updateCommonValue("note", "unsaved");
    fill().setTemplate(templateOf("t2", {}));
    // Checked before settling: the old draft is written during setTemplate itself, while the
    // controller still knows which template the edits belong to.
    EXPECT_EQ(drafts->saves, 1);
    EXPECT_EQ(jsonMember(storedDraft("t1")->commonValues, "note"), "unsaved");
    ASSERT_TRUE(settle());
    // A full delay passes to show that no timer left over from t1 saves again or creates a draft
    // for t2.
    timers.advanceMilliseconds(1500);
    EXPECT_EQ(drafts->saves, 1);
    EXPECT_FALSE(storedDraft("t2"));
}

// The same template opened again without its draft (as a full form opens): the pending edits of
// the session it replaces wait for what the next session does.
enum class NextSession { idle, edits, openedWithItsDraft, programCloses, anotherTemplate };
// One way the session after the reopening can go on, with the note that the draft of t1 must hold
// in the end.
struct ReplacedEditsCase {
    const char* name;
    NextSession next;
    const char* storedNote;
    int saves;  // drafts written after the reopening; -1 when the program closed in between
};
void PrintTo(const ReplacedEditsCase& row, std::ostream* out) { *out << row.name; }

class InlineFillReplacedEditsTest : public InlineFillControllerTest,
                                    public testing::WithParamInterface<ReplacedEditsCase> {};

// The edit "first" is unsaved when the same form is opened without its draft. It may not be lost,
// may not appear in the new session, and must be written once unless newer edits replace it. Each
// row picks a different event that forces the decision.
TEST_P(InlineFillReplacedEditsTest, PendingEditsOfTheSameTemplateReopenedWithoutItsDraftAreWrittenOnceOrReplaced) {
    const ReplacedEditsCase& c = GetParam();
    start(kNotes);
    fill().updateCommonValue("note", "first");
    // The second argument asks for a new session although this template is already loaded; without
    // it the call would leave the session alone. The third keeps the draft from being read.
    fill().setTemplate(kNotes, true, false);
    EXPECT_EQ(drafts->saves, 0);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(common(state(), "note").is_null());
    switch (c.next) {
    case NextSession::idle: timers.advanceMilliseconds(1500); break;
    case NextSession::edits:
        fill().updateCommonValue("note", "second");
        timers.advanceMilliseconds(1500);
        break;
    case NextSession::openedWithItsDraft:
        // Opening with the draft has to write the waiting edits before it reads, or the session
        // would show an empty note instead of "first".
        fill().setTemplate(kNotes, true, true);
        ASSERT_TRUE(settle());
        EXPECT_EQ(common(state(), "note"), "first");
        break;
    case NextSession::programCloses: reopen(); break;
    case NextSession::anotherTemplate: fill().setTemplate(templateOf("t2", {})); break;
    }
    if (c.saves >= 0) EXPECT_EQ(drafts->saves, c.saves);
    ASSERT_TRUE(storedDraft("t1"));
    EXPECT_EQ(jsonMember(storedDraft("t1")->commonValues, "note"), c.storedNote);
    // Twice the autosave delay passes, so a leftover timer that wrote the same edits again would
    // raise the count.
    timers.advanceMilliseconds(3000);
    if (c.saves >= 0) EXPECT_EQ(drafts->saves, c.saves);
}

// In the edits row the new session's "second" replaces "first", and the count of 1 shows that the
// older text was not written separately beforehand.
INSTANTIATE_TEST_SUITE_P(
    NextSessions, InlineFillReplacedEditsTest,
    testing::Values(ReplacedEditsCase{"WrittenAtTheNextAutosave", NextSession::idle, "first", 1},
                    ReplacedEditsCase{"ReplacedByTheNextSessionsEdits", NextSession::edits, "second", 1},
                    ReplacedEditsCase{"WrittenBeforeTheDraftIsRead", NextSession::openedWithItsDraft, "first", 1},
                    ReplacedEditsCase{"WrittenWhenTheProgramCloses", NextSession::programCloses, "first", -1},
                    ReplacedEditsCase{"WrittenBeforeAnotherTemplate", NextSession::anotherTemplate, "first", 1}),
    [](const testing::TestParamInfo<ReplacedEditsCase>& row) { return std::string(row.param.name); });

// The same id with another version counts as a different template, so the session resets and the
// pending note is written first. Drafts are found by template id, so version 2 then loads the note
// typed under version 1.
TEST_F(InlineFillControllerTest, AnotherVersionOfTheTemplateStartsAfreshAndLoadsItsDraft) {
    start(kNotes);
    fill().updateCommonValue("note", "kept");
    fill().setTemplate(templateOf("t1", kNotes.fields, 2));
    // Before the load has run the field is empty; the value must come back from the stored draft
    // and not be carried over in memory.
    EXPECT_TRUE(common(state(), "note").is_null());
    ASSERT_TRUE(settle());
    EXPECT_EQ(state().formTemplate.version, 2);
    EXPECT_EQ(common(state(), "note"), "kept");
    EXPECT_FALSE(state().hasChanges);
}

TEST_F(InlineFillControllerTest, TheLoadedTemplateSetAgainLeavesTheSessionAndItsAutosaveAlone) {
    start(kNotes);
    fill().updateCommonValue("note", "typed");
    const InlineFillState before = state();
    fill().setTemplate(kNotes);
    // Gives a wrongly queued load the chance to run before the state is compared with the copy.
    QCoreApplication::processEvents();
    EXPECT_EQ(state(), before);
    // The edit's own timer must still be running, so one delay later exactly one draft is written.
    timers.advanceMilliseconds(1500);
    EXPECT_EQ(drafts->saves, 1);
}

// Filling in defaults is not an edit: no change is flagged and no autosave timer is started, so
// merely opening a form does not create a draft.
TEST_F(InlineFillControllerTest, NewFillsStartWithTheFieldDefaultsAndNoChanges) {
    FormField remark = fieldOf("remark", FormFieldType::textInput);
    remark.defaultValue = Json("Good");
    start(templateOf("t1", {remark, fieldOf("done", FormFieldType::checkbox)}));
    EXPECT_EQ(common(state(), "remark"), "Good");
    EXPECT_FALSE(state().hasChanges);
    EXPECT_EQ(timers.pendingCount(), 0);
}

// The pictures come from a function so that they are encoded when the test runs and not while the
// table of cases is being set up.
struct DefaultImagesCase {
    const char* name;
    std::function<QList<FormFieldDefaultAttachment>()> defaults;
    int maxCount;
    QStringList linked;  // file names of the draft links made
};
void PrintTo(const DefaultImagesCase& row, std::ostream* out) { *out << row.name; }

class InlineFillDefaultImagesTest : public InlineFillControllerTest,
                                    public testing::WithParamInterface<DefaultImagesCase> {};

// The field value must list the hashes of the linked pictures in the order the store returns them,
// so that the draft and its attachments agree.
TEST_P(InlineFillDefaultImagesTest, AFreshFillCopiesTheDefaultImagesThatFitIntoItsDraft) {
    const DefaultImagesCase& c = GetParam();
    const FormTemplate withPhoto = templateOf("t1", {imageFieldWithDefaults(c.defaults(), c.maxCount)});
    start(withPhoto);
    EXPECT_EQ(draftLinkNames("photo"), c.linked);
    const auto stored = attachments().getAttachmentsForField("photo", "draft:t1");
    ASSERT_TRUE(stored.isSuccess());
    Json expected = Json::array();
    for (const AttachmentWithBlob& attachment : stored.value())
        expected.push_back(attachment.link.sha256.toStdString());
    // When no default could be copied the field stays null and does not become an empty array.
    if (c.linked.isEmpty()) {
        EXPECT_TRUE(common(state(), "photo").is_null());
    } else {
        EXPECT_EQ(common(state(), "photo"), expected);
    }

    // The same form opened again finds its draft's pictures instead of copying them again.
    start(templateOf("t2", {}));
    // Going to t2 and back makes this a real reopening, since setting the loaded template again
    // would do nothing. A second copy would show up as a repeated file name.
    start(withPhoto);
    EXPECT_EQ(draftLinkNames("photo"), c.linked);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, InlineFillDefaultImagesTest,
    testing::Values(DefaultImagesCase{"OnlyAsManyAsTheFieldTakes",
                                      [] {
                                          // Both pictures are valid, so it is the maximum of 1
                                          // that keeps the second one out.
                                          return QList{
                                              defaultPicture(pictureBytes("PNG", Qt::red), "first.png"),
                                              defaultPicture(pictureBytes("PNG", Qt::blue), "second.png")};
                                      },
                                      1,
                                      {"first.png"}},
                    DefaultImagesCase{"OneThatDoesNotDecodeIsSkipped",
                                      [] {
                                          // The maximum of 2 leaves room for both, so the first is
                                          // left out because it does not decode, and the skip does
                                          // not stop the one after it.
                                          return QList{
                                              defaultPicture("not a picture", "broken.png"),
                                              defaultPicture(pictureBytes("PNG", Qt::blue), "good.png")};
                                      },
                                      2,
                                      {"good.png"}},
                    DefaultImagesCase{"OneAboveTwoMegabytesIsSkipped",
                                      [] {
                                          // A picture that decodes, with padding that takes it over the
                                          // limit.
                                          const QByteArray padded =
                                              pictureBytes("PNG", Qt::red) + QByteArray(2'097'152, '\0');
                                          // The padding alone is 2 x 1024 x 1024 = 2,097,152
                                          // bytes, so together with the picture in front of it the
                                          // file is just above two megabytes.
                                          return QList{defaultPicture(padded, "huge.png")};
                                      },
                                      1,
                                      {}}),
    [](const testing::TestParamInfo<DefaultImagesCase>& row) { return std::string(row.param.name); });

// Three sources disagree here: the linked picture, the hash kept in the draft and the field's
// default. The link wins, the outdated hash is replaced by the link's own, and the default is not
// copied.
TEST_F(InlineFillControllerTest, TheDraftsStoredPicturesDecideTheFieldValueWhateverTheDraftHeld) {
    const auto linked = attachments().addAttachment(NewAttachment{.recordEntryId = "draft:t1",
                                                                  .fieldId = "photo",
                                                                  .bytes = pictureBytes("PNG", Qt::green),
                                                                  .mimeType = "image/png",
                                                                  .originalFilename = "mine.png"});
    ASSERT_TRUE(linked.isSuccess());
    storeDraft("t1", Json{{"photo", Json::array({"an old hash"})}});
    start(templateOf(
        "t1", {imageFieldWithDefaults({defaultPicture(pictureBytes("PNG", Qt::red), "default.png")}, 1)}));
    EXPECT_EQ(common(state(), "photo"), Json::array({linked.value().sha256.toStdString()}));
    EXPECT_EQ(draftLinkNames("photo"), QStringList{"mine.png"});
}

// Header pictures live in their own asset store. Opening the form must link them to the draft
// under the id of each block's field, with a file name made from the block's label.
TEST_F(InlineFillControllerTest, CustomHeaderPicturesAreCopiedUnderSafeNamesFromTheirLabels) {
    const CustomHeaderAssetService& headerImages = container->read(customHeaderAssetServiceProvider);
    // Stores a picture in the header asset store and returns the JSON reference to it. Hash, type
    // and length come from the store's answer, so the reference matches what was stored.
    const auto asset = [&](const char* format, const char* mimeType) {
        const auto stored =
            headerImages.storePreparedImage(pictureBytes(format, Qt::darkCyan), mimeType, std::nullopt);
        EXPECT_TRUE(stored.isSuccess());
        HeaderImageAsset headerAsset;
        headerAsset.sha256 = stored.value().sha256;
        headerAsset.mimeType = stored.value().mimeType;
        headerAsset.byteLength = stored.value().byteLength;
        return headerImageAssetToJson(headerAsset);
    };
    // Builds a header block whose image field points to the given asset. The field id is what the
    // draft links are later looked up by.
    const auto imageBlock = [](HeaderContentBlockPosition position, const char* label, const char* fieldId,
                               Json assetJson) {
        HeaderContentBlock block;
        block.id = QString::fromLatin1(fieldId) + "-block";
        block.position = position;
        block.label = QString::fromUtf8(label);
        block.field.id = QString::fromLatin1(fieldId);
        block.field.type = HeaderContentFieldType::image;
        block.field.options = Json{{"asset", std::move(assetJson)}};
        return block;
    };
    FormTemplate withHeader = templateOf("t1", {});
    withHeader.headerEnabled = true;
    withHeader.customHeaderEnabled = true;
    withHeader.customHeaderSettings.contentCount = 3;
    withHeader.customHeaderSettings.blocks = {
        imageBlock(HeaderContentBlockPosition::left, "Class  Logo", "logo", asset("PNG", "image/png")),
        imageBlock(HeaderContentBlockPosition::right, "  ", "crest", asset("JPG", "image/jpeg")),
    };
    withHeader.customHeaderSettings = sanitizeCustomHeaderSettings(withHeader.customHeaderSettings);
    start(withHeader);
    // The two spaces in "Class  Logo" become one hyphen, and the ending follows the picture's
    // type.
    EXPECT_EQ(draftLinkNames("logo"), QStringList{"Class-Logo.png"});
    // A label of nothing but spaces gives no name, so the block's position is used instead: right
    // becomes right-header-image, with jpg for image/jpeg.
    EXPECT_EQ(draftLinkNames("crest"), QStringList{"right-header-image.jpg"});
    EXPECT_EQ(common(state(), "logo").size(), 1u);
}

// A draft that could not be read may still hold the teacher's work, so writing over it is blocked.
// The test tries the autosave timer, an explicit flush and a change of template, and none of them
// may save.
TEST_F(InlineFillControllerTest, AStoredDraftThatCannotBeReadIsShownAndNeverOverwritten) {
    drafts->failReads = true;
    start(kNotes);
    EXPECT_EQ(state().statusMessage, kDraftLoadFailedStatus);
    EXPECT_TRUE(state().isError);

    fill().updateCommonValue("note", "new");
    timers.advanceMilliseconds(1500);
    EXPECT_FALSE(fill().flushAutosave());
    fill().setTemplate(templateOf("t2", {}));
    EXPECT_EQ(drafts->saves, 0);

    // Once the teacher discards it, the fill's drafts are written again.
    start(kNotes);
    // The test does not turn failReads off, so it is the clearing and not a successful read that
    // allows saving again.
    ASSERT_TRUE(fill().clearDraft());
    ASSERT_TRUE(settleAttachments());
    fill().updateCommonValue("note", "new");
    EXPECT_TRUE(fill().flushAutosave());
    EXPECT_EQ(drafts->saves, 1);
}

TEST_F(InlineFillControllerTest, ClearingTheDraftStartsTheSameFormAfreshWithItsDefaultPictures) {
    const FormTemplate withPhoto = templateOf(
        "t1", {fieldOf("note", FormFieldType::textInput),
               imageFieldWithDefaults({defaultPicture(pictureBytes("PNG", Qt::red), "default.png")}, 1)});
    start(withPhoto);
    fill().updateCommonValue("note", "gone");
    // Writes the draft first, so that clearing has a stored one to delete.
    ASSERT_TRUE(fill().flushAutosave());

    ASSERT_TRUE(fill().clearDraft());
    EXPECT_FALSE(storedDraft("t1"));
    EXPECT_TRUE(common(state(), "note").is_null());
    EXPECT_FALSE(state().hasChanges);
    // The fields reset within clearDraft, but the default pictures are copied afterwards, so the
    // links are checked only once that work has ended.
    ASSERT_TRUE(settleAttachments());
    EXPECT_EQ(draftLinkNames("photo"), QStringList{"default.png"});
}

// Which of the two deletions fails, and the status the teacher should then see.
struct ClearFailureCase {
    const char* name;
    bool failLinks;
    bool failDraft;
    QString status;
};
void PrintTo(const ClearFailureCase& row, std::ostream* out) { *out << row.name; }

class InlineFillClearFailureTest : public InlineFillControllerTest,
                                   public testing::WithParamInterface<ClearFailureCase> {};

// Clearing removes both attachment links and the draft. When either step fails the typed note and
// the stored draft must both remain, so a failure on the links must not be followed by deleting
// the draft.
TEST_P(InlineFillClearFailureTest, ADraftThatCannotBeClearedLeavesTheFillAsItWas) {
    const ClearFailureCase& c = GetParam();
    start(kNotes);
    fill().updateCommonValue("note", "kept");
    ASSERT_TRUE(fill().flushAutosave());
    links->failBulkDeletes = c.failLinks;
    drafts->failDeletes = c.failDraft;
    EXPECT_FALSE(fill().clearDraft());
    EXPECT_EQ(state().statusMessage, c.status);
    EXPECT_TRUE(state().isError);
    EXPECT_EQ(common(state(), "note"), "kept");
    EXPECT_TRUE(storedDraft("t1"));
}

// Each row breaks one step and leaves the other working, so the status shows which of them failed.
INSTANTIATE_TEST_SUITE_P(
    Failures, InlineFillClearFailureTest,
    testing::Values(ClearFailureCase{"Attachments", true, false, kDraftAttachmentsClearFailedStatus},
                    ClearFailureCase{"Draft", false, true, kDraftClearFailedStatus}),
    [](const testing::TestParamInfo<ClearFailureCase>& row) { return std::string(row.param.name); });

// The save covers the note as it was when writing began. The edit made during it must not be
// marked as saved when the write ends, so hasChanges stays true and a second delay writes "ab".
TEST_F(InlineFillControllerTest, AnEditMadeWhileTheDraftIsWrittenStaysPendingAndIsWrittenNext) {
    start(kNotes);
    fill().updateCommonValue("note", "a");
    drafts->duringSave = [this] { fill().updateCommonValue("note", "ab"); };
    timers.advanceMilliseconds(1500);
    EXPECT_EQ(drafts->saves, 1);
    EXPECT_TRUE(state().hasChanges);
    timers.advanceMilliseconds(1500);
    EXPECT_EQ(drafts->saves, 2);
    EXPECT_FALSE(state().hasChanges);
    EXPECT_EQ(jsonMember(storedDraft("t1")->commonValues, "note"), "ab");
}

// A flush cannot run inside a running save, so it returns false but is remembered. The second save
// follows within the same timer step, without another delay.
TEST_F(InlineFillControllerTest, AFlushAskedForWhileTheDraftIsWrittenRunsOnceRightAfter) {
    start(kNotes);
    fill().updateCommonValue("note", "a");
    drafts->duringSave = [this] {
        fill().updateCommonValue("note", "ab");
        EXPECT_FALSE(fill().flushAutosave());
    };
    timers.advanceMilliseconds(1500);
    EXPECT_EQ(drafts->saves, 2);
    EXPECT_FALSE(state().hasChanges);
    EXPECT_EQ(jsonMember(storedDraft("t1")->commonValues, "note"), "ab");
    // The edit made during the save must not leave a timer behind, as the remembered flush has
    // already written it.
    timers.advanceMilliseconds(1500);
    EXPECT_EQ(drafts->saves, 2);
}

// No time is advanced, so the autosave never fires; the note can only survive if closing writes it
// while the store is still open. Starting the form again then reads it back.
TEST_F(InlineFillControllerTest, ClosingTheProgramWritesPendingEditsBeforeTheStoreCloses) {
    start(kNotes);
    fill().updateCommonValue("note", "last words");
    reopen();
    start(kNotes);
    EXPECT_EQ(common(state(), "note"), "last words");
}

// Sets one value of every kind a draft carries, namely class, common value, student value and
// student note, and compares them after a restart.
TEST_F(InlineFillControllerTest, AnAutosavedDraftComesBackWholeAfterTheProgramStartsAgain) {
    const FormTemplate withClass =
        templateOf("t1", {fieldOf("cs", FormFieldType::classSelector,
                                  R"({"version":3,"fieldType":"text","allowStudentNote":true})"),
                          fieldOf("note", FormFieldType::textInput)});
    start(withClass);
    fill().selectClass("c1");
    fill().updateCommonValue("note", Json("Trip"));
    fill().updateStudentValue("s1", "field", Json("Present"));
    fill().updateStudentNote("s1", "Came late");
    timers.advanceMilliseconds(1500);
    ASSERT_EQ(state().statusMessage, kDraftSavedStatus);
    // A copy is needed because reopening replaces the controller whose state it came from.
    const InlineFillState saved = state();

    reopen();
    start(withClass);
    EXPECT_EQ(state().selectedClassId, saved.selectedClassId);
    EXPECT_TRUE(jsonContentEquals(state().commonValues, saved.commonValues));
    EXPECT_TRUE(jsonContentEquals(state().studentValues, saved.studentValues));
    EXPECT_EQ(state().studentNotes, saved.studentNotes);
    // The test does not set the input states directly; they follow from the student edits and must
    // come back equal as well.
    EXPECT_EQ(state().studentInputStates, saved.studentInputStates);
    EXPECT_FALSE(state().hasChanges);
}

// Hiding fields changes the view and not the answers, so no change is flagged and no autosave
// timer starts.
TEST_F(InlineFillControllerTest, HidingOptionalFieldsIsNoChangeOfTheFill) {
    start(kNotes);
    fill().toggleHideNotRequired();
    EXPECT_TRUE(state().hideNotRequired);
    EXPECT_FALSE(state().hasChanges);
    EXPECT_EQ(timers.pendingCount(), 0);
}

// A payload with records is stored as the value of its field and counts as an edit. The log line
// names the field, the number of records and their source ids.
TEST_F(InlineFillControllerTest, CompiledRecordsAreStoredWhileTheyHoldSomethingAndLoggedByTheirIds) {
    start(templateOf("t1",
                     {fieldOf("cs", FormFieldType::classSelector, R"({"version":3,"fieldType":"text"})")}));
    const test::LogCapture logs;
    ClassSelectorRecordsCompilerPayload payload;
    payload.records.append(ClassSelectorCompiledRecordSnapshot{.sourceRecordId = "r1"});
    fill().updateRecordsCompilerPayload("cs", payload);
    EXPECT_EQ(common(state(), "cs"), payload.toMap());
    EXPECT_TRUE(state().hasChanges);
    EXPECT_TRUE(logs.contains("Updated Records Compiler payload for field cs with 1 records (r1)"));

    fill().updateRecordsCompilerPayload("cs", {});
    // An empty payload removes the key itself. Asking with contains matters here, since common
    // would read null for a key that holds null too.
    EXPECT_FALSE(state().commonValues.contains("cs"));
}

}  // namespace
}  // namespace inline_fill_controller_test
}  // namespace sk
