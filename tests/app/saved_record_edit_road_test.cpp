/*
 * Edits a saved record in the running program and checks what becomes of its values and its photo.
 * The fixture keeps a record with one attachment, and openEditFromTheDrawer leads from the
 * record's page to its edit page by keyboard. While a record is edited its attachments have draft
 * links under an id made from the record's, and both tests check that none remain afterwards. One
 * test saves a change; the other leaves the page in three ways and answers the question about
 * discarding.
 */
#include "app/started_program_fixture.h"
#include "application/attachments/attachment_service.h"
#include "features/records/edit/saved_record_edit_content.h"
#include "features/records/edit/saved_record_edit_screen.h"
#include "features/records/saved_record_detail_content.h"
#include "features/records/saved_record_detail_screen.h"
#include "features/records/saved_record_details_drawer.h"
#include "state/settings/onboarding_state_notifier.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "ui/router/app_router.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_edit_road_test {
namespace {

class SavedRecordEditRoadTest : public test::StartedProgramFixture {
protected:
    // Completed onboarding lets the program start at /home, the path the tests wait for before
    // going to a record.
    SavedRecordEditRoadTest() { EXPECT_TRUE(container().read(onboardingStateProvider).setCompleted().isSuccess()); }

    // Last week's reading log with a photo of the class's reading corner.
    SavedRecord keepRecordWithPhoto() {
        const SavedRecord kept = saveARecordOfAClass();
        // A small picture painted in memory and encoded as PNG, so no image file is needed. The
        // record must be saved first, as the attachment is linked by its id.
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(QColor(0x2e, 0x7d, 0x32));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
        EXPECT_TRUE(attachments().addAttachment({kept.id, "corner", png, "image/png"}).isSuccess());
        return kept;
    }
    AttachmentService& attachments() { return container().read(attachmentServiceProvider); }
    // Takes a record's id or a draft's id alike. It returns content hashes, so two equal lists
    // mean the same picture and not merely the same number of them; a failed lookup is reported
    // and gives an empty list.
    QStringList photosOf(const QString& entry) {
        QStringList hashes;
        const auto links = attachments().getAttachmentsForRecord(entry);
        EXPECT_TRUE(links.isSuccess());
        if (links.isFailure()) return hashes;
        for (const AttachmentWithBlob& link : links.value()) hashes << link.link.sha256;
        return hashes;
    }
    QString bookOf(const QString& recordId) {
        const Json book = container().read(savedRecordServiceProvider).getSavedRecord(recordId).value().commonValues["note"];
        // The book's title is kept under the key "note". The conversion throws when the value is
        // missing or is not a string.
        return QString::fromStdString(book.get<std::string>());
    }

