/*
 * Drives the edit page of a saved record with keys, clicks and controller calls, then reads the
 * outcome back from the services, the shown notification and the recorded routes. A test stores
 * its record first and openEdit builds the page over it, so the form starts from what the service
 * holds. After an input, settle lets the page and its streams catch up before the checks. Photos
 * under edit sit under a draft record id until a save moves them to the record.
 */
#include "features/records/edit/saved_record_edit_screen.h"

#include "application/attachments/attachment_service.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/class_selector/focused_keys.h"
#include "features/fill/fields_list/fields_list_block.h"
#include "domain/entities/footer_slots.h"
#include "features/records/edit/saved_record_edit_content.h"
#include "ui/header_footer/custom_footer_section.h"
#include "features/records/saved_record_detail_screen_fixture.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/lists/empty_state.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace saved_record_edit_screen_test {
namespace {

// A record's edit page over the real services and streams of a fresh data layer, with the test's
// desktop, notifications and animations.
class SavedRecordEditScreenTest : public test::SavedRecordDetailScreenFixture {
protected:
    // The page goes first, and the events it leaves behind run while the base fixture's container,
    // clock and animation still exist. As a plain member it would go after this body, with no turn
    // of the event loop to follow.
    ~SavedRecordEditScreenTest() override {
        editScreen.reset();
        QCoreApplication::processEvents();
    }

    SavedRecordEditScreen& openEdit(const QString& recordId, QSize size = {900, 760}) {
        // The old page has to go before the new one is built. The assignment below would build the
        // new one first, and both would share the same services for a while.
        editScreen.reset();
        SavedRecordEditServices edit{records(),
                                     container->read(attachmentServiceProvider),
                                     container->read(attachmentProcessingTrackerProvider),
                                     env.notifications,
                                     clock,
                                     {},
                                     [this](const QString& route) { routes << route; }};
        SavedRecordFormBodySeams form{env.environment, container->read(customHeaderAssetServiceProvider),
                                      [this] { return std::make_unique<ClassSelectorSources>(*container); },
                                      container->read(classSelectorRecordsCompilerServiceProvider),
                                      animation.seams()};
        editScreen = std::make_unique<SavedRecordEditScreen>(
            std::make_unique<SavedRecordDetailSources>(*container, recordId),
            SavedRecordEditScreenSeams{edit, form, env.desktop});
        editScreen->resize(size);
        editScreen->show();
        // Keyboard focus and window shortcuts belong to the active window, so without this the key
        // presses of the tests could miss their widget.
        QApplication::setActiveWindow(editScreen.get());
        settle();
        return *editScreen;
    }

    // The line edit of the form that shows `text`, or null.
    QLineEdit* editShowing(const QString& text) {
        // Hidden edits are passed over and the first match wins, so a test should look for a text
        // that one visible input holds. A match also shows that the form took over the stored
        // value.
        for (QLineEdit* edit : editScreen->findChildren<QLineEdit*>())
            if (edit->isVisible() && edit->text() == text) return edit;
        return nullptr;
    }

    std::unique_ptr<SavedRecordEditScreen> editScreen;
};

TEST_F(SavedRecordEditScreenTest, ATeacherCorrectsAValueAndSavesItByTheSaveShortcut) {
    keepReadingLog(true);
    SavedRecordEditScreen& page = openEdit("r1");
    ASSERT_NE(page.content(), nullptr);
    QPushButton* save = page.content()->saveButton();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), "Save Record");
    EXPECT_FALSE(save->isEnabled()) << "nothing changed yet";

    QLineEdit* topic = editShowing("Folk tales");
    ASSERT_NE(topic, nullptr);
    topic->setFocus();
    // Selecting everything first makes the typed text replace the old value instead of being mixed
    // into it.
    topic->selectAll();
    QTest::keyClicks(topic, "Fables");
    settle();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(topic->text(), "Fables") << "the input keeps what is typed";

    // The shortcut goes to the input and not to the button, so it has to work while the field
    // still has the focus, without leaving it first.
    QTest::keySequence(topic, QKeySequence::Save);
    settle();
    EXPECT_EQ(records().getSavedRecord("r1").value().commonValues["topic"], "Fables");
    EXPECT_EQ(shownNotification(), "Record updated successfully");
    EXPECT_EQ(routes, QStringList{"/records/r1"});
}

