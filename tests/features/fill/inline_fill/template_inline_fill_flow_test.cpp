/*
 * Runs the whole fill view over a real session: splash, form, draft, outline, custom header,
 * preview and filling by keyboard. A test hosts a template, lets the queued handoff reach the
 * session, moves the manual timers past the splash and then works through widgets or the session,
 * checking the other side. Preview renders wait at a gate until the test releases them, and modal
 * dialogs are answered in advance. The order matters: a dialog's answer must be set before the
 * step that opens it, and layout or focus is read after the frame has ended.
 */
#include "domain/common/json_reader.h"
#include "domain/entities/header_runtime_fields.h"
#include "features/fill/inline_fill/template_inline_fill_fixture.h"
#include "features/fill/statistics/statistics_field_block.h"
#include "state/forms/form_subpage_outline.h"
#include "ui/fields/body/shared_form_body.h"
#include "ui/fields/body/shared_form_field_card.h"
#include "ui/fields/field_input.h"
#include "ui/fields/form_field_renderer.h"
#include "ui/header_footer/custom_header_preview_block.h"
#include "ui/header_footer/custom_header_section.h"
#include "ui/loading/form_title_splash.h"
#include "ui/pdf_preview/zoomable_pdf_preview.h"
#include "ui/popover/app_anchor_dropdown_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace template_inline_fill_flow_test {
namespace {

using Content = TemplateInlineFillController::Content;
using test::fieldOf;
using test::templateOf;

FormField text(const QString& id, FormFieldRequirementState requiredness) {
    FormField field = fieldOf(id, FormFieldType::textInput);
    field.setRequiredness(requiredness);
    return field;
}

// One required and one optional text field.
FormTemplate twoFields(const QString& id = QStringLiteral("t1")) {
    return templateOf(id, {text("name", FormFieldRequirementState::required),
                           text("remark", FormFieldRequirementState::optional)});
}

// Visibility is judged relative to root, so a label on a hidden pane inside root does not count,
// while root itself need not be on screen. The text must match in full.
bool shows(const QWidget& root, const QString& text) {
    for (const QLabel* label : root.findChildren<QLabel*>())
        if (label->isVisibleTo(&root) && label->text() == text) return true;
    return false;
}

class TemplateInlineFillFlowTest : public test::TemplateInlineFillFixture {
protected:
    Content content() { return screen().content(); }
    // The outline entry of the field.
    FormSubpageOutlineEntry entryOf(const QString& fieldId) {
        // The entries are built afresh from the fields visible now, so a hidden field has none. A
        // missing field marks the test as failed but does not stop it; the caller goes on with a
        // default entry.
        for (const FormSubpageOutlineEntry& entry : buildFormSubpageOutlineEntries(screen().visibleFields(), true))
            if (entry.kind == FormSubpageOutlineEntryKind::field && entry.field.id == fieldId) return entry;
        ADD_FAILURE() << "no entry for " << fieldId.toStdString();
        return {};
    }
    // The line edit of the field's card on the page, or of its input in the custom header.
    QLineEdit* lineEditOf(const QString& fieldId) {
        // Cards are searched first, in all bodies of the page. A card that matches ends the search
        // even if it holds no line edit, and then the result is null; the header is tried only
        // when no card has the field.
        for (SharedFormBody* body : page().bodies())
            for (qsizetype index = 0; index < body->cardCount(); ++index)
                if (body->cardAt(index)->args().field.id == fieldId) return body->cardAt(index)->findChild<QLineEdit*>();
        FormFieldRenderer* header = headerInputOf(fieldId);
        return header ? header->findChild<QLineEdit*>() : nullptr;
    }
    // The input of the field in the custom header.
    FormFieldRenderer* headerInputOf(const QString& fieldId) {
        if (const CustomHeaderSection* header = page().customHeader()) {
            // A block can carry a main input and a subtitle input, each with its own field id, and
            // either may be null.
            for (const CustomHeaderPreviewBlock* block : header->visibleBlocks())
                for (FormFieldRenderer* input : {block->input(), block->subtitleInput()})
                    if (input && input->input()->args().field.id == fieldId) return input;
        }
        return nullptr;
    }
    static void press(int key) {
        // Keys go to whichever widget has the focus, as they would for a user. Without a focused
        // widget the assertion leaves this helper but not the test that called it.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, static_cast<Qt::Key>(key));
        QCoreApplication::processEvents();
    }
    // Tabs on until `reached` holds (at most 80 presses).
    bool tabUntil(const std::function<bool(QWidget*)>& reached) {
        // The check comes before the press, so a widget that already has the focus counts without
        // any Tab. The limit ends the search when the target is not in the tab order, and the last
        // line still looks at where the 80th press landed.
        for (int presses = 0; presses < 80; ++presses) {
            if (reached(QApplication::focusWidget())) return true;
            press(Qt::Key_Tab);
        }
        return reached(QApplication::focusWidget());
    }
};

TEST_F(TemplateInlineFillFlowTest, TheSplashStaysTwoAndAHalfSecondsAndUntilTheSessionIsLoaded) {
    host(twoFields());
    // The template reaches the session in a queued call, not while the view is made.
    EXPECT_TRUE(state().formTemplate.id.isEmpty());
    ASSERT_NE(view->splash(), nullptr);
    EXPECT_EQ(view->splash()->title(), "Form t1");
    // Loading has finished here but no manual time has passed, so the splash can only be standing
    // for its minimum of 2500 ms.
    ASSERT_TRUE(settle());
    EXPECT_EQ(content(), Content::splash);
    timers.advanceMilliseconds(2499);
    EXPECT_EQ(content(), Content::splash);
    timers.advanceMilliseconds(1);
    EXPECT_EQ(content(), Content::form);
    // The splash is gone and not merely hidden, so a test must not keep its pointer past this
    // point.
    EXPECT_EQ(view->splash(), nullptr);
    EXPECT_EQ(view->currentView(), view->pageView());
    endFrame();
    // The host hears each change once: true when the splash comes, false when it goes. A repeated
    // report would lengthen the list.
    EXPECT_EQ(splashReports, (QList<bool>{true, false}));
}

TEST_F(TemplateInlineFillFlowTest, TheSplashWaitsForALoadingLongerThanItsMinimum) {
    FormTemplate blank = twoFields();
    // A title of spaces counts as no title, so the splash falls back to its loading text.
    blank.title = QStringLiteral("  ");
    host(blank);
    EXPECT_EQ(view->splash()->title(), "Loading...");
    timers.advanceMilliseconds(2500);  // before the queued loading ran
    EXPECT_EQ(content(), Content::splash);
    ASSERT_TRUE(settle());
    // The minimum was used up before the loading ended, so the form comes at once, with no further
    // time advanced.
    EXPECT_EQ(content(), Content::form);
}

TEST_F(TemplateInlineFillFlowTest, ALoadedTemplateOpenedAgainShowsTheSplashWithoutReadingTheDraftAgain) {
    open(twoFields());
    // Only the view goes. The session belongs to the fixture and keeps t1 loaded, which is the
    // state this test needs.
    view.reset();
    drafts->failReads = true;  // a second read would leave the status line "Error loading draft"
    host(twoFields());
    endFrame();
    EXPECT_EQ(content(), Content::splash);
    timers.advanceMilliseconds(2500);
    EXPECT_EQ(content(), Content::form);
    EXPECT_NE(state().statusMessage, kDraftLoadFailedStatus);
}

TEST_F(TemplateInlineFillFlowTest, AnotherTemplateRestartsTheSplashAndTheFirstPage) {
    open(twoFields());
    // Starts from the options in use, so that the template is the only thing that changes.
    TemplateInlineFillOptions options = screen().options();
    options.formTemplate = twoFields("t2");
    screen().setOptions(options);
    EXPECT_EQ(content(), Content::splash);
    // Waits for the new id first, so that settling is asked of t2 and not of a session that still
    // holds t1.
    ASSERT_TRUE(settleUntil([this] { return state().formTemplate.id == "t2"; }));
    ASSERT_TRUE(settle());
    // The minimum is counted anew from the change: the 2500 ms spent in open() do not help, and
    // 2499 ms are still one too few.
    timers.advanceMilliseconds(2499);
    EXPECT_EQ(content(), Content::splash);
    timers.advanceMilliseconds(1);
    EXPECT_EQ(content(), Content::form);
}

TEST_F(TemplateInlineFillFlowTest, AViewGoneBeforeTheQueuedCallLeavesTheSessionAlone) {
    host(twoFields());
    view.reset();
    // Gives the queued handoff its chance to run. The session's empty template id then shows that
    // the call did nothing once its view was gone.
    QCoreApplication::processEvents();
    EXPECT_TRUE(state().formTemplate.id.isEmpty());
}

TEST_F(TemplateInlineFillFlowTest, LeavingWritesWhatWasTypedSinceTheLastAutosave) {
    open(twoFields());
    fill().updateCommonValue("name", Json("Aminah"));
    // This local hides the fixture's saves, which counts clicks on the host's button; here it is
    // the number of draft writes so far.
    const int saves = drafts->saves;
    view.reset();
    // Exactly one write, and it has happened by the time reset() returns, as no event loop runs in
    // between.
    EXPECT_EQ(drafts->saves, saves + 1);
    const auto draft = layer->formDrafts().getByTemplateId("t1");
    ASSERT_TRUE(draft.isSuccess() && draft.value().has_value());
    EXPECT_EQ(jsonMember(draft.value()->commonValues, "name"), Json("Aminah"));
}

TEST_F(TemplateInlineFillFlowTest, TheOutlineIsRegisteredOnceWithThePreviewAvailabilityTheHostGives) {
    TemplateInlineFillOptions options;
    options.isPreviewAvailable = true;
    open(twoFields(), options);
    ASSERT_TRUE(route().has_value());
    EXPECT_EQ(screen().routePath(), "/forms/templates/t1");
    EXPECT_EQ(route()->mode, FormSubpagePanelMode::fill);
    // Whether the outline lists a preview entry and whether that entry is available are two flags;
    // the option set above is checked through the second.
    EXPECT_TRUE(route()->includePreviewEntry);
    EXPECT_TRUE(route()->isPreviewAvailable);
    EXPECT_EQ(route()->fields.size(), 2);
    view.reset();
    // The registration is looked up after the event loop has run, so its removal need not happen
    // inside the view's destructor.
    QCoreApplication::processEvents();
    EXPECT_FALSE(outline().stateFor("/forms/templates/t1").has_value());
}

TEST_F(TemplateInlineFillFlowTest, TheHostHearsEveryCommonValueAndMayBuildItsOwnClassSelector) {
    QList<std::pair<QString, Json>> heard;
    int built = 0;
    TemplateInlineFillHostParts parts;
    parts.onCommonValueChanged = [&heard](const FormField& field, const Json& value) {
        heard.append({field.id, value});
    };
    // Takes the place of the built-in class selector. The form's one selector stands first and
    // arrives with ordinal 1, and the returned widget must turn up in the page.
    parts.classSelectorBlockBuilder = [&built](const FormField& field, int ordinal, const InlineFillState& fillState,
                                               InlineFillController&) -> QWidget* {
        ++built;
        EXPECT_EQ(field.id, "cs");
        EXPECT_EQ(ordinal, 1);
        EXPECT_EQ(fillState.formTemplate.id, "t1");
        auto* own = new QLabel(QStringLiteral("Transit class"));
        own->setObjectName(QStringLiteral("HostClassSelector"));
        return own;
    };
    FormTemplate form = twoFields();
    form.fields.prepend(fieldOf("cs", FormFieldType::classSelector, R"({"version":3,"fieldType":"numeric"})"));
    host(form, {}, std::move(parts));
    ASSERT_TRUE(settle());
    timers.advanceMilliseconds(2500);
    endFrame();
    // At least once and not exactly once, since the page may ask for the block again.
    EXPECT_GE(built, 1);
    EXPECT_NE(page().findChild<QLabel*>("HostClassSelector"), nullptr);
    QLineEdit* name = lineEditOf("name");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClicks(name, "A");
    // One key press must give one report. The class selector adds nothing to the list, although it
    // is on the form too.
    EXPECT_EQ(heard, (QList<std::pair<QString, Json>>{{"name", Json("A")}}));
}

TEST_F(TemplateInlineFillFlowTest, TheStatisticsCountTheChosenClassOnceItsStudentsHaveLoaded) {
    storeClass("c1", 3);
    open(templateOf("t1", {fieldOf("cs", FormFieldType::classSelector, R"({"version":3,"fieldType":"attendance"})"),
                           fieldOf("stats", FormFieldType::statistics, R"({"sourceFieldId":"cs"})")}));
    // The pointer is taken before a class is chosen and read afterwards, so the test also relies
    // on the page keeping this block and not building another.
    auto* block = page().findChild<StatisticsFieldBlock*>();
    ASSERT_NE(block, nullptr);
    fill().selectClass("c1");
    // No answer is given: the students' arrival alone counts them.
    EXPECT_TRUE(settleUntil([block] { return block->lastBuild().model.totalCount == 3; }));
}

TEST_F(TemplateInlineFillFlowTest, TypingRedrawsOnlyTheFieldTypedIn) {
    open(twoFields());
    QLineEdit* name = lineEditOf("name");
    QLineEdit* remark = lineEditOf("remark");
    // Both pointers are kept from before the typing. Comparing them with a new search afterwards
    // shows whether a card was built again, which would cost the user the focus and the cursor
    // position.
    ASSERT_TRUE(name && remark);
    name->setFocus();
    QTest::keyClicks(name, "Ami");
    endFrame();
    EXPECT_EQ(state().commonValues.value("name", Json()), Json("Ami"));
    // The same inputs, not built again.
    EXPECT_EQ(lineEditOf("name"), name);
    EXPECT_EQ(lineEditOf("remark"), remark);
}

TEST_F(TemplateInlineFillFlowTest, AValueTypedInTheHeaderIsACommonValueAndComesBackWithTheDraft) {
    FormTemplate form = twoFields();
    form.customHeaderEnabled = true;
    HeaderContentBlock centre = defaultHeaderContentBlock(HeaderContentBlockPosition::center);
    centre.label = QStringLiteral("School");
    centre.field.type = HeaderContentFieldType::textInput;
    form.customHeaderSettings = sanitizeCustomHeaderSettings({.contentCount = 1, .blocks = {centre}});
    // The id under which the header's value is stored comes from the settings, so it is worked out
    // here from the sanitized ones and not written down.
    const QString headerFieldId = buildVisibleHeaderRuntimeFields(form.customHeaderSettings).first().id;
    open(form);
    QLineEdit* school = lineEditOf(headerFieldId);
    ASSERT_NE(school, nullptr);
    school->setFocus();
    QTest::keyClicks(school, "SK Taman Melati");
    endFrame();
    EXPECT_EQ(state().commonValues.value(headerFieldId.toStdString(), Json()), Json("SK Taman Melati"));
    view.reset();  // writes the draft

    // Without this the session would still hold t1, and reopening it would show the value without
    // reading the draft. Loading t2 forces the next open() to bring t1 back from the store.
    fill().setTemplate(twoFields("t2"));  // another form filled in between
    ASSERT_TRUE(settle());
    open(form);
    EXPECT_EQ(state().commonValues.value(headerFieldId.toStdString(), Json()), Json("SK Taman Melati"));
    ASSERT_NE(lineEditOf(headerFieldId), nullptr);
    EXPECT_EQ(lineEditOf(headerFieldId)->text(), "SK Taman Melati");
}

TEST_F(TemplateInlineFillFlowTest, WhatIsTypedInTheCustomHeaderIsSavedWithTheRecord) {
    FormTemplate form = twoFields();
    form.customHeaderEnabled = true;
    HeaderContentBlock left = defaultHeaderContentBlock(HeaderContentBlockPosition::left);
    left.field.type = HeaderContentFieldType::textInput;
    HeaderContentBlock centre = defaultHeaderContentBlock(HeaderContentBlockPosition::center);
    centre.field.type = HeaderContentFieldType::textInput;
    form.customHeaderSettings = sanitizeCustomHeaderSettings({.contentCount = 2, .blocks = {left, centre}});
    const QList<FormField> header = buildVisibleHeaderRuntimeFields(form.customHeaderSettings);
    ASSERT_EQ(header.size(), 3);  // the left input, the centre input and its subtitle
    open(form);
    // Matched by index with the header fields above, so the order is left input, centre input,
    // subtitle.
    const QStringList typed{"Year 5", "SK Taman Melati", "Term 1"};
    for (int index = 0; index < header.size(); ++index) {
        FormFieldRenderer* renderer = headerInputOf(header[index].id);
        ASSERT_NE(renderer, nullptr) << header[index].id.toStdString();
        // The subtitle takes several lines.
        QWidget* input = renderer->findChild<QLineEdit*>();
        // A single-line input is tried first, then the multi-line one; a renderer with neither
        // stops the test.
        if (!input) input = renderer->findChild<QPlainTextEdit*>();
        ASSERT_NE(input, nullptr) << header[index].id.toStdString();
        input->setFocus();
        QTest::keyClicks(input, typed[index]);
        endFrame();
    }
    // The name is required, so it gets a value before the record is saved.
    fill().updateCommonValue("name", Json("Aminah"));
    endFrame();
    // saveRecord() is a coroutine; waitFor runs the event loop until it has finished and then
    // hands over its result.
    const InlineFillSaveResult saved = QCoro::waitFor(fill().saveRecord());
    ASSERT_TRUE(saved.savedRecordId.has_value()) << saved.errorMessage.value_or(QString()).toStdString();
    const auto record = container->read(savedRecordServiceProvider).getSavedRecord(*saved.savedRecordId);
    ASSERT_TRUE(record.isSuccess());
    for (int index = 0; index < header.size(); ++index) {
        // Read back from the record service and not from the session, so the values must really
        // have been stored.
        EXPECT_EQ(record.value().commonValues.value(header[index].id.toStdString(), Json()), Json(typed[index].toStdString()))
            << header[index].id.toStdString();
    }
}

TEST_F(TemplateInlineFillFlowTest, ThePreviewAsksAboutEmptyOptionalFieldsAndBlocksSavingWhileGenerating) {
    open(twoFields());
    fill().updateCommonValue("name", Json("Aminah"));
    QString asked;
    // The answer is set before openPreview() because the dialog is modal and the test could not
    // act while it is open. It gathers the label texts, each followed by a bar, and then declines.
    env.desktop.answerModal([&asked](QDialog& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>()) asked += label->text() + "|";
        return int(QDialog::Rejected);
    });
    screen().openPreview();
    EXPECT_TRUE(asked.contains("Some optional fields are still empty. Continue anyway?"));
    EXPECT_TRUE(asked.contains("Export"));
    EXPECT_EQ(content(), Content::form);
    // Declining must leave the form in place and start no render at all.
    EXPECT_EQ(render.started, 0);

