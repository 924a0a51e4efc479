#include "features/fill/inline_fill/template_inline_fill_fixture.h"
#include "features/library/form_template_detail_screen.h"
#include "features/library/form_template_fill_page.h"
#include "state/forms/form_template_detail_sources.h"
#include "state/providers/template_service_providers.h"
#include "ui/lists/empty_state.h"
#include "features/library/template_fill_action_row.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/attachments/pending_field_attachments.h"
#include "state/fill/fill_templates.h"
#include "state/providers/service_providers.h"
#include "state/shell/shell_app_bar_actions_registry.h"

#include <QLabel>
#include <QPushButton>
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

    ~FormTemplateFillPageTest() override { page.reset(); }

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
                                      [this] { ++celebrations; }});
        page->resize(900, 900);
        page->show();
        EXPECT_TRUE(settle());
        timers.advanceMilliseconds(2500);
        endFrame();
        return *page;
    }
    FormTemplateDetailController& decisions() { return page->controller(); }
    void type(const QString& fieldId, const QString& value) { fill().updateCommonValue(fieldId, Json(value.toStdString())); }
    void saveNow() {
        auto saving = decisions().requestSave();
        QCoro::waitFor(saving);
    }
    std::size_t storedRecords() {
        return container->read(savedRecordServiceProvider).getAllSavedRecords().value().size();
    }
    QString heldWarning() { return warning(); }

    std::unique_ptr<FormTemplateFillPage> page;
    QStringList routes;
    int celebrations = 0;
    bool animations = true;
};

struct RefusalCase {
    const char* name;
    std::function<void(FormTemplateFillPageTest&)> arrange;
    const char* message;
};

class Refusals : public FormTemplateFillPageTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, SaveIsRefusedWithTheReasonAndNothingIsStored) {
    openPage();
    GetParam().arrange(*this);
    saveNow();
    EXPECT_EQ(heldWarning(), QString::fromUtf8(GetParam().message));
    EXPECT_EQ(storedRecords(), 0u);
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_EQ(celebrations, 0);
}