TEST_F(SavedRecordEditScreenTest, AFieldsListAnswerCorrectedByKeysIsSavedIntoTheRecord) {
    SavedRecord record = keepReadingLog();
    record.templateSnapshot.fields.append(
        {.id = "fl",
         .label = "Skills",
         .type = "fieldsList",
         .options = Json::parse(R"({"version":1,"fieldType":"numeric",)"
                                R"("items":[{"id":"i1","label":"Reading"},{"id":"i2","label":"Writing"}]})")});
    // Answers are keyed by item id, not by row: i1 holds 3 and i2 holds 4. The save must turn only
    // the second into 9.
    record.commonValues["fl"] = Json{{"version", 1}, {"valuesByItemId", {{"i1", 3}, {"i2", 4}}}};
    ASSERT_TRUE(records().upsertSavedRecord(record).isSuccess());
    SavedRecordEditScreen& page = openEdit("r1");
    auto* list = page.findChild<FieldsListBlock*>();
    ASSERT_NE(list, nullptr) << "the record's fields list is the block itself, not a stand-in";
    list->table()->setFocus(Qt::TabFocusReason);
    // Row 1 is the second item, i2 "Writing". From its name cell Tab moves on to the answer, 9
    // replaces the 4 and Return commits it. The key helpers name no widget, so the table needs the
    // focus beforehand.
    list->table()->setCurrentIndex(list->tableModel().index(1, ClassSelectorStudentTableModel::nameColumn));
    test::FocusedKeys::press(Qt::Key_Tab);
    test::FocusedKeys::type("9");
    test::FocusedKeys::press(Qt::Key_Return);
    settle();
    ASSERT_TRUE(page.content()->saveButton()->isEnabled());

    QTest::keySequence(page.content()->saveButton(), QKeySequence::Save);
    settle();
    const Json saved = records().getSavedRecord("r1").value().commonValues["fl"];
    // Json(9) is a number, so an answer saved as the text "9" would fail here.
    EXPECT_EQ(saved.at("valuesByItemId").at("i2"), Json(9));
    EXPECT_EQ(saved.at("valuesByItemId").at("i1"), Json(3)) << "the other row keeps its answer";
}

TEST_F(SavedRecordEditScreenTest, TheCustomFootersTextIsCorrectedAndSavedLikeTheOtherValues) {
    SavedRecord record = keepReadingLog();
    TemplateSnapshot& form = record.templateSnapshot;
    form.footerEnabled = true;
    form.customFooterEnabled = true;
    form.customFooterSettings.contentCount = 1;
    form.customFooterSettings.blocks = {withFooterSlot(
        defaultFooterContentBlock(0), 0, defaultFooterContentField(0, 0, FooterContentFieldType::textInput))};
    form.customFooterSettings = sanitizeCustomFooterSettings(form.customFooterSettings);
    // The answer's key must be the id of the slot made above, so it is derived from the same
    // indexes, block 0 and slot 0. Under another key the stored text would not reach the input,
    // and editShowing would find nothing.
    const std::string slot = defaultFooterFieldId(0, 0).toStdString();
    record.commonValues[slot] = "Cikgu Aminah";
    ASSERT_TRUE(records().upsertSavedRecord(record).isSuccess());
    SavedRecordEditScreen& page = openEdit("r1");
    auto* footer = page.findChild<CustomFooterSection*>();
    ASSERT_NE(footer, nullptr);
    QLineEdit* signedBy = editShowing("Cikgu Aminah");
    ASSERT_NE(signedBy, nullptr);
    // The text alone could also come from an input of the form body; the ancestor check ties it to
    // the footer.
    EXPECT_TRUE(footer->isAncestorOf(signedBy));
    signedBy->setFocus();
    signedBy->selectAll();
    QTest::keyClicks(signedBy, "Cikgu Siti");
    settle();
    EXPECT_EQ(signedBy->text(), "Cikgu Siti") << "the slot keeps what is typed";

    QTest::keySequence(signedBy, QKeySequence::Save);
    settle();
    EXPECT_EQ(records().getSavedRecord("r1").value().commonValues[slot], "Cikgu Siti");
}