    env.desktop.answerModal(QDialog::Accepted);
    screen().openPreview();
    EXPECT_EQ(content(), Content::preview);
    // The render is held at the gate, so the preview stays in its generating state for as long as
    // these checks need.
    EXPECT_TRUE(preview.state().blocksSaving());
    EXPECT_TRUE(shows(*view->previewPane(), "Generating PDF preview"));
    EXPECT_TRUE(shows(*view->previewPane(), "Saving is disabled until this preview finishes or you return to the form."));
    // The host's buttons stand in the preview's header.
    EXPECT_TRUE(view->previewPane()->isAncestorOf(saveButton));
}

TEST_F(TemplateInlineFillFlowTest, ANotReadyFillShowsItsErrorsAndNoPreview) {
    open(twoFields());
    // Nothing has been typed, so the required name is missing. That is reported as a warning and
    // on the field itself, and no dialog is answered here because none is expected.
    screen().openPreview();
    EXPECT_EQ(content(), Content::form);
    EXPECT_EQ(warning(), "Finish the required fields and fix any validation errors before continuing.");
    EXPECT_EQ(state().validationErrors.value("name"), "This field is required");
}

TEST_F(TemplateInlineFillFlowTest, AFailedPreviewIsRetriedAndAJumpToAFieldClosesIt) {
    open(twoFields());
    fill().updateCommonValue("name", Json("Aminah"));
    // With the optional field filled as well there is no question to confirm, so no modal answer
    // has to be set.
    fill().updateCommonValue("remark", Json("Good"));
    screen().openPreview();
    // Lets the waiting render go on and throw, which must end as an error state in the pane and
    // not as an exception in the test.
    render.release(true);
    ASSERT_TRUE(settleUntil([this] { return preview.state().status == InlineFillPdfPreviewStatus::error; }));
    EXPECT_TRUE(shows(*view->previewPane(), "PDF preview could not be generated."));
    view->previewPane()->retryButton()->click();
    // The retry is generating again as soon as it is clicked, and it waits at the same gate. The
    // next release, without an argument, passes it on to the real exporter.
    EXPECT_EQ(preview.state().status, InlineFillPdfPreviewStatus::generating);
    render.release();
    ASSERT_TRUE(settleUntil([this] { return preview.state().status == InlineFillPdfPreviewStatus::ready; }));
    EXPECT_EQ(view->previewPane()->currentPane(), view->previewPane()->pdf()->parentWidget());
    // One render for the failure and one for the retry; showing the finished PDF must not start a
    // third.
    EXPECT_EQ(render.started, 2);

    // The jump goes through the outline, under the route path that the view registered. It has to
    // close the preview first, because the field is on the form.
    outline().requestJump(screen().routePath(), entryOf("remark"));
    endFrame();
    EXPECT_EQ(content(), Content::form);
    EXPECT_FALSE(preview.state().isOpen);
    // The host has a single Save button, which moves between the preview's header and the page.
    EXPECT_TRUE(page().isAncestorOf(saveButton));
}

