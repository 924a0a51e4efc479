/*
 * Drives the details drawer of a saved record's page: its summary rows and the actions for
 * editing, reusing, archiving, deleting and making a form or class from the record. drawerOf()
 * opens a fresh page and reaches the drawer through the app bar's "Info" action; answer() prepares
 * the reply to the next question, and press() clicks an action and lets its work finish. The reply
 * has to be prepared before the press, because the question is asked during it. Results are read
 * from the routes, the notification, the log and the stored records.
 */
#include "features/records/saved_record_detail_screen_fixture.h"

#include "application/templates/form_template_service.h"
#include "features/records/saved_record_detail_controller.h"
#include "features/records/saved_record_details_drawer.h"
#include "state/classes/class_detail_sources.h"
#include "support/log_capture.h"
#include "ui/drawers/form_info_cards.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QPushButton>
#include "application/await_task.h"

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_details_drawer_test {
namespace {

using Action = SavedRecordDetailsDrawer::Action;

class SavedRecordDetailsDrawerTest : public test::SavedRecordDetailScreenFixture {
protected:
    SavedRecordDetailsDrawer& drawerOf(const QString& id) {
        // Replaces any page already open, so a drawer returned by an earlier call is gone after
        // this.
        open(id);
        // "Info" in the shell's app bar.
        spinUntil([&] { return appBar.actionsFor("/records/" + id).has_value(); });
        // The entry is looked up by the page's own route, such as "/records/r1" for the record r1.
        const auto actions = appBar.actionsFor("/records/" + id);
        EXPECT_TRUE(actions && actions->primary && actions->primary->label == "Info");
        (*actions->primary->onPressed)();
        QApplication::processEvents();
        SavedRecordDetailsDrawer* drawer = screen->content()->drawer();
        EXPECT_TRUE(drawer->isVisible());
        return *drawer;
    }
    QString row(SavedRecordDetailsDrawer& drawer, const QString& label) {
        for (FormInfoDetailRow* line : drawer.summary()->rows())
            if (line->data().label == label) return line->data().value;
        // Makes a missing row distinct from a row whose value is empty.
        return "(absent)";
    }
    // The next question is answered `yes`, its title and confirm label kept.
    void answer(bool yes) {
        env.desktop.answerModal([this, yes](QDialog& dialog) {
            asked << dialog.windowTitle();
            // Takes the text of every button in the dialog, not just the confirming one, so tests
            // look for a label with contains().
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) confirmLabels << button->text();
            return yes ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    void press(SavedRecordDetailsDrawer& drawer, Action action) {
        // ASSERT_NE only leaves press(), not the test that called it; it is here to avoid clicking
        // through a null pointer.
        ASSERT_NE(drawer.button(action), nullptr);
        drawer.button(action)->click();
        settle();
    }
    QStringList asked;
    QStringList confirmLabels;
};

TEST_F(SavedRecordDetailsDrawerTest, TheSummaryShowsTheSnapshotWithItsFallbacks) {
    SavedRecord record = keep("r1");
    // keep() sets version 2 but no author, so clearing the version gives two rows that must fall
    // back to "Not filled".
    record.templateSnapshot.version.reset();
    record.editedFromRecordId = "r0";
    records().upsertSavedRecord(record).value();
    SavedRecordDetailsDrawer& drawer = drawerOf("r1");
    EXPECT_EQ(row(drawer, "Form Template"), "Science Year Five");
    // The code is made of the title's initials: Science Year Five gives SYF. A snapshot with no
    // title gives FRM, as the last check shows.
    EXPECT_EQ(row(drawer, "Code"), "SYF");
    EXPECT_EQ(row(drawer, "Version"), "Not filled");
    EXPECT_EQ(row(drawer, "Author Name"), "Not filled");
    EXPECT_EQ(row(drawer, "Edited from"), "Edited copy");
    EXPECT_EQ(row(drawer, "Fields"), "3 fields");
    // The record has no class data, and then the button is not there at all, as opposed to being
    // disabled.
    EXPECT_EQ(drawer.button(Action::createClass), nullptr);
    EXPECT_EQ(displayTemplateSnapshotCode(TemplateSnapshot{}), "FRM");
}

TEST_F(SavedRecordDetailsDrawerTest, ArchiveAndRestoreAskThenReportAndLeave) {
    keep("r1");
    answer(true);
    press(drawerOf("r1"), Action::toggleArchived);
    EXPECT_EQ(asked, QStringList{"Archive record"});
    EXPECT_EQ(shownNotification(), "Record archived.");
    EXPECT_EQ(routes, QStringList{"/records/archives"});
    EXPECT_EQ(records().getSavedRecord("r1").value().status, RecordStatus::archived);
    // Cleared so that the comparison at the end sees only the route of the restore.
    routes.clear();
    // The first notice is dismissed, so the next message read is certain to come from the restore.
    env.host.dismiss(env.host.state().active->id);
    settle();
    answer(true);
    // The same action now restores, because the record opened here is already archived.
    press(drawerOf("r1"), Action::toggleArchived);
    EXPECT_EQ(asked.last(), "Restore record");
    EXPECT_EQ(shownNotification(), "Record restored.");
    EXPECT_EQ(routes, QStringList{"/records"});
}

TEST_F(SavedRecordDetailsDrawerTest, DeleteAsksOnceThenReportsAndLeaves) {
    keep("r1");
    // The first round declines: the drawer closes, but no route is asked for, and the record is
    // still there for the second round.
    answer(false);
    SavedRecordDetailsDrawer& drawer = drawerOf("r1");
    press(drawer, Action::remove);
    EXPECT_EQ(asked, QStringList{"Delete Record"});
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_FALSE(drawer.isVisible());
    answer(true);
    // The drawer closed after the refusal, so the page and its drawer are opened anew.
    press(drawerOf("r1"), Action::remove);
    EXPECT_EQ(shownNotification(), "Record deleted");
    EXPECT_EQ(routes.first(), "/records");
    EXPECT_TRUE(records().getSavedRecord("r1").isFailure());
}

TEST_F(SavedRecordDetailsDrawerTest, AFormMatchAsksWithDuplicateAndMakesADuplicateTitle) {
    FormTemplateService& forms = container->read(formTemplateServiceProvider);
    SavedRecord record = keep("r1");
    // The record's form, made again from it, is a match.
    const auto made = test::awaitTask(
        container->read(savedRecordReconstructionServiceProvider).createFormFromRecord(record));
    ASSERT_TRUE(made.isSuccess());
    const FormTemplate live = made.value();
    // Points the record at the form just made from it, so that the action finds a live form that
    // matches the snapshot.
    record.templateRefId = live.id;
    records().upsertSavedRecord(record).value();
    answer(true);
    press(drawerOf("r1"), Action::createForm);
    // The form is made asynchronously; the route appears once it exists, so the test waits for
    // that and does not rely on settle() alone.
    spinUntil([&] { return !routes.isEmpty(); });
    EXPECT_EQ(asked, QStringList{"Create Form From Record"});
    EXPECT_TRUE(confirmLabels.contains("Duplicate"));
    ASSERT_EQ(routes.size(), 1);
    // What follows the prefix is the new form's id, used to load the form and check its title.
    const QString newId = routes.first().mid(QStringLiteral("/forms/templates/").size());
    EXPECT_EQ(forms.getFormTemplate(newId).value().title, "Science Year Five - Duplicate 1");
}

TEST_F(SavedRecordDetailsDrawerTest, EditRecordWritesItsLineAndOpensTheEditPage) {
    keep("r1");
    test::LogCapture logs;
    press(drawerOf("r1"), Action::edit);
    EXPECT_TRUE(logs.contains("Edit Record tapped for record r1 (template=Science Year Five - v2) using direct "
                              "saved-record edit"));
    EXPECT_EQ(routes, QStringList{"/records/r1/edit"});
}

TEST_F(SavedRecordDetailsDrawerTest, ReuseDataInFormStartsTheReuseFlowOverThePageWithTheRecord) {
    keep("r1");
    SavedRecordDetailsDrawer& drawer = drawerOf("r1");
    test::LogCapture logs;
    // Starts at -1 so that a flow that never began can be told from one that began with no line
    // logged, which would give 0.
    int linesBeforeTheFlow = -1;
    // The lines are counted at the moment the flow starts; a line written later would leave the
    // count at 0.
    reuseStarted = [&] { linesBeforeTheFlow = int(logs.withPrefix("Reuse Data in Form tapped").size()); };
    press(drawer, Action::reuse);
    ASSERT_EQ(reused.size(), 1);
    // The flow is hosted by the page's content and not by the drawer it was started from.
    EXPECT_EQ(reused.first().first, screen->content());
    EXPECT_EQ(reused.first().second, "r1");
    EXPECT_TRUE(logs.contains("Reuse Data in Form tapped for record r1 (template=Science Year Five - v2)"));
    EXPECT_EQ(linesBeforeTheFlow, 1) << "the tap is logged before the flow starts";
}

TEST_F(SavedRecordDetailsDrawerTest, TheCreatedClassIsAnnouncedOnceByItsPageAfterTheDrawerWent) {
    SavedRecord record = keep("r1");
    record.templateSnapshot.fields.prepend({.id = "cs", .label = "Marks", .type = "classSelector",
                                            .options = Json{{"version", 3}, {"fieldType", "text"}}});
    // The record is given a class selector field, a class name and a student, so there is
    // something to build a class from.
    record.classSnapshot = ClassSnapshot{"5 Amanah"};
    record.students.append(StudentSnapshot{.id = "s1", .displayName = "Siti Aminah"});
    records().upsertSavedRecord(record).value();
    answer(true);
    press(drawerOf("r1"), Action::createClass);
    EXPECT_EQ(asked, QStringList{"Create Class From Record"});
    ASSERT_EQ(routes.size(), 1);
    const QString classId = routes.first().mid(QStringLiteral("/classes/").size());
    // The page leaves; the class page opens later and reads the notice once.
    screen.reset();
    settle();
    // The notice is held by the container, not by the page that made the class, so it outlives
    // that page. Reading it does not use it up; clearCreationNotice() does, and sources made
    // afterwards no longer see it.
    ClassDetailSources classPage(*container, classId);
    EXPECT_TRUE(classPage.announcesCreation());
    classPage.clearCreationNotice();
    EXPECT_FALSE(ClassDetailSources(*container, classId).announcesCreation());
}

TEST_F(SavedRecordDetailsDrawerTest, APageClosedWhileItAsksChangesNothingAndDoesNotCrash) {
    keep("r1");
    SavedRecordDetailsDrawer& drawer = drawerOf("r1");
    // The page is destroyed while its question is still open, and the question is then accepted.
    // The code that resumes after the dialog must notice that the page is gone.
    env.desktop.answerModal([this](QDialog&) {
        screen.reset();
        return int(QDialog::Accepted);
    });
    drawer.button(Action::remove)->click();
    settle();
    // Even though the answer was yes, no route is asked for and the record is still stored. The
    // drawer went with the page, so it must not be touched from here on.
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_TRUE(records().getSavedRecord("r1").isSuccess());
}

}  // namespace
}  // namespace saved_record_details_drawer_test
}  // namespace sk