TEST_F(SavedRecordEditScreenTest, ASaveWhoseScreenClosesAsItEndsStillMovesTheEditedPhoto) {
    keepReadingLog(true);
    AttachmentService& attachments = container->read(attachmentServiceProvider);
    ASSERT_TRUE(attachments.addAttachment({"r1", "photo", "kept photo", "image/png"}).isSuccess());
    SavedRecordEditScreen& page = openEdit("r1");
    // The draft has to be ready before the test swaps its photo, or the page could still be
    // filling it afterwards.
    ASSERT_TRUE(page.controller()->state().attachmentsPrepared);
    const QString draft = page.controller()->draftRecordId();
    ASSERT_TRUE(attachments.deleteRecordAttachments(draft).isSuccess());
    ASSERT_TRUE(attachments.addAttachment({draft, "photo", "new photo", "image/png"}).isSuccess());
    // The photo was swapped through the service, past the controller, so the controller has to be
    // told that there is something to save.
    page.controller()->markChanged();

    // The page goes as the save ends, before the event loop turns again.
    QTest::keySequence(page.content()->saveButton(), QKeySequence::Save);
    // Leaving out settle between the shortcut and this reset is the point: a move put off to a
    // later event would find the page gone, and the record would keep its old photo.
    editScreen.reset();
    const auto links = attachments.getAttachmentsForRecord("r1");
    ASSERT_TRUE(links.isSuccess());
    // Exactly one link: the new photo replaces the kept one instead of joining it. front() below
    // needs it too.
    ASSERT_EQ(links.value().size(), 1u);
    EXPECT_EQ(attachments.readBlobBytes(links.value().front().link.sha256).value(), "new photo");
    EXPECT_TRUE(attachments.getAttachmentsForRecord(draft).value().empty());
}

