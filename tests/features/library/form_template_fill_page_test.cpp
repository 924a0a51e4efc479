/*
 * Drives the template fill page, the screen that loads it and its info drawer against the
 * fixture's real services, and checks what is stored, where the page goes and what it tells the
 * user. Answers are set through the fill session, while saves, clicks and key presses go through
 * the controller or the widgets. Routes and celebrations are recorded by callbacks, and time moves
 * only when a test advances the clock or the timers. Each later fixture builds on the one before:
 * page, then screen, then drawer. Answers to modal and file dialogs have to be queued before the
 * action that opens the dialog.
 */
#include "features/fill/inline_fill/template_inline_fill_fixture.h"
#include "application/archive/section_archive_service.h"
#include "state/providers/infrastructure_providers.h"
#include "ui/widgets/platform/desktop_export_save_dialog.h"
#include "features/library/form_template_detail_screen.h"
#include "features/library/form_template_fill_page.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"
#include "state/forms/form_template_detail_sources.h"
#include "state/providers/template_service_providers.h"
#include "ui/dialogs/dependency_impact_dialog.h"
#include "ui/drawers/form_info_cards.h"
#include "ui/drawers/form_info_drawer_shell.h"
#include "ui/lists/empty_state.h"
#include "ui/tags/link_id_tag_list.h"
#include "ui/widgets/text/elided_text_label.h"
#include "features/library/template_fill_action_row.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/attachments/pending_field_attachments.h"
#include "state/fill/fill_templates.h"
#include "state/providers/service_providers.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "support/log_capture.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace form_template_fill_page_test {
namespace {

using test::fieldOf;
using test::templateOf;

FormField text(const QString& id, FormFieldRequirementState requiredness) {
    FormField field = fieldOf(id, FormFieldType::textInput);
    field.setRequiredness(requiredness);
    return field;
}

// One required topic and one optional remark.
FormTemplate readingLog() {
    FormTemplate form = templateOf("t1", {text("topic", FormFieldRequirementState::required),
                                          text("remark", FormFieldRequirementState::optional)});
    form.title = QStringLiteral("Weekly Reading Log");
    return form;
}

// The template page's content over the real fill session of a store in a fresh home folder, with
// the routes it goes to and the celebrations it asks for recorded.
class FormTemplateFillPageTest : public test::TemplateInlineFillFixture {
public:
    using TemplateInlineFillFixture::container;
    using TemplateInlineFillFixture::env;

    // Drops the page while the routes its callbacks write to still exist. The page is declared
    // before them, so left to itself it would be destroyed after them.
    ~FormTemplateFillPageTest() override { page.reset(); }

    // Builds the page straight from the given template, with no loading step, and returns it at
    // rest. The page stays owned by the fixture, and a second call would replace it.
    FormTemplateFillPage& openPage(const FormTemplate& form = readingLog()) {
        FormTemplateDetailCollaborators services{sources.fill(),
                                                 preview,
                                                 sources.processing(),
                                                 sources.outline(),
                                                 container->read(pendingFieldAttachmentsControllerProvider),
                                                 env.notifications,
                                                 container->read(usageStatsServiceProvider),
                                                 clock,
                                                 [this](const QString& route) { routes << route; },
                                                 [this] { return animations; }};
        page = std::make_unique<FormTemplateFillPage>(
            std::make_unique<FormTemplateDetailController>(std::move(services), form), seams(),
            FormTemplateFillPageSeams{container->read(shellAppBarActionsRegistryProvider), env.desktop,
                                      [this] { ++celebrations; }, container->read(formTemplateServiceProvider),
                                      container->read(formTemplateDependencyServiceProvider), env.notifications});
        page->resize(900, 900);
        page->show();
        EXPECT_TRUE(settle());
        // Runs what the timers hold for the first 2500 ms, so that nothing from the opening fires
        // in the middle of a test.
        timers.advanceMilliseconds(2500);
        endFrame();
        return *page;
    }
    FormTemplateDetailController& decisions() { return page->controller(); }
    // Sets the answer through the session and not through the field's widget, so no key events or
    // focus changes are involved.
    void type(const QString& fieldId, const QString& value) { fill().updateCommonValue(fieldId, Json(value.toStdString())); }
    // Waits until the save task has ended, whether it stored a record or was refused, so the
    // caller can check the outcome on the next line.
    void saveNow() {
        auto saving = decisions().requestSave();
        QCoro::waitFor(saving);
    }
    std::size_t storedRecords() {
        return container->read(savedRecordServiceProvider).getAllSavedRecords().value().size();
    }
    QString shownNotice() { return warning(); }