TEST_F(TemplateInlineFillFlowTest, BackToFormClosesThePreview) {
    open(twoFields());
    fill().updateCommonValue("name", Json("Aminah"));
    fill().updateCommonValue("remark", Json("Good"));
    screen().openPreview();
    // Closed while its render is still waiting at the gate, so going back does not depend on the
    // render having ended.
    view->previewPane()->closeButton()->click();
    EXPECT_EQ(content(), Content::form);
    EXPECT_EQ(view->previewPane()->closeButton()->toolTip(), "Back to Form");
}

TEST_F(TemplateInlineFillFlowTest, AThreePageFormWithAClassSelectorIsFilledByKeysAlone) {
    storeClass("c1", 2);
    // Two page breaks split the three fields over pages 0, 1 and 2.
    FormTemplate form = templateOf(
        "t1", {fieldOf("cs", FormFieldType::classSelector, R"({"version":3,"fieldType":"numeric"})"),
               fieldOf("pb1", FormFieldType::pageBreak), text("topic", FormFieldRequirementState::required),
               fieldOf("pb2", FormFieldType::pageBreak), text("remark", FormFieldRequirementState::optional)});
    open(form);
    view->activateWindow();
    // The focus starts on the view itself, so each control has to be reached by Tab from there.
    view->setFocus();
    QCoreApplication::processEvents();

    // Page 1: the class, chosen from its picker.
    ASSERT_TRUE(tabUntil([](QWidget* focused) { return qobject_cast<AppAnchorDropdownField*>(focused) != nullptr; }))
        << "the class picker is not reached";
    press(Qt::Key_Space);   // opens the list: "Create New Class", then the class
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_EQ(state().selectedClassId, "c1");
    endFrame();
    // The button is asked for anew at each check, so the search still works if the page replaces
    // it on the way.
    ASSERT_TRUE(tabUntil([this](QWidget* focused) { return focused == page().nextButton(); }));
    press(Qt::Key_Return);
    EXPECT_EQ(screen().pageIndex(), 1);

    // Page 2: the topic, then Next.
    ASSERT_TRUE(tabUntil([this](QWidget* focused) { return focused == lineEditOf("topic"); }));
    QTest::keyClicks(QApplication::focusWidget(), "Fractions");
    ASSERT_TRUE(tabUntil([this](QWidget* focused) { return focused == page().nextButton(); }));
    press(Qt::Key_Return);
    EXPECT_EQ(screen().pageIndex(), 2);

    // Page 3: the remark, and the host's button after Back.
    ASSERT_TRUE(tabUntil([this](QWidget* focused) { return focused == lineEditOf("remark"); }));
    QTest::keyClicks(QApplication::focusWidget(), "Well done");
    ASSERT_TRUE(tabUntil([this](QWidget* focused) { return focused == saveButton; }));
    // Return presses this button because the fixture makes it an auto-default one; a plain push
    // button takes Space alone.
    press(Qt::Key_Return);
    EXPECT_EQ(saves, 1);
    endFrame();
    // Read at the end, two page changes later: leaving a page must not lose what was typed on it.
    EXPECT_EQ(state().commonValues.value("topic", Json()), Json("Fractions"));
    EXPECT_EQ(state().commonValues.value("remark", Json()), Json("Well done"));

    // The outline's preview entry (the marks are optional and empty), then Escape back to the form.
    env.desktop.answerModal(QDialog::Accepted);
    outline().requestPreviewJump(screen().routePath());
    endFrame();
    ASSERT_EQ(content(), Content::preview);
    // Escape goes to the focused widget, so the focus is first put inside the preview pane.
    view->previewPane()->closeButton()->setFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(content(), Content::form);
}

}  // namespace
}  // namespace template_inline_fill_flow_test
}  // namespace sk