const RefusalCase kRefusals[] = {
    {"MediaBusy",
     [](FormTemplateFillPageTest& test) {
         test.type("topic", "Charlotte's Web");
         test.container->read(attachmentProcessingTrackerProvider)
             .begin("header-image", AttachmentProcessingScope::recordFill("draft:t1"));
     },
     "Please wait until image and file processing finishes."},
    {"NotReady", [](FormTemplateFillPageTest&) {},
     "Finish the required fields and fix any validation errors before continuing."},
    {"OptionalFieldsEmptyAndCancelled",
     [](FormTemplateFillPageTest& test) {
         test.type("topic", "Charlotte's Web");
         test.env.desktop.answerModal(QDialog::Rejected);
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FormTemplateFillPageTest, SavingWhileThePreviewIsOpenIsRefused) {
    openPage();
    type("topic", "Charlotte's Web");
    type("remark", "Read aloud");
    auto opening = page->fill().controller().openPreview();
    ASSERT_TRUE(preview.state().isOpen);
    auto confirming = decisions().confirmSave();
    QCoro::waitFor(confirming);
    EXPECT_EQ(heldWarning(), "Close the PDF preview before saving this record.");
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
    ASSERT_EQ(storedRecords(), 1u);
    const auto records = container->read(savedRecordServiceProvider).getAllSavedRecords().value();
    ASSERT_EQ(routes, QStringList{"/records/" + records.front()->id});
    const auto& active = env.host.state().active;
    ASSERT_TRUE(active.has_value());
    EXPECT_EQ(active->request.title.value_or(QString()), "Good Job!");
    EXPECT_EQ(active->request.message, "Record saved successfully");
    EXPECT_EQ(celebrations, 1);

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
    ASSERT_TRUE(fill().flushAutosave());
    env.desktop.answerModal(QDialog::Rejected);
    QTest::mouseClick(page->actionRow().cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_TRUE(layer->formDrafts().getByTemplateId("t1").value().has_value());

    env.desktop.answerModal(QDialog::Accepted);
    QTest::mouseClick(page->actionRow().cancelButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(routes, QStringList{"/forms"});
    EXPECT_FALSE(layer->formDrafts().getByTemplateId("t1").value().has_value());
}

TEST_F(FormTemplateFillPageTest, LeavingWithChangesWritesTheDraftAtOnceWithoutAsking) {
    openPage();
    type("topic", "Charlotte's Web");
    EXPECT_FALSE(decisions().actions().mayLeave);
    EXPECT_TRUE(decisions().prepareToLeave());
    const auto draft = layer->formDrafts().getByTemplateId("t1");
    ASSERT_TRUE(draft.isSuccess() && draft.value().has_value());
    EXPECT_EQ(draft.value()->commonValues.value("topic", Json()), Json("Charlotte's Web"));

    // Image work still running: the page stays, with the warning.
    auto& tracker = container->read(attachmentProcessingTrackerProvider);
    const QString key = tracker.begin("header-image", AttachmentProcessingScope::recordFill("draft:t1"));
    EXPECT_FALSE(decisions().prepareToLeave());
    EXPECT_EQ(heldWarning(), "Please wait until image and file processing finishes.");
    tracker.end(key);
}

TEST_F(FormTemplateFillPageTest, RequiredOnlyInTheAppBarHidesTheOptionalFieldsAndShowsToggled) {
    openPage();
    endFrame();
    auto& bar = container->read(shellAppBarActionsRegistryProvider);
    const auto actions = bar.actionsFor("/forms/templates/t1");
    ASSERT_TRUE(actions.has_value());
    ASSERT_TRUE(actions->primary.has_value());
    EXPECT_EQ(actions->primary->label.value_or(QString()), "Required Only");
    ASSERT_TRUE(actions->primary->onPressed);
    (*actions->primary->onPressed)();
    endFrame();
    EXPECT_TRUE(state().hideNotRequired);
    EXPECT_TRUE(bar.actionsFor("/forms/templates/t1")->primary->isToggled);
}

TEST_F(FormTemplateFillPageTest, SaveRecordIsReachedByTabAndPressedWithEnter) {
    openPage();
    type("topic", "Charlotte's Web");
    type("remark", "Read aloud");
    QApplication::setActiveWindow(page.get());
    page->fill().pageView()->setFocus();
    QPushButton* save = page->actionRow().saveButton();
    for (int step = 0; step < 40 && QApplication::focusWidget() != save; ++step)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page.get(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), save);
    QTest::keyClick(save, Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return !routes.isEmpty(); }));
    EXPECT_EQ(storedRecords(), 1u);
}

// The whole page over the program's sources: loading, not found, the fill, and the redirect when
// the shown template is deleted elsewhere.
class FormTemplateDetailScreenTest : public FormTemplateFillPageTest {
protected:
    FormTemplateDetailScreen& openScreen(const QString& templateId) {
        FormTemplateDetailScreenSeams made{
            [this](FormTemplateDetailSources&) { return seams(); },
            container->read(shellAppBarActionsRegistryProvider),
            env.desktop,
            env.notifications,
            container->read(usageStatsServiceProvider),
            clock,
            [this](const QString& route) { routes << route; },
            [this] { ++celebrations; }};
        screen = std::make_unique<FormTemplateDetailScreen>(
            std::make_unique<FormTemplateDetailSources>(*container, templateId), std::move(made));
        screen->resize(900, 900);
        screen->show();
        return *screen;
    }
    ~FormTemplateDetailScreenTest() override { screen.reset(); }

    std::unique_ptr<FormTemplateDetailScreen> screen;
};

TEST_F(FormTemplateDetailScreenTest, AnIdOfNoTemplateShowsFormNotFoundWithAWayBack) {
    FormTemplateDetailScreen& shown = openScreen("missing");
    ASSERT_TRUE(settleUntil([&] { return shown.currentView()->objectName() == "TemplateDetailEmpty"; }));
    auto* empty = qobject_cast<EmptyState*>(shown.currentView());
    ASSERT_NE(empty, nullptr);
    bool titled = false;
    for (const QLabel* label : empty->findChildren<QLabel*>()) titled = titled || label->text() == "Form not found";
    EXPECT_TRUE(titled);
    QTest::mouseClick(empty->actionButton(), Qt::LeftButton);
    EXPECT_EQ(routes, QStringList{"/forms"});
}

TEST_F(FormTemplateDetailScreenTest, TheShownTemplateDeletedElsewhereSendsThePageToFormsOnce) {
    auto& service = container->read(formTemplateServiceProvider);
    const auto stored = service.createFormTemplate({.title = "Weekly Reading Log",
                                                    .fields = {text("topic", FormFieldRequirementState::required)}});
    ASSERT_TRUE(stored.isSuccess());
    FormTemplateDetailScreen& shown = openScreen(stored.value().id);
    ASSERT_TRUE(settleUntil([&] { return shown.content() != nullptr; }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(service.deleteFormTemplate(stored.value().id).isSuccess());
    ASSERT_TRUE(settleUntil([&] { return !routes.isEmpty(); }));
    for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(routes, QStringList{"/forms"});
}

}  // namespace
}  // namespace form_template_fill_page_test
}  // namespace sk