    static SavedRecordEditScreen* shownEdit(ProgramWindow& shown) {
        // The call is qualified because the parameter named shown hides the fixture's template of
        // that name.
        auto* page = test::StartedProgramFixture::shown<SavedRecordEditScreen>(shown);
        // Gives null until the page has its content and save button, so callers can wait on it and
        // then use both without further checks.
        return page && page->content() && page->content()->saveButton() ? page : nullptr;
    }
    // The record's page, its drawer opened from the app bar's Info, and Edit Record pressed.
    void openEditFromTheDrawer(ProgramWindow& shown, const SavedRecord& kept) {
        shown.router.go("/records/" + kept.id);
        SavedRecordDetailScreen* page = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            // The page is searched for on every turn, because the route changes before the widget
            // is necessarily there and visible.
            page = shown.window.findChild<SavedRecordDetailScreen*>();
            return page && page->isVisible() && page->content();
        }));
        ShellAppBarActionsRegistry& appBar = container().read(shellAppBarActionsRegistryProvider);
        // The app bar's actions are registered under the page's path; until then there is no Info
        // button to reach with Tab.
        ASSERT_TRUE(spinUntil([&] { return appBar.actionsFor("/records/" + kept.id).has_value(); }));
        // The condition never holds, so this simply lets the event loop turn for the full length
        // of the wait before the keyboard is used.
        spinUntil([] { return false; });
        // By keyboard: "Info" in the app bar opens the drawer, then "Edit Record" in it.
        ASSERT_TRUE(tabTo(shown.window, "Info"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        ASSERT_TRUE(spinUntil([&] { return page->content()->drawer()->isVisible(); }));
        ASSERT_TRUE(tabTo(shown.window, "Edit Record"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        ASSERT_TRUE(spinUntil([&] { return shownEdit(shown) != nullptr; }));
        EXPECT_EQ(shown.router.state().location.path, "/records/" + kept.id + "/edit");
        // The attachment draft is prepared after the first frame.
        ASSERT_TRUE(spinUntil([&] { return shownEdit(shown)->controller()->state().attachmentsReady; }));
    }
    // The book's input, focused and emptied, as a teacher selects what is there to type over it.
    QLineEdit* focusBook(ProgramWindow& shown, const QString& book) {
        for (QLineEdit* input : shownEdit(shown)->findChildren<QLineEdit*>()) {
            // The input is found by the text it shows, so the caller must pass the current title.
            // Hidden inputs are skipped since they cannot take the focus.
            if (!input->isVisible() || input->text() != book) continue;
            input->setFocus();
            // Ctrl+A only selects the text; the first character typed afterwards replaces it. A
            // caller that types nothing leaves the title as it was.
            QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
            return input;
        }
        return nullptr;
    }
};

TEST_F(SavedRecordEditRoadTest, ATeacherCorrectsLastWeeksRecordByKeyboardAndKeepsItsPhoto) {
    const SavedRecord kept = keepRecordWithPhoto();
    // Taken before the edit, to be compared with the record's photos after saving.
    const QStringList photo = photosOf(kept.id);
    ASSERT_EQ(photo.size(), 1);
    session([&](ProgramWindow& shown) {
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/home"; }));
        openEditFromTheDrawer(shown, kept);
        // The reference is good only while the edit page is open; it is not used again once the
        // save has led back to the record.
        SavedRecordEditScreen& page = *shownEdit(shown);
        EXPECT_FALSE(page.content()->saveButton()->isEnabled()) << "nothing changed yet";
        shoot(shown.window, "saved_record_edit");

        QLineEdit* book = focusBook(shown, "Sang Kancil");
        ASSERT_NE(book, nullptr);
        QTest::keyClicks(book, "Hikayat Hang Tuah");
        // The button wakes up once the change is noticed, and the shortcut is pressed only then,
        // when there is something to save.
        ASSERT_TRUE(spinUntil([&] { return page.content()->saveButton()->isEnabled(); }));
        // Uses the platform's own save shortcut, sent to the input that has the focus, so it has
        // to work from inside a text field.
        QTest::keySequence(book, QKeySequence::Save);

        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/records/" + kept.id; }));
        EXPECT_EQ(notice(), "|Record updated successfully");
        EXPECT_EQ(bookOf(kept.id), "Hikayat Hang Tuah");
        EXPECT_EQ(photosOf(kept.id), photo) << "the record keeps its photo";
        // The draft links are gone after the save, while the record's own link was checked just
        // above.
        EXPECT_TRUE(photosOf("draft:record-edit:" + kept.id).isEmpty());
        // The record's page shows the corrected book once the record's stream brings it.
        EXPECT_TRUE(spinUntil([&] {
            auto* detail = test::StartedProgramFixture::shown<SavedRecordDetailScreen>(shown);
            // No detail page yet means another turn of waiting, not a failure.
            if (!detail) return false;
            for (QLineEdit* input : detail->findChildren<QLineEdit*>())
                if (input->isVisible() && input->text() == "Hikayat Hang Tuah") return true;
            return false;
        }));
        spinUntil([] { return false; });  // the cards' entrance
        shoot(shown.window, "saved_record_edited");
    });
}

TEST_F(SavedRecordEditRoadTest, EscapeTheMouseBackButtonAndAltLeftAskDiscardChangesOnceSomethingChanged) {
    const SavedRecord kept = keepRecordWithPhoto();
    session([&](ProgramWindow& shown) {
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/home"; }));
        // Without a change Escape leaves at once.
        openEditFromTheDrawer(shown, kept);
        QTest::keyClick(shownEdit(shown)->content()->saveButton(), Qt::Key_Escape);
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/records/" + kept.id; }));
        // No dialog was asked for, which shows that leaving an unchanged page raises no question.
        EXPECT_TRUE(desktop.asked().empty());

        // The page was left, so it is opened a second time, now to be left with a change in it.
        openEditFromTheDrawer(shown, kept);
        QLineEdit* book = focusBook(shown, "Sang Kancil");
        ASSERT_NE(book, nullptr);
        QTest::keyClicks(book, "Pak Pandir");
        QStringList asked;
        // Notes the title and rejects the dialog, which is the answer that keeps the page open. It
        // is queued once for each question, as each way of leaving should ask exactly once.
        const auto keepEditing = [&](QDialog& dialog) {
            asked << dialog.windowTitle();
            return int(QDialog::Rejected);
        };
        // Escape and the mouse's back button each ask; Cancel stays on the page.
        desktop.answerModal(keepEditing);
        QTest::keyClick(book, Qt::Key_Escape);
        // Lets the event loop turn for the full wait, so that a wrong navigation would have time
        // to happen before the path is checked.
        spinUntil([] { return false; });
        desktop.answerModal(keepEditing);
        QTest::mouseClick(book, Qt::BackButton);
        spinUntil([] { return false; });
        EXPECT_EQ(shown.router.state().location.path, "/records/" + kept.id + "/edit");
        // Two titles for two attempts: one that asked twice or not at all would change the list.
        EXPECT_EQ(asked, (QStringList{"Discard changes?", "Discard changes?"}));

        // Alt+Left, and Discard Changes this time: the record stays as it was.
        desktop.answerModal([&](QDialog& dialog) {
            asked << dialog.windowTitle();
            return int(QDialog::Accepted);
        });
        // The third way of leaving, with the accepting answer already queued, so this time the
        // program goes back to the record's page.
        QTest::keyClick(book, Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/records/" + kept.id; }));
        // The page that was left goes once the event loop deletes it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Two rejected questions and one accepted.
        EXPECT_EQ(asked.size(), 3);
        EXPECT_EQ(bookOf(kept.id), "Sang Kancil");
        // Checked after the page has been deleted, since its draft links may last as long as the
        // page does.
        EXPECT_TRUE(photosOf("draft:record-edit:" + kept.id).isEmpty()) << "no draft link is left";
        // Discarding the edit removes the draft's link but not the record's own photo.
        EXPECT_EQ(photosOf(kept.id).size(), 1);
    });
}

}  // namespace
}  // namespace saved_record_edit_road_test
}  // namespace sk