TEST_F(SavedRecordEditScreenTest, ARefusedSaveShowsTheFieldMessageAndLeavesTheRecordAsItWas) {
    keepReadingLog(true);
    SavedRecordEditScreen& page = openEdit("r1");
    QLineEdit* topic = editShowing("Folk tales");
    ASSERT_NE(topic, nullptr);
    topic->setFocus();
    topic->selectAll();
    QTest::keyClick(topic, Qt::Key_Delete);
    settle();
    // A disabled button ignores clicks, so the notification below also shows that emptying the
    // field counted as a change.
    QTest::mouseClick(page.content()->saveButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(shownNotification(), "Finish the required fields and fix any validation errors before continuing.");
    bool shown = false;
    for (QLabel* label : page.findChildren<QLabel*>())
        shown = shown || (label->isVisible() && label->text() == "This field is required");
    EXPECT_TRUE(shown) << "the topic shows its message";
    EXPECT_EQ(records().getSavedRecord("r1").value().commonValues["topic"], "Folk tales");
    EXPECT_TRUE(routes.isEmpty());
}

TEST_F(SavedRecordEditScreenTest, LeavingAsksDiscardChangesOnlyAfterAChangeAndEscapeCancels) {
    keepReadingLog(true);
    SavedRecordEditScreen& page = openEdit("r1");
    LeaveAnswer left = LeaveAnswer::stay;
    // The task starts at once and its answer is checked without a turn of the event loop, so it
    // must be finished when the call returns.
    [&]() -> QCoro::Task<> { left = co_await page.canLeave(); }();
    EXPECT_EQ(left, LeaveAnswer::leave) << "no change: nothing is asked";
    EXPECT_TRUE(env.desktop.asked().empty());

    page.controller()->updateStudentNote("s1", "Read aloud");
    settle();
    QStringList asked;
    env.desktop.answerModal([&](QDialog& dialog) {
        asked << dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    // `left` still holds leave from the first question, so stay can only come from the answer
    // given to this dialog.
    [&]() -> QCoro::Task<> { left = co_await page.canLeave(); }();
    EXPECT_EQ(left, LeaveAnswer::stay) << "Cancel keeps the edits";
    EXPECT_EQ(asked, QStringList{"Discard changes?"});

    // Escape is Cancel: it leaves for the record, and the router then asks.
    page.content()->saveButton()->setFocus();
    QTest::keyClick(page.content()->saveButton(), Qt::Key_Escape);
    EXPECT_EQ(routes, QStringList{"/records/r1"});
}

TEST_F(SavedRecordEditScreenTest, ARecordWithAPhotoOpenedAndLeftAtOnceAsksNothing) {
    SavedRecord record = keepReadingLog();
    AttachmentService& attachments = container->read(attachmentServiceProvider);
    const auto photo = attachments.addAttachment({"r1", "photo", "kept photo", "image/png"});
    ASSERT_TRUE(photo.isSuccess());
    record.templateSnapshot.fields.append({.id = "photo", .label = "Photo", .type = "image"});
    // The value of the image field is an array of content hashes, so the photo is added first to
    // learn its sha256. The attachment and the template field share the id "photo".
    record.commonValues["photo"] = Json::array({photo.value().sha256.toStdString()});
    ASSERT_TRUE(records().upsertSavedRecord(record).isSuccess());

    SavedRecordEditScreen& page = openEdit("r1");
    ASSERT_TRUE(page.controller()->state().attachmentsPrepared);
    settle();
    EXPECT_FALSE(page.controller()->state().hasChanges) << "the loaded photo is no edit";
    LeaveAnswer left = LeaveAnswer::stay;
    [&]() -> QCoro::Task<> { left = co_await page.canLeave(); }();
    EXPECT_EQ(left, LeaveAnswer::leave);
    EXPECT_TRUE(env.desktop.asked().empty()) << "nothing is asked";
}

TEST_F(SavedRecordEditScreenTest, AMissingRecordShowsRecordNotFoundAndOneRemovedWhileShownDropsTheEdit) {
    SavedRecordEditScreen& missing = openEdit("nope");
    ASSERT_NE(missing.emptyState(), nullptr);
    EXPECT_EQ(missing.currentView(), missing.emptyState());
    QTest::mouseClick(missing.emptyState()->actionButton(), Qt::LeftButton);
    EXPECT_EQ(routes, QStringList{"/records"});

    keepReadingLog(true);
    // openEdit destroys the page behind `missing`, so that reference must not be used from here
    // on.
    SavedRecordEditScreen& page = openEdit("r1");
    ASSERT_NE(page.controller(), nullptr);
    AttachmentService& attachments = container->read(attachmentServiceProvider);
    // The draft id is spelled out because the controller that could give it is gone by the last
    // check. A photo is put there first, so that the empty list at the end proves a clean-up.
    ASSERT_TRUE(attachments.addAttachment({"draft:record-edit:r1", "photo", "edited", "image/png"}).isSuccess());
    ASSERT_TRUE(records().deleteSavedRecord("r1").isSuccess());
    settle();
    EXPECT_EQ(page.controller(), nullptr);
    EXPECT_EQ(page.currentView(), page.emptyState());
    EXPECT_TRUE(attachments.getAttachmentsForRecord("draft:record-edit:r1").value().empty());
}

// The page in every look: light and dark, English and Malay.
class SavedRecordEditLook : public SavedRecordEditScreenTest, public ::testing::WithParamInterface<test::Look> {};

TEST_P(SavedRecordEditLook, ThePageLooksAsDesigned) {
    test::InstalledTheme theme(GetParam().dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(GetParam().malay));
    keepTinted(keepReadingLog(true));
    SavedRecordEditScreen& page = openEdit("r1", {900, 900});
    page.controller()->updateCommonValue("remark", Json("Reads with expression"));
    settle();
    // A focused input may draw a frame or a blinking cursor, which would make the picture differ
    // from one run to the next.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    QApplication::processEvents();
    EXPECT_TRUE(test::matchesThemedReference(page.grab().toImage(), "saved_record_edit", GetParam().dark,
                                             GetParam().malay));
}

// Each look becomes a test of its own, named by lookName. The names have to be unique and free of
// spaces and punctuation, as the test framework requires.
INSTANTIATE_TEST_SUITE_P(AllLooks, SavedRecordEditLook, ::testing::ValuesIn(test::kAllLooks),
                         [](const auto& row) { return test::lookName(row.param); });

}  // namespace
}  // namespace saved_record_edit_screen_test
}  // namespace sk
