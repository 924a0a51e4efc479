/*
 * Drives the edit of a saved record from opening to leaving and compares the edit's state with
 * what the record service and the attachment store hold. Attachments are edited in a draft entry:
 * preparing copies the record's links there, a save writes the values first and then moves the
 * draft's links to the record, and destroying the edit deletes the draft unless a move is still
 * owed. Tests of saving therefore begin with storedRecord, while those on values alone edit a
 * record that was never stored.
 */
#include "features/records/edit/saved_record_edit_controller.h"

#include "application/records/saved_record_reuse_samples.h"
#include "application/records/saved_record_service_fixture.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/notifications/app_notification_service.h"
#include "support/manual_timer_source.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace saved_record_edit_controller_test {
namespace {

using test::fieldSnapshot;
using test::studentSnapshot;

// The entry the edit derives from its record's id. Tests read it to see the draft apart from the
// record's own links, which are stored under record-1.
const QString kDraft = QStringLiteral("draft:record-edit:record-1");

// A record of an attendance class selector with notes, a topic and a photo, for two students.
SavedRecord attendanceRecord(const char* selectorOptions = test::kAttendanceSelector) {
    // The order counts: a test below reaches the topic as fields[1].
    SavedRecord record = test::savedRecordOf({fieldSnapshot("att", "classSelector", "Attendance", selectorOptions),
                                              fieldSnapshot("topic", "textInput", "Topic"),
                                              fieldSnapshot("photo", "image", "Photo")},
                                             {studentSnapshot("s1", "Aina"), studentSnapshot("s2", "Badrul")});
    record.commonValues = Json::parse(R"({"topic":"Fractions"})");
    record.notesByStudentId = {{"s1", "Late bus"}, {"s2", "   "}};
    return record;
}

class SavedRecordEditControllerTest : public test::SavedRecordServiceFixture {
protected:
    // The record stored, with one photo of its own.
    SavedRecord storedRecord(SavedRecord record = attendanceRecord()) {
        // The stored copy is returned, since the edit opens from that. After a failed store the
        // argument is returned, so value() is not called on a failure.
        const auto stored = service->upsertSavedRecord(record);
        EXPECT_TRUE(stored.isSuccess());
        EXPECT_TRUE(attachments->addAttachment({record.id, "photo", "kept photo", "image/png"}).isSuccess());
        return stored.isSuccess() ? stored.value() : record;
    }

    std::unique_ptr<SavedRecordEditController> editOf(SavedRecord record) {
        // The edit gets a record of its own, so a test can go on changing its copy for a second
        // edit.
        return std::make_unique<SavedRecordEditController>(
            std::move(record), SavedRecordEditServices{*service, *attachments, tracker, notificationService, clock, {},
                                                       [this](const QString& route) { routes << route; }});
    }

    // The bytes of each live link of the entry, in order.
    QStringList attachmentsOf(const QString& entry) {
        QStringList found;
        const auto links = attachments->getAttachmentsForRecord(entry);
        EXPECT_TRUE(links.isSuccess());
        if (links.isFailure()) return found;
        for (const AttachmentWithBlob& link : links.value())
            found << QString::fromUtf8(attachments->readBlobBytes(link.link.sha256).value());
        return found;
    }

    // The photo of the draft replaced by a new one, as the image input does.
    void replaceDraftPhoto() {
        // Deleted first, so the draft ends with one photo and not two. An ASSERT that fails here
        // leaves only this helper, and the test goes on after it.
        ASSERT_TRUE(attachments->deleteRecordAttachments(kDraft).isSuccess());
        ASSERT_TRUE(attachments->addAttachment({kDraft, "photo", "new photo", "image/png"}).isSuccess());
    }

    QString shownText() const {
        const auto& active = host.state().active;
        return active ? active->request.message : QString();
    }
    std::optional<AppNotificationType> shownType() const {
        const auto& active = host.state().active;
        return active ? std::optional(active->request.type) : std::nullopt;
    }