    std::unique_ptr<FormTemplateFillPage> page;
    QStringList routes;
    int celebrations = 0;
    // Read through a callback whenever the page asks, so a test can change it before or after the
    // page is opened.
    bool animations = true;
};

// arrange runs after the page is open and before the save. message is the notice expected
// afterwards, and an empty one means that the save stops without saying anything.
struct RefusalCase {
    const char* name;
    std::function<void(FormTemplateFillPageTest&)> arrange;
    const char* message;
};

class Refusals : public FormTemplateFillPageTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each row checks all four effects, because a refusal that showed the right words could still have
// stored a record, changed the route or celebrated.
TEST_P(Refusals, SaveIsRefusedWithTheReasonAndNothingIsStored) {
    openPage();
    GetParam().arrange(*this);
    saveNow();
    EXPECT_EQ(shownNotice(), QString::fromUtf8(GetParam().message));
    EXPECT_EQ(storedRecords(), 0u);
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_EQ(celebrations, 0);
}

const RefusalCase kRefusals[] = {
    {"MediaBusy",
     [](FormTemplateFillPageTest& test) {
         // The required topic is filled, so a missing answer cannot be the reason for the refusal.
         // The running work counts against this page because its scope is "draft:" followed by the
         // template's id, t1.
         test.type("topic", "Charlotte's Web");
         test.container->read(attachmentProcessingTrackerProvider)
             .begin("header-image", AttachmentProcessingScope::recordFill("draft:t1"));
     },
     "Please wait until image and file processing finishes."},
    {"NotReady", [](FormTemplateFillPageTest&) {},
     "Finish the required fields and fix any validation errors before continuing."},
    {"OptionalFieldsEmptyAndCancelled",
     [](FormTemplateFillPageTest& test) {
         // With the topic given and the remark left empty the form is ready, but the save asks
         // about the empty optional field first. The queued Rejected answers that question and
         // ends the save silently.
         test.type("topic", "Charlotte's Web");
         test.env.desktop.answerModal(QDialog::Rejected);
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

// Both fields are filled here, so neither a missing required answer nor the question about empty
// optional ones can stop the save before the preview does.
TEST_F(FormTemplateFillPageTest, SavingWhileThePreviewIsOpenIsRefused) {
    openPage();
    type("topic", "Charlotte's Web");
    type("remark", "Read aloud");
    // The task is kept in a local and not waited for, since the checks below need the preview to
    // be open.
    auto opening = page->fill().controller().openPreview();
    ASSERT_TRUE(preview.state().isOpen);
    // Calls the confirming step directly, past requestSave, which shows that this step makes its
    // own check for an open preview.
    auto confirming = decisions().confirmSave();
    QCoro::waitFor(confirming);
    EXPECT_EQ(shownNotice(), "Close the PDF preview before saving this record.");
    EXPECT_EQ(storedRecords(), 0u);
    // The action row is compact then: Save Record alone.
    EXPECT_FALSE(page->actionRow().cancelButton()->isVisible());
    EXPECT_TRUE(page->actionRow().saveButton()->isVisible());
    preview.cancel();
}

TEST_F(FormTemplateFillPageTest, ASaveSaysGoodJobAndOpensTheRecordAndCelebratesOnceIn8Seconds) {
    openPage();
    type("topic", "Charlotte's Web");
    type("remark", "Read aloud");
    saveNow();
    // An assertion and not an expectation, because front() below needs a record to be there.
    ASSERT_EQ(storedRecords(), 1u);
    const auto records = container->read(savedRecordServiceProvider).getAllSavedRecords().value();
    ASSERT_EQ(routes, QStringList{"/records/" + records.front()->id});
    const auto& active = env.host.state().active;
    ASSERT_TRUE(active.has_value());
    EXPECT_EQ(active->request.title.value_or(QString()), "Good Job!");
    EXPECT_EQ(active->request.message, "Record saved successfully");
    EXPECT_EQ(celebrations, 1);

    // The second save comes at 7999 ms and stays quiet; one more millisecond makes 8000 and the
    // third save celebrates. The quiet save must not restart the wait, or the third would come
    // only 1 ms into a new one.
    clock.advanceMilliseconds(7999);
    type("topic", "Matilda");
    type("remark", "Second");
    saveNow();
    EXPECT_EQ(storedRecords(), 2u);
    EXPECT_EQ(celebrations, 1);
    clock.advanceMilliseconds(1);
    type("topic", "Holes");
    type("remark", "Third");
    saveNow();
    EXPECT_EQ(celebrations, 2);
}

// The setting silences the celebration alone: the record is still stored as usual.
TEST_F(FormTemplateFillPageTest, NoCelebrationWithAnimationsOff) {
    animations = false;
    openPage();
    type("topic", "Charlotte's Web");
    type("remark", "Read aloud");
    saveNow();
    EXPECT_EQ(storedRecords(), 1u);
    EXPECT_EQ(celebrations, 0);
}

TEST_F(FormTemplateFillPageTest, CancelDiscardsTheDraftAfterAskingAndDismissingKeepsIt) {
    openPage();
    type("topic", "Charlotte's Web");
    // Writes the draft into the store now, so that there is something for the cancel to keep or to
    // discard.
    ASSERT_TRUE(fill().flushAutosave());
    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    env.desktop.answerModal(QDialog::Rejected);
    QTest::mouseClick(page->actionRow().cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_TRUE(layer->formDrafts().getByTemplateId("t1").value().has_value());

    env.desktop.answerModal(QDialog::Accepted);
    QTest::mouseClick(page->actionRow().cancelButton(), Qt::LeftButton);
    // The discard may finish in a later turn of the event loop, so pending events are run before
    // the route and the store are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(routes, QStringList{"/forms"});
    EXPECT_FALSE(layer->formDrafts().getByTemplateId("t1").value().has_value());
}

TEST_F(FormTemplateFillPageTest, LeavingWithChangesWritesTheDraftAtOnceWithoutAsking) {
    openPage();
    type("topic", "Charlotte's Web");
    // Unsaved changes make mayLeave false, yet prepareToLeave returns true: it writes the draft
    // itself, and after that nothing would be lost by going.
    EXPECT_FALSE(decisions().actions().mayLeave);
    EXPECT_TRUE(decisions().prepareToLeave());
    const auto draft = layer->formDrafts().getByTemplateId("t1");
    ASSERT_TRUE(draft.isSuccess() && draft.value().has_value());
    EXPECT_EQ(draft.value()->commonValues.value("topic", Json()), Json("Charlotte's Web"));

    // Image work still running: the page stays, with the warning.
    auto& tracker = container->read(attachmentProcessingTrackerProvider);
    // The draft written above does not help here. Work running in this page's scope makes
    // prepareToLeave return false until the key is ended.
    const QString key = tracker.begin("header-image", AttachmentProcessingScope::recordFill("draft:t1"));
    EXPECT_FALSE(decisions().prepareToLeave());
    EXPECT_EQ(shownNotice(), "Please wait until image and file processing finishes.");
    tracker.end(key);
}

TEST_F(FormTemplateFillPageTest, RequiredOnlyInTheAppBarHidesTheOptionalFieldsAndShowsToggled) {
    openPage();
    endFrame();
    auto& bar = container->read(shellAppBarActionsRegistryProvider);
    // The registry is asked by route, and the page registers its actions under the path that ends
    // in its template's id.
    const auto actions = bar.actionsFor("/forms/templates/t1");
    ASSERT_TRUE(actions.has_value());
    ASSERT_TRUE(actions->primary.has_value());
    EXPECT_EQ(actions->primary->label.value_or(QString()), "Required Only");
    ASSERT_TRUE(actions->primary->onPressed);
    (*actions->primary->onPressed)();
    endFrame();
    EXPECT_TRUE(state().hideNotRequired);
    // Asked for again, because the actions held above are a copy taken before the press and would
    // still show the old state.
    EXPECT_TRUE(bar.actionsFor("/forms/templates/t1")->primary->isToggled);
}

TEST_F(FormTemplateFillPageTest, SaveRecordIsReachedByTabAndPressedWithEnter) {
    openPage();
    type("topic", "Charlotte's Web");
    type("remark", "Read aloud");
    // Keyboard focus belongs to the active window, so without this focusWidget could stay null and
    // the Tab presses would lead nowhere.
    QApplication::setActiveWindow(page.get());
    page->fill().pageView()->setFocus();
    QPushButton* save = page->actionRow().saveButton();
    // Each Tab goes to the widget that has the focus at that moment, as it would for a user. The
    // limit of 40 turns a button that cannot be reached into a failed assertion instead of an
    // endless loop.
    for (int step = 0; step < 40 && QApplication::focusWidget() != save; ++step)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page.get(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), save);
    QTest::keyClick(save, Qt::Key_Return);
    // The key press gives the test no task to wait for, so the recorded route serves as the sign
    // that the save has finished.
    ASSERT_TRUE(settleUntil([&] { return !routes.isEmpty(); }));
    EXPECT_EQ(storedRecords(), 1u);
}

TEST_F(FormTemplateFillPageTest, TheFloatingExportOpensThePreviewFromTheKeyboardAndIsGoneWhileItIsOpen) {
    openPage();
    type("topic", "Charlotte's Web");
    type("remark", "Read aloud");
    QPushButton* fab = page->exportFab();
    EXPECT_EQ(fab->objectName(), "form-fill-pdf-view-fab-t1");
    EXPECT_EQ(fab->text(), "Export");
    // QRect::right() is the last pixel inside the rectangle, which explains the extra 1. On a page
    // 900 wide the button ends at 900 - 1 - 16 = 883, leaving 16 free pixels beside it.
    EXPECT_EQ(fab->toolTip(), "Export");
    // At the end of the bottom edge.
    EXPECT_EQ(fab->geometry().right(), page->width() - 1 - 16);
    EXPECT_EQ(fab->geometry().bottom(), page->height() - 1 - 16);
    ASSERT_TRUE(fab->isVisible());

    // Image work running: there, but off.
    auto& tracker = container->read(attachmentProcessingTrackerProvider);
    // Beginning and ending the work changes the button at once, with no frame or event turn
    // between, and the button stays visible throughout.
    const QString key = tracker.begin("header-image", AttachmentProcessingScope::recordFill("draft:t1"));
    EXPECT_FALSE(fab->isEnabled());
    tracker.end(key);
    ASSERT_TRUE(fab->isEnabled());

    QApplication::setActiveWindow(page.get());
    page->fill().pageView()->setFocus();
    // The same walk as for Save Record, with a higher limit of 60 steps.
    for (int step = 0; step < 60 && QApplication::focusWidget() != fab; ++step)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page.get(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), fab);
    QTest::keyClick(fab, Qt::Key_Space);
    // The fill takes the outline's jump at the end of the frame.
    for (int frame = 0; frame < 3 && !preview.state().isOpen; ++frame) endFrame();
    ASSERT_TRUE(preview.state().isOpen);
    EXPECT_FALSE(fab->isVisible());

    preview.cancel();
    // Lets the page take in the closed preview before the button is expected back, both visible
    // and enabled.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fab->isVisible());
    EXPECT_TRUE(fab->isEnabled());
}

TEST_F(FormTemplateFillPageTest, ThePageScrollsItsLastContentClearOfTheFloatingExport) {
    QList<FormField> fields;
    // Twelve fields, f0 to f11, make the content taller than the 500 pixels the page is given
    // below.
    for (int i = 0; i < 12; ++i) fields.append(text(QStringLiteral("f%1").arg(i), FormFieldRequirementState::optional));
    FormTemplate form = templateOf("t1", fields);
    form.title = QStringLiteral("Long Form");
    openPage(form);
    page->resize(900, 500);
    QCoreApplication::processEvents();
    endFrame();
    QScrollBar* bar = page->fill().pageView()->scrollView()->verticalScrollBar();
    // A maximum of 0 would mean that everything fits, and the check below would then prove nothing
    // about scrolling.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    const QWidget& last = page->actionRow();
    ASSERT_TRUE(last.isVisible());
    // The point (0, height) lies one pixel below the row's last line, in page coordinates after
    // mapTo. It may therefore equal the button's top: the two then touch without overlapping.
    const int lastBottom = last.mapTo(page.get(), QPoint(0, last.height())).y();
    EXPECT_LE(lastBottom, page->exportFab()->geometry().top()) << "the button covers the page's last content";
}

TEST_F(FormTemplateFillPageTest, OpeningAndANewVersionAreLoggedWithTheHeaderAndFooterSettings) {
    // The capture has to exist before the page is opened, because the first line is logged during
    // the opening.
    test::LogCapture logs;
    FormTemplate form = readingLog();
    // A different setting is switched on for the header than for the footer, so the expected text
    // would not match if the two were mixed up.
    form.headerEnabled = true;
    form.footerImagePickEnabled = true;
    openPage(form);
    EXPECT_TRUE(logs.contains("TemplateDetail init (templateId=t1, version=1, header={enabled:true, custom:false, "
                              "pick:false}, footer={enabled:false, custom:false, pick:true})"));
    // The same version again must log nothing. Only the change to version 2 gives an update line,
    // and exactly one.
    page->setTemplate(form);
    EXPECT_EQ(logs.withPrefix("TemplateDetail update").size(), 0);
    form.version = 2;
    page->setTemplate(form);
    EXPECT_EQ(logs.withPrefix("TemplateDetail update (templateId=t1, version=2,").size(), 1);
}

TEST_F(FormTemplateFillPageTest, SaveRecordIsTheGuidedTourTargetInTheFullAndTheCompactRow) {
    openPage();
    type("topic", "Charlotte's Web");
    type("remark", "Read aloud");
    QPushButton* save = page->actionRow().saveButton();
    // Looks at the button's present parent each time it is called. The same pointer is used before
    // and after the row turns compact, so the row has to keep this button and its wrapper and not
    // build new ones.
    const auto marked = [save] {
        auto* target = qobject_cast<GuidedTutorialTarget*>(save->parentWidget());
        return target && target->child() == save && target->isVisible();
    };
    EXPECT_TRUE(marked());
    auto opening = page->fill().controller().openPreview();
    ASSERT_TRUE(preview.state().isOpen);
    ASSERT_FALSE(page->actionRow().cancelButton()->isVisible());
    EXPECT_TRUE(marked());
    preview.cancel();
}

TEST_F(FormTemplateFillPageTest, ARecordStoredWhoseLinksCannotMoveWarnsAndOpensTheRecord) {
    openPage();
    type("topic", "Charlotte's Web");
    type("remark", "Read aloud");
    // Makes the step after storing fail: the record is already in the store when its links cannot
    // be moved. The save therefore ends with a warning but still opens the record.
    links->failReassigns = true;
    saveNow();
    const auto records = container->read(savedRecordServiceProvider).getAllSavedRecords().value();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(routes, QStringList{"/records/" + records.front()->id});
    const auto& active = env.host.state().active;
    ASSERT_TRUE(active.has_value());
    EXPECT_EQ(active->request.type, AppNotificationType::warning);
    EXPECT_EQ(active->request.message, "Record saved, but attachments could not be finalized");
    EXPECT_FALSE(active->request.title.has_value());
    EXPECT_EQ(celebrations, 0);

    // The next save only finishes that record.
    links->failReassigns = false;
    // Cleared so that the route of the second save is seen alone. It has to lead to the same
    // record, and the count has to stay at one.
    routes.clear();
    saveNow();
    EXPECT_EQ(storedRecords(), 1u);
    EXPECT_EQ(routes, QStringList{"/records/" + records.front()->id});
}

TEST_F(FormTemplateFillPageTest, SaveRecordPressedWhileTheDraftIsBeingWrittenSaysAlreadySaving) {
    openPage();
    type("topic", "Charlotte's Web");
    type("remark", "Read aloud");
    // The press lands while the session writes the draft.
    drafts->duringSave = [this] { saveNow(); };
    ASSERT_TRUE(fill().flushAutosave());
    const auto& active = env.host.state().active;
    ASSERT_TRUE(active.has_value());
    EXPECT_EQ(active->request.type, AppNotificationType::error);
    EXPECT_EQ(active->request.message, "Already saving");
    EXPECT_EQ(storedRecords(), 0u);
    EXPECT_TRUE(routes.isEmpty());

    // The refusal must leave no busy state behind: the same save goes through once the write is
    // over.
    saveNow();
    EXPECT_EQ(storedRecords(), 1u);
}

// The whole page over the program's sources: loading, not found, the fill, and the redirect when
// the shown template is deleted elsewhere.
class FormTemplateDetailScreenTest : public FormTemplateFillPageTest {
protected:
    // Starts the screen on a template id and returns without waiting, so callers first wait for
    // the view they need. A second call replaces the screen.
    FormTemplateDetailScreen& openScreen(const QString& templateId) {
        FormTemplateDetailScreenSeams made{
            [this](FormTemplateDetailSources&) { return seams(); },
            container->read(shellAppBarActionsRegistryProvider),
            env.desktop,
            env.notifications,
            container->read(usageStatsServiceProvider),
            clock,
            [this](const QString& route) { routes << route; },
            [this] { ++celebrations; },
            container->read(formTemplateServiceProvider),
            container->read(formTemplateDependencyServiceProvider),
            [this] { return animations; },
            packages};
        screen = std::make_unique<FormTemplateDetailScreen>(
            std::make_unique<FormTemplateDetailSources>(*container, templateId), std::move(made));
        screen->resize(900, 900);
        screen->show();
        return *screen;
    }
    ~FormTemplateDetailScreenTest() override { screen.reset(); }

    std::unique_ptr<FormTemplateDetailScreen> screen;
    // Handed over when openScreen runs, so a test that needs the export has to set it before
    // opening. The other tests leave it null.
    SectionArchiveService* packages = nullptr;  // the drawer's forms package export
};

TEST_F(FormTemplateDetailScreenTest, AnIdOfNoTemplateShowsFormNotFoundWithAWayBack) {
    FormTemplateDetailScreen& shown = openScreen("missing");
    // The view is chosen after the lookup has ended, so the test waits for its object name and
    // does not read the first view shown.
    ASSERT_TRUE(settleUntil([&] { return shown.currentView()->objectName() == "TemplateDetailEmpty"; }));
    auto* empty = qobject_cast<EmptyState*>(shown.currentView());
    ASSERT_NE(empty, nullptr);
    bool titled = false;
    // Collects over all labels, since the title is just one of them and its place among the
    // children does not matter.
    for (const QLabel* label : empty->findChildren<QLabel*>()) titled = titled || label->text() == "Form not found";
    EXPECT_TRUE(titled);
    QTest::mouseClick(empty->actionButton(), Qt::LeftButton);
    EXPECT_EQ(routes, QStringList{"/forms"});
}

TEST_F(FormTemplateDetailScreenTest, TheShownTemplateDeletedElsewhereSendsThePageToFormsOnce) {
    auto& service = container->read(formTemplateServiceProvider);
    // Stored through the service, because the screen looks its template up by id and cannot be
    // handed one directly.
    const auto stored = service.createFormTemplate({.title = "Weekly Reading Log",
                                                    .fields = {text("topic", FormFieldRequirementState::required)}});
    ASSERT_TRUE(stored.isSuccess());
    FormTemplateDetailScreen& shown = openScreen(stored.value().id);
    ASSERT_TRUE(settleUntil([&] { return shown.content() != nullptr; }));
    ASSERT_TRUE(settle());
    // Deleted through the service and not through the page, so the page can learn of it only from
    // the store.
    ASSERT_TRUE(service.deleteFormTemplate(stored.value().id).isSuccess());
    ASSERT_TRUE(settleUntil([&] { return !routes.isEmpty(); }));
    // Waiting stops at the first route. Twenty more turns give a second redirect the chance to
    // show up, and the exact list then rules it out.
    for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(routes, QStringList{"/forms"});
}

TEST_F(FormTemplateDetailScreenTest, TheAnimationSettingGivenToThePageDecidesTheCelebration) {
    const auto stored = container->read(formTemplateServiceProvider)
                            .createFormTemplate({.title = "Weekly Reading Log",
                                                 .fields = {text("topic", FormFieldRequirementState::required)}});
    ASSERT_TRUE(stored.isSuccess());
    for (const bool on : {false, true}) {
        animations = on;
        celebrations = 0;
        // Each round opens a new screen on the same stored template, so the setting is tested from
        // the opening onwards.
        FormTemplateDetailScreen& shown = openScreen(stored.value().id);
        ASSERT_TRUE(settleUntil([&] { return shown.content() != nullptr; }));
        ASSERT_TRUE(settle());
        timers.advanceMilliseconds(2500);
        endFrame();
        type("topic", on ? "Matilda" : "Charlotte's Web");
        // The topic is the template's only field and it is filled, so no question about empty
        // optional fields comes between the request and the save.
        auto saving = shown.content()->controller().requestSave();
        QCoro::waitFor(saving);
        EXPECT_EQ(celebrations, on ? 1 : 0) << "animations " << (on ? "on" : "off");
        // Moves past the 8 seconds between celebrations, so that a round cannot be silent merely
        // because of the one before it.
        clock.advanceMilliseconds(8000);
    }
}

// The info drawer of a stored template, opened from the app bar.
class TemplateDetailsDrawerTest : public FormTemplateDetailScreenTest {
protected:
    FormTemplate storeTemplate(CreateFormTemplateInput input) {
        // A template given without fields gets one required topic, so tests that care only about
        // the title can leave the fields out.
        if (input.fields.isEmpty()) input.fields = {text("topic", FormFieldRequirementState::required)};
        const auto stored = container->read(formTemplateServiceProvider).createFormTemplate(input);
        EXPECT_TRUE(stored.isSuccess());
        return stored.value();
    }
    // Opens the drawer the way a user does, through the Info action that the page puts in the app
    // bar, and not by calling the page. The page it returns belongs to the screen.
    FormTemplateFillPage& openDrawer(const FormTemplate& form) {
        FormTemplateDetailScreen& shown = openScreen(form.id);
        EXPECT_TRUE(settleUntil([&] { return shown.content() != nullptr; }));
        EXPECT_TRUE(settle());
        timers.advanceMilliseconds(2500);
        endFrame();
        const auto actions = container->read(shellAppBarActionsRegistryProvider).actionsFor("/forms/templates/" + form.id);
        EXPECT_TRUE(actions && actions->secondary && actions->secondary->onPressed);
        EXPECT_EQ(actions->secondary->label.value_or(QString()), "Info");
        if (actions && actions->secondary && actions->secondary->onPressed) (*actions->secondary->onPressed)();
        EXPECT_TRUE(shown.content()->isInfoDrawerOpen());
        return *shown.content();
    }
    static QString row(FormTemplateFillPage& page, int index) {
        return page.infoDrawer().summary()->rows().value(index)->valueText()->text();
    }
    QPushButton* button(FormTemplateFillPage& page, TemplateDetailsDrawer::Action action) {
        return page.infoDrawer().button(action);
    }
};

// Uses the drawer alone, with no page or store behind it, since the link ids are handed to it
// directly.
TEST(TemplateDetailsDrawerLinkIds, ShowUnderTheDescriptionOnlyWhenTheTemplateHasSome) {
    TemplateDetailsDrawer drawer;
    drawer.showTemplate(readingLog(), true);
    EXPECT_EQ(drawer.findChild<LinkIdTagList*>(), nullptr);
    drawer.setLinkIds({"LNK-7", "LNK-12"});
    auto* tags = drawer.findChild<LinkIdTagList*>();
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(tags->tags().size(), 2);
    // findChild sees the children as they are at this moment, so an empty list has to take the
    // tags out of the drawer during the call, not hide them or remove them in a later turn.
    drawer.setLinkIds({});
    EXPECT_EQ(drawer.findChild<LinkIdTagList*>(), nullptr);
}

TEST_F(TemplateDetailsDrawerTest, TheSummaryShowsTheMadeCodeAnonymousAndNotFilled) {
    // A description of nothing but spaces counts as empty. No code is given either, so one is made
    // from the first letters of the title: Weekly Reading Log gives WRL.
    FormTemplateFillPage& page = openDrawer(storeTemplate({.title = "Weekly Reading Log", .description = "   "}));
    EXPECT_EQ(row(page, 0), "Weekly Reading Log - v1");
    EXPECT_EQ(row(page, 1), "WRL");
    EXPECT_EQ(row(page, 2), "v1");
    EXPECT_EQ(row(page, 3), "Anonymous");
    EXPECT_EQ(row(page, 6), "1 fields");
    EXPECT_EQ(page.infoDrawer().descriptionText(), "Not filled");
    FormTemplate lower;
    lower.title = "Weekly Reading Log";
    // A code of the template's own wins over the made one, trimmed and in capitals: " abc "
    // becomes "ABC", not "WRL".
    lower.code = " abc ";
    EXPECT_EQ(displayTemplateCode(lower), "ABC");
}

TEST_F(TemplateDetailsDrawerTest, TheFirstExportIsOffWhileImageWorkRunsTheOthersStayOn) {
    const FormTemplate form = storeTemplate({.title = "Weekly Reading Log"});
    FormTemplateFillPage& page = openDrawer(form);
    EXPECT_TRUE(button(page, TemplateDetailsDrawer::Action::openPreview)->isEnabled());
    auto& tracker = container->read(attachmentProcessingTrackerProvider);
    // The scope has to carry the id the store gave this template; work under another draft's scope
    // would not be this page's.
    const QString key = tracker.begin("header-image", AttachmentProcessingScope::recordFill("draft:" + form.id));
    EXPECT_FALSE(button(page, TemplateDetailsDrawer::Action::openPreview)->isEnabled());
    // These actions do not depend on the images in the draft, so the running work must leave them
    // on.
    for (auto action : {TemplateDetailsDrawer::Action::edit, TemplateDetailsDrawer::Action::togglePin,
                        TemplateDetailsDrawer::Action::remove})
        EXPECT_TRUE(button(page, action)->isEnabled());
    tracker.end(key);
}

TEST_F(TemplateDetailsDrawerTest, PinningSaysTemplatePinnedAndTheButtonThenReadsUnpin) {
    FormTemplateFillPage& page = openDrawer(storeTemplate({.title = "Weekly Reading Log"}));
    EXPECT_EQ(button(page, TemplateDetailsDrawer::Action::togglePin)->text(), "Pin");
    QTest::mouseClick(button(page, TemplateDetailsDrawer::Action::togglePin), Qt::LeftButton);
    EXPECT_EQ(shownNotice(), "Template pinned");
    // The notice is there right after the click, but the button changes only when the page has
    // taken in the stored change, so this one is waited for.
    ASSERT_TRUE(settleUntil([&] { return button(page, TemplateDetailsDrawer::Action::togglePin)->text() == "Unpin"; }));
}

TEST_F(TemplateDetailsDrawerTest, DuplicateArchiveAndRestoreLeadWhereTheySay) {
    const FormTemplate form = storeTemplate({.title = "Weekly Reading Log"});
    FormTemplateFillPage& page = openDrawer(form);
    QTest::mouseClick(button(page, TemplateDetailsDrawer::Action::duplicate), Qt::LeftButton);
    ASSERT_EQ(routes.size(), 1);
    // Split at the slashes, "/forms/templates/<id>/edit" has an empty part 0, then forms,
    // templates and the id as part 3.
    const QString copyId = routes.front().section('/', 3, 3);
    EXPECT_EQ(routes.front(), "/forms/templates/" + copyId + "/edit");
    EXPECT_EQ(container->read(formTemplateServiceProvider).getFormTemplate(copyId).value().title,
              "Weekly Reading Log (Copy)");

    env.desktop.answerModal(QDialog::Accepted);
    QTest::mouseClick(button(page, TemplateDetailsDrawer::Action::toggleArchived), Qt::LeftButton);
    EXPECT_EQ(routes.back(), "/forms/archives");
    // The same button archives and restores. The next click means restore only once the page knows
    // that the template is archived, so the new label is waited for first.
    ASSERT_TRUE(settleUntil([&] { return button(page, TemplateDetailsDrawer::Action::toggleArchived)->text() == "Restore"; }));
    env.desktop.answerModal(QDialog::Accepted);
    QTest::mouseClick(button(page, TemplateDetailsDrawer::Action::toggleArchived), Qt::LeftButton);
    EXPECT_EQ(routes.back(), "/forms");
}

// Fills the share sheet's place in the service and ends at once with false, so a file can only get
// out through the save dialog.
class NoShareSheet final : public ExportShareSheet {
public:
    QCoro::Task<Result<bool, QString>> shareFile(QString, QByteArray) override { co_return Success(false); }
};

TEST_F(TemplateDetailsDrawerTest, ThePackageExportFollowsTheSaveDialog) {
    DesktopExportSaveDialog saveDialog(env.desktop);
    NoShareSheet shareSheet;
    SectionArchiveServiceParts parts{container->read(groupRepositoryProvider), clock, container->read(uuidSourceProvider),
                                     saveDialog, shareSheet};
    // These parts are optional pointers, set before the parts are moved into the service. They
    // supply the forms and their assets for the package.
    parts.formTemplates = &container->read(formTemplateRepositoryProvider);
    parts.formNoteAssets = &container->read(formNoteAssetServiceProvider);
    parts.customHeaderAssets = &container->read(customHeaderAssetServiceProvider);
    SectionArchiveService service(std::move(parts));
    // Set before openDrawer, because the screen receives the pointer while it is being built.
    packages = &service;
    const FormTemplate form = storeTemplate({.title = "Weekly Reading Log"});
    FormTemplateFillPage& page = openDrawer(form);

    // No file name stands for a save dialog that the user closed.
    env.desktop.answerSaveFile(std::nullopt);
    QTest::mouseClick(button(page, TemplateDetailsDrawer::Action::exportPackage), Qt::LeftButton);
    EXPECT_EQ(shownNotice(), QString()) << "a closed save dialog says nothing";

    QTemporaryDir folder;
    // The chosen name has no ending, and the file is then looked for as "Reading log.kfrm", so the
    // export has to add it.
    env.desktop.answerSaveFile(folder.filePath("Reading log"));
    QTest::mouseClick(button(page, TemplateDetailsDrawer::Action::exportPackage), Qt::LeftButton);
    EXPECT_TRUE(settleUntil([&] { return !shownNotice().isEmpty(); }));
    EXPECT_EQ(shownNotice(), "Export Successful");
    QFile saved(folder.filePath("Reading log.kfrm"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Reading the file back with the same service shows that it is a complete package, and the id
    // shows that it holds this template.
    const auto read = service.decodeFormsArchiveBytes(saved.readAll());
    ASSERT_TRUE(read.isSuccess());
    EXPECT_EQ(read.value().value(0).id, form.id);
}

TEST_F(TemplateDetailsDrawerTest, DeletingAskedAndCancelledKeepsTheTemplate) {
    const FormTemplate form = storeTemplate({.title = "Weekly Reading Log"});
    FormTemplateFillPage& page = openDrawer(form);
    // A refused question must end the action entirely: no route is taken, and the template can
    // still be read from the store.
    env.desktop.answerModal(QDialog::Rejected);
    QTest::mouseClick(button(page, TemplateDetailsDrawer::Action::remove), Qt::LeftButton);
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_TRUE(container->read(formTemplateServiceProvider).getFormTemplate(form.id).isSuccess());
}

TEST(TemplateDetailsDeleteImpact, FiveUsesShowAndTheRestAreOneLine) {
    std::vector<DependencyImpactEntry> entries;
    // Seven uses against a limit of five rows: 7 - 5 = 2 are left for the closing line.
    for (int index = 0; index < 7; ++index)
        entries.push_back({QStringLiteral("Form %1").arg(index), dependencyImpactFieldSubtitle("Class", 2), index == 0});
    const auto impact = TemplateDetailsActions::deleteImpact(entries);
    ASSERT_TRUE(impact.has_value());
    EXPECT_EQ(impact->title, "Delete linked Record Type form?");
    EXPECT_TRUE(impact->destructive);
    DependencyImpactDialog dialog(*impact);
    EXPECT_EQ(dialog.shownRowCount(), 5);
    EXPECT_EQ(dialog.moreText(), "...and 2 more errors");
    // With no uses there is no warning to build, so the result is empty instead of a dialog
    // without rows.
    EXPECT_FALSE(TemplateDetailsActions::deleteImpact({}).has_value());
}

TEST_F(TemplateDetailsDrawerTest, TheDrawerClosesWithEscape) {
    FormTemplateFillPage& page = openDrawer(storeTemplate({.title = "Weekly Reading Log"}));
    QApplication::setActiveWindow(screen.get());
    page.infoDrawer().shell()->setFocus();
    // The shell may hand the focus on to a child, so the key goes to whichever widget holds it.
    // The shell itself is the fallback when nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page.infoDrawer().shell(), Qt::Key_Escape);
    EXPECT_FALSE(page.isInfoDrawerOpen());
}

}  // namespace
}  // namespace form_template_fill_page_test
}  // namespace sk