    // These three depend on their order: the host takes the timers and the service takes the host,
    // so each must be built before its user.
    test::ManualTimerSource timers{clock};
    AppNotificationHostController host{timers};
    AppNotificationService notificationService{host};
    AttachmentProcessingTracker tracker{clock};
    QStringList routes;
};

TEST_F(SavedRecordEditControllerTest, TheLockedFormAndClassComeFromTheRecordsCopies) {
    SavedRecord record = attendanceRecord();
    // Without a template reference and version the edit makes an id from the record's own and
    // takes version 1.
    record.templateRefId.reset();
    record.templateSnapshot.version.reset();
    record.classSnapshot = ClassSnapshot{QStringLiteral("  5 Amanah ")};
    const auto edit = editOf(record);
    const InlineFillState& fill = edit->state().fill;
    EXPECT_EQ(fill.formTemplate.id, "saved-record-template:record-1");
    EXPECT_EQ(fill.formTemplate.version, 1);
    EXPECT_EQ(fill.formTemplate.fields.size(), 3);
    EXPECT_EQ(edit->lockedClassName(), QString("5 Amanah"));
    EXPECT_EQ(fill.selectedClassId, QString("saved-record-class:record-1"));
    EXPECT_EQ(edit->draftRecordId(), kDraft);
    ASSERT_EQ(edit->students().size(), 2);
    EXPECT_EQ(edit->students()[1].classGroupId, "saved-record-class:record-1");
    EXPECT_TRUE(edit->students()[1].isActive);
    EXPECT_EQ(fill.expandedNoteRows, QSet<QString>{"s1"}) << "a blank note keeps its row closed";

    // A name of spaces is no class at all, so the class id goes as well. The given reference and
    // version are now used unchanged.
    record.classSnapshot = ClassSnapshot{QStringLiteral("  ")};
    record.templateRefId = QStringLiteral("t7");
    record.templateSnapshot.version = 4;
    const auto blank = editOf(record);
    EXPECT_EQ(blank->state().fill.formTemplate.id, "t7");
    EXPECT_EQ(blank->state().fill.formTemplate.version, 4);
    EXPECT_FALSE(blank->lockedClassName().has_value());
    EXPECT_FALSE(blank->state().fill.selectedClassId.has_value());
}

TEST_F(SavedRecordEditControllerTest, SaveRecordWaitsForAChangeAndOpeningANoteRowIsNone) {
    auto edit = editOf(storedRecord());
    EXPECT_FALSE(edit->state().attachmentsReady);
    // A change alone is not enough: canSave also needs the attachments to be ready.
    edit->markChanged();
    EXPECT_FALSE(edit->canSave()) << "the attachment draft is not prepared yet";

    // The assignment destroys the first edit before the new one prepares its draft; both use the
    // same draft entry.
    edit = editOf(storedRecord());
    edit->prepareAttachmentDraft();
    EXPECT_FALSE(edit->canSave());
    edit->setStudentNoteRowExpanded("s2", true);
    EXPECT_FALSE(edit->canSave()) << "opening a note row";
    QSignalSpy changes(edit.get(), &SavedRecordEditController::changed);
    edit->bulkUpdateStudentValues({}, "field", Json("present"));
    EXPECT_EQ(changes.count(), 0) << "a bulk change of no students";
    EXPECT_FALSE(edit->canSave());
    edit->updateCommonValue("topic", Json("Decimals"));
    EXPECT_TRUE(edit->canSave());
    EXPECT_TRUE(edit->mayLeaveAtOnce() == false);

    // The scope names the draft, so the work counts against this edit.
    const QString work = tracker.begin("image", AttachmentProcessingScope::recordFill(kDraft));
    EXPECT_FALSE(edit->canSave()) << "an image still processing";
    EXPECT_FALSE(edit->save());
    EXPECT_EQ(shownText(), "Please wait until image and file processing finishes.");
    EXPECT_EQ(service->getSavedRecord("record-1").value().commonValues["topic"], "Fractions") << "nothing saved";
    tracker.end(work);
    EXPECT_TRUE(edit->canSave());
}

TEST_F(SavedRecordEditControllerTest, AStudentChangeMarksTheClassSelectorTouchedForEachStudent) {
    const auto edit = editOf(attendanceRecord());
    // The value is kept under "field", while the touch is recorded under att, the id of the
    // selector itself.
    edit->bulkUpdateStudentValues({"s1", "s2"}, "field", Json("absent"));
    for (const char* student : {"s1", "s2"}) {
        const FieldInputStates* states = edit->state().fill.studentInputStates.find(student);
        ASSERT_NE(states, nullptr) << student;
        ASSERT_NE(states->find("att"), nullptr) << student;
        EXPECT_TRUE(states->find("att")->touched);
        // Exact, because the edit and the test read the same clock; the time is kept in UTC.
        EXPECT_EQ(states->find("att")->lastChangedAt, clock.now().toUtc());
        EXPECT_EQ(edit->studentValue(student, "field"), "absent");
    }
    EXPECT_TRUE(edit->state().hasChanges);
    EXPECT_TRUE(edit->valuesToSave().inputStatesByStudentId.find("s1"));
}

TEST_F(SavedRecordEditControllerTest, ARefusedSaveShowsTheMessagesAndALaterChangeClearsOnlyItsOwn) {
    SavedRecord record = attendanceRecord();
    // Topic and room are both made required and the common values emptied, so two messages are
    // due.
    record.templateSnapshot.fields[1].options = Json::parse(R"({"fieldRequired":true})");
    record.templateSnapshot.fields.append(fieldSnapshot("room", "textInput", "Room", R"({"fieldRequired":true})"));
    record.commonValues = Json::object();
    auto edit = editOf(storedRecord(record));
    edit->prepareAttachmentDraft();
    edit->markChanged();
    EXPECT_FALSE(edit->save());
    EXPECT_EQ(shownText(), "Finish the required fields and fix any validation errors before continuing.");
    EXPECT_EQ(shownType(), AppNotificationType::warning);
    EXPECT_EQ(edit->state().fill.validationErrors,
              (QMap<QString, QString>{{"topic", "This field is required"}, {"room", "This field is required"}}));
    edit->updateCommonValue("topic", Json("Decimals"));
    EXPECT_EQ(edit->state().fill.validationErrors, (QMap<QString, QString>{{"room", "This field is required"}}));
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_TRUE(service->getSavedRecord(record.id).value().commonValues.empty()) << "nothing written";
}

TEST_F(SavedRecordEditControllerTest, NotesAreSavedTrimmedABlankOneRemovesItAndForbiddenNotesSaveNone) {
    const auto edit = editOf(attendanceRecord());
    edit->updateStudentNote("s1", "  Came back after lunch  ");
    edit->updateStudentNote("s2", "Badrul's note");
    // The blank text takes out the note typed just before, already in the state and not only at
    // the save.
    edit->updateStudentNote("s2", "   ");
    EXPECT_EQ(edit->state().fill.studentNotes.value("s1"), "  Came back after lunch  ") << "kept as typed";
    EXPECT_FALSE(edit->state().fill.studentNotes.contains("s2"));
    EXPECT_EQ(edit->valuesToSave().notesByStudentId, (QMap<QString, QString>{{"s1", "Came back after lunch"}}));

    // The record comes with "Late bus" for s1 and the edit puts "Late" there; with
    // allowStudentNote false neither is saved.
    const auto forbidden =
        editOf(attendanceRecord(R"({"version":3,"fieldType":"attendance","label":"Attendance","allowStudentNote":false})"));
    forbidden->updateStudentNote("s1", "Late");
    EXPECT_TRUE(forbidden->valuesToSave().notesByStudentId.isEmpty());
}

TEST_F(SavedRecordEditControllerTest, AnUntouchedPerStudentCheckboxOrToggleIsSavedAsFalse) {
    SavedRecord record = attendanceRecord(
        R"({"slotA":{"type":"checkbox","label":"Done"},"slotB":{"type":"toggle","label":"Helped"}})");
    // s1 has slotA but no slotB, and s2 has no values at all. The missing slots are filled with
    // false, and the stored true stays.
    record.valuesByStudentId = Json::parse(R"({"s1":{"slotA":true}})");
    const auto edit = editOf(record);
    const SavedRecordValues values = edit->valuesToSave();
    EXPECT_EQ(values.valuesByStudentId["s1"], Json::parse(R"({"slotA":true,"slotB":false})"));
    EXPECT_EQ(values.valuesByStudentId["s2"], Json::parse(R"({"slotA":false,"slotB":false})")) << "never touched";
    EXPECT_EQ(values.commonValues["topic"], "Fractions");
}

TEST_F(SavedRecordEditControllerTest, ASaveWritesTheValuesMovesTheEditedPhotoAndGoesToTheRecord) {
    auto edit = editOf(storedRecord());
    edit->prepareAttachmentDraft();
    EXPECT_TRUE(edit->state().attachmentsPrepared);
    // From here on the attachment inputs work on the draft, which starts with the record's photo.
    EXPECT_EQ(edit->attachmentRecordId(), kDraft);
    EXPECT_EQ(attachmentsOf(kDraft), QStringList{"kept photo"});
    replaceDraftPhoto();
    edit->markChanged();
    edit->updateCommonValue("topic", Json("Decimals"));
    EXPECT_EQ(attachmentsOf("record-1"), QStringList{"kept photo"}) << "nothing changes before the save";

    // Values go first, then attachments: the draft's photo takes the place of the kept one, and
    // the draft ends empty.
    EXPECT_TRUE(edit->save());
    EXPECT_EQ(service->getSavedRecord("record-1").value().commonValues["topic"], "Decimals");
    EXPECT_EQ(attachmentsOf("record-1"), QStringList{"new photo"});
    EXPECT_TRUE(attachmentsOf(kDraft).isEmpty());
    EXPECT_EQ(shownText(), "Record updated successfully");
    EXPECT_EQ(routes, QStringList{"/records/record-1"});
    EXPECT_TRUE(edit->mayLeaveAtOnce());
    // Leaving can delete a draft, so this shows that the moved photo no longer depends on it.
    edit.reset();
    EXPECT_EQ(attachmentsOf("record-1"), QStringList{"new photo"}) << "leaving after the save keeps them";
}

TEST_F(SavedRecordEditControllerTest, ADraftThatCouldNotBePreparedLeavesTheRecordsLinksAsTheyWere) {
    const SavedRecord record = storedRecord();
    // Refused only now, since storing the record above writes a link too.
    refuseEveryWriteTo("attachmentlinks");
    auto edit = editOf(record);
    edit->prepareAttachmentDraft();
    // Only the preparation meets the refusal. The save below could write links again, yet it
    // leaves them alone.
    acceptWrites();
    EXPECT_EQ(shownText(), "Could not load this record's attachments for editing.");
    EXPECT_TRUE(edit->state().attachmentsReady) << "the form opens all the same";
    EXPECT_FALSE(edit->state().attachmentsPrepared);
    EXPECT_EQ(edit->attachmentRecordId(), "record-1") << "the inputs show the record's own, read only";
    EXPECT_TRUE(attachmentsOf(kDraft).isEmpty());

    edit->updateCommonValue("topic", Json("Decimals"));
    // There is no prepared draft to move. Moving the empty one would replace the kept photo with
    // nothing.
    EXPECT_TRUE(edit->save());
    EXPECT_EQ(service->getSavedRecord("record-1").value().commonValues["topic"], "Decimals");
    EXPECT_EQ(attachmentsOf("record-1"), QStringList{"kept photo"});
    edit.reset();
    EXPECT_EQ(attachmentsOf("record-1"), QStringList{"kept photo"});
}

TEST_F(SavedRecordEditControllerTest, AMoveThatFailedAfterTheValuesIsOwedAndLeavingNeverDeletesItsDraft) {
    // Leaving once the store writes again moves the photo; leaving while it still refuses keeps it
    // in the draft.
    for (const bool writableWhenLeaving : {true, false}) {
        SCOPED_TRACE(writableWhenLeaving);
        auto edit = editOf(storedRecord());
        edit->prepareAttachmentDraft();
        replaceDraftPhoto();
        edit->markChanged();
        // Refused only after the draft holds the new photo, so the values are written and just the
        // move fails.
        refuseEveryWriteTo("attachmentlinks");
        // What the page shows is what the last change said.
        std::optional<bool> saveShown;
        // Each signal overwrites the answer, so the last one stays.
        const QMetaObject::Connection shown =
            QObject::connect(edit.get(), &SavedRecordEditController::changed, [&] { saveShown = edit->canSave(); });
        EXPECT_FALSE(edit->save());
        // The listener calls canSave on the edit, so it is cut off before the edit is destroyed.
        QObject::disconnect(shown);
        EXPECT_EQ(shownText(), "Record updated, but attachments could not be finalized.");
        EXPECT_TRUE(edit->state().hasChanges) << "Save Record stays on for another try";
        EXPECT_EQ(saveShown, std::optional(true)) << "the saving's end is told, so Save Record is offered again";
        EXPECT_TRUE(edit->state().attachmentMovePending);
        EXPECT_TRUE(routes.isEmpty());

        if (writableWhenLeaving) acceptWrites();
        // Destroying the edit tries the owed move once more. If that fails too, the draft is kept,
        // as it holds the only link to the new photo.
        edit.reset();
        // Needed when the store still refuses: the clean-up below and the next storedRecord change
        // links.
        acceptWrites();
        EXPECT_EQ(attachmentsOf("record-1"), QStringList{writableWhenLeaving ? "new photo" : "kept photo"});
        EXPECT_EQ(attachmentsOf(kDraft), writableWhenLeaving ? QStringList() : QStringList{"new photo"});
        // Both rounds use the same entries, so a photo left in them would show up in the lists of
        // the next round.
        for (const QString& entry : {kDraft, QStringLiteral("record-1")})
            ASSERT_TRUE(attachments->deleteRecordAttachments(entry).isSuccess());
    }
}

TEST_F(SavedRecordEditControllerTest, LeavingWithoutASaveDeletesTheDraftAndKeepsTheRecord) {
    auto edit = editOf(storedRecord());
    edit->prepareAttachmentDraft();
    replaceDraftPhoto();
    edit->markChanged();
    // No save was tried, so no move is owed and the destructor deletes the draft.
    edit.reset();
    EXPECT_TRUE(attachmentsOf(kDraft).isEmpty());
    EXPECT_EQ(attachmentsOf("record-1"), QStringList{"kept photo"});
}

TEST_F(SavedRecordEditControllerTest, ASaveOfARecordDeletedMeanwhileSaysErrorSavingRecord) {
    auto edit = editOf(storedRecord());
    edit->prepareAttachmentDraft();
    edit->updateCommonValue("topic", Json("Decimals"));
    ASSERT_TRUE(service->deleteSavedRecord("record-1").isSuccess());
    EXPECT_FALSE(edit->save());
    EXPECT_EQ(shownText(), "Error saving record");
    // An error, where missing values that can still be filled in give a warning.
    EXPECT_EQ(shownType(), AppNotificationType::error);
    EXPECT_TRUE(edit->canSave()) << "the edit stays as it was, still unsaved";
}

}  // namespace
}  // namespace saved_record_edit_controller_test
}  // namespace sk
