/*
 * Drives the paged inline fill through its edge cases and checks what the screen shows and what
 * state it leaves behind. The cases are rows of one table: each row has a name and a function that
 * gets a fresh fixture, opens a template built by the helpers below, acts on the screen or on
 * state it listens to, and reads the page back as label texts, field ids and positions. Changes
 * made through shared state, such as outline jumps and reuse intents, are followed by endFrame
 * before their effect is checked.
 */
#include "domain/entities/page_artwork_runtime_fields.h"
#include "features/fill/inline_fill/template_inline_fill_fixture.h"
#include "state/forms/form_subpage_outline.h"
#include "support/param_name.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/records/saved_record_reuse_intent.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/fields/body/shared_form_body.h"
#include "ui/fields/body/shared_form_field_card.h"
#include "ui/fields/field_input.h"
#include "ui/fields/form_field_renderer.h"
#include "ui/header_footer/custom_header_preview_block.h"
#include "ui/header_footer/custom_header_section.h"
#include "ui/loading/form_title_splash.h"
#include "ui/pdf_preview/zoomable_pdf_preview.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace template_inline_fill_test {
namespace {

using Content = TemplateInlineFillController::Content;
using test::fieldOf;
using test::templateOf;

// Works on its own copy of the field. Without a description the field keeps whatever description
// it came with.
FormField titled(FormField field, const char* title, const char* description = nullptr) {
    field.label = QString::fromUtf8(title);
    if (description) field.description = QString::fromUtf8(description);
    return field;
}

// Requiredness is set outright, since the hide toggle tells fields apart by it.
FormField optionalText(const QString& id) {
    FormField field = fieldOf(id, FormFieldType::textInput);
    field.setRequiredness(FormFieldRequirementState::optional);
    return field;
}

FormField requiredText(const QString& id) {
    FormField field = fieldOf(id, FormFieldType::textInput);
    field.setRequiredness(FormFieldRequirementState::required);
    return field;
}

// a | b | c on three pages.
FormTemplate threePages(const QString& id = QStringLiteral("t1")) {
    // A break's label titles the page that follows it, so the first page has no title of its own
    // here.
    return templateOf(id, {optionalText("a"), titled(fieldOf("pb1", FormFieldType::pageBreak), "Second"),
                           optionalText("b"), titled(fieldOf("pb2", FormFieldType::pageBreak), "Third"),
                           optionalText("c")});
}

// Visibility is asked relative to root, so labels hidden inside the page are left out while the
// answer does not depend on root itself being on screen.
QStringList labelTexts(const QWidget& root) {
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>())
        if (label->isVisibleTo(&root)) texts << label->text();
    return texts;
}

// Goes through bodies and then cards in order, so comparing the result with a list checks the
// order of the fields as well as their presence. Header and footer image picks are cards too and
// appear under their runtime ids.
QStringList shownFieldIds(InlineFillPageView& page) {
    QStringList ids;
    for (SharedFormBody* body : page.bodies())
        for (qsizetype index = 0; index < body->cardCount(); ++index) ids << body->cardAt(index)->args().field.id;
    return ids;
}

// root must be an ancestor of child, as mapTo requires. Tops measured against the same root can be
// compared with each other.
int topIn(const QWidget& root, const QWidget& child) { return child.mapTo(&root, QPoint(0, 0)).y(); }

// The case functions are lambdas outside the class and reach the fixture through a reference, so
// the members they use are made public here.
class TemplateInlineFillTest : public test::TemplateInlineFillFixture {
public:
    using TemplateInlineFillFixture::container;
    using TemplateInlineFillFixture::endFrame;
    using TemplateInlineFillFixture::env;
    using TemplateInlineFillFixture::fill;
    using TemplateInlineFillFixture::open;
    using TemplateInlineFillFixture::outline;
    using TemplateInlineFillFixture::page;
    using TemplateInlineFillFixture::render;
    using TemplateInlineFillFixture::route;
    using TemplateInlineFillFixture::saveButton;
    using TemplateInlineFillFixture::screen;
    using TemplateInlineFillFixture::settleAttachments;
    using TemplateInlineFillFixture::sources;
    using TemplateInlineFillFixture::state;
    using TemplateInlineFillFixture::warning;
};

// One edge case of the paged fill: what is set up and what the screen must show.
struct EdgeCase {
    const char* name;
    // Returns void, which lets a case use ASSERT macros. As the function is the whole test body, a
    // failed ASSERT ends the case.
    std::function<void(TemplateInlineFillTest&)> check;
};

class TemplateInlineFillEdgeCases : public TemplateInlineFillTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(TemplateInlineFillEdgeCases, BehaveAsTheTeacherExpects) { GetParam().check(*this); }

const EdgeCase kEdgeCases[] = {
    {"OnePageHasNoIndicatorNorNavigationAndTheHostButtonsLast",
     [](TemplateInlineFillTest& test) {
         FormTemplate form = templateOf("t1", {optionalText("a"), optionalText("b")});
         // The footer image pick is not among the template's fields. The flag adds it, and it must
         // come after b.
         form.footerImagePickEnabled = true;
         test.open(form);
         InlineFillPageView& page = test.page();
         EXPECT_EQ(page.findChild<QWidget*>("InlineFillPageIndicator"), nullptr);
         EXPECT_EQ(page.backButton(), nullptr);
         EXPECT_EQ(page.nextButton(), nullptr);
         ASSERT_TRUE(page.isAncestorOf(test.saveButton));
         EXPECT_TRUE(test.saveButton->isVisibleTo(&page));
         EXPECT_EQ(shownFieldIds(page), (QStringList{"a", "b", kPageArtworkRuntimeFooterImageFieldId}));
     }},
    {"ThreePagesShowBackAndNextPerPageAndTheHostButtonsBetweenNavigationAndFooter",
     [](TemplateInlineFillTest& test) {
         // Traced over the pages: the first has Next alone, the second has Back and Next, the
         // third has Back alone together with the save button and the footer image.
         FormTemplate form = threePages();
         form.footerImagePickEnabled = true;
         test.open(form);
         InlineFillPageView& page = test.page();
         EXPECT_TRUE(labelTexts(page).contains("Page 1 of 3"));
         EXPECT_EQ(page.backButton(), nullptr);
         ASSERT_NE(page.nextButton(), nullptr);
         EXPECT_FALSE(test.saveButton->isVisibleTo(&page));
         // The page reference is kept across the clicks, so the view has to be refilled in place.
         // The new label is expected right after the click, without a frame in between. The
         // buttons are fetched anew each time because a page may lack one.
         page.nextButton()->click();
         EXPECT_TRUE(labelTexts(page).contains("Page 2 of 3"));
         EXPECT_NE(page.backButton(), nullptr);
         ASSERT_NE(page.nextButton(), nullptr);
         page.nextButton()->click();
         EXPECT_TRUE(labelTexts(page).contains("Page 3 of 3"));
         ASSERT_NE(page.backButton(), nullptr);
         EXPECT_EQ(page.nextButton(), nullptr);
         ASSERT_TRUE(page.isAncestorOf(test.saveButton));
         EXPECT_EQ(shownFieldIds(page), (QStringList{"c", kPageArtworkRuntimeFooterImageFieldId}));
         // Pending layout work must run first, or the tops compared below could be those from
         // before the page change.
         QCoreApplication::processEvents();
         const QWidget& content = *page.scrollView()->widget();
         // The footer image has a body of its own, apart from the one with c, which leaves room
         // for the navigation and the save button between the two.
         const SharedFormBody* footer = page.bodies().last();
         EXPECT_LT(topIn(content, *page.backButton()), topIn(content, *test.saveButton));
         EXPECT_LT(topIn(content, *test.saveButton), topIn(content, *footer));
         page.backButton()->click();
         EXPECT_EQ(test.screen().pageIndex(), 1);
     }},
    {"HidingFieldsThatAreNotRequiredKeepsThePageInRange",
     [](TemplateInlineFillTest& test) {
         // The first page break only titles the first page once the field before it is hidden.
         test.open(templateOf("t1", {optionalText("a"), fieldOf("pb1", FormFieldType::pageBreak), optionalText("b"),
                                     fieldOf("pb2", FormFieldType::pageBreak), requiredText("c")}));
         // Index 2 is the last of three pages. With a and b hidden the first break no longer
         // starts a page, so at most two pages remain and the old index would point past the end.
         test.screen().goToPage(2);
         test.fill().toggleHideNotRequired();
         test.endFrame();
         EXPECT_LT(test.screen().pageIndex(), test.screen().pages().size());
         // value(0) gives an empty section when the page has none, so a page without fields
         // compares 0 with 0 instead of reading out of bounds.
         EXPECT_EQ(shownFieldIds(test.page()).size(), test.screen().page().sections.value(0).fields.size());
     }},
    {"ABlankPageTitleWithADescriptionShowsUntitledPage",
     [](TemplateInlineFillTest& test) {
         // A break ahead of the first field starts no new page but describes the first one. Its
         // label of two spaces counts as blank, and the description is what keeps the heading on
         // screen.
         FormField lead = fieldOf("pb0", FormFieldType::pageBreak);
         lead.label = QStringLiteral("  ");
         lead.description = QStringLiteral("Fill in before the trip");
         test.open(templateOf("t1", {lead, optionalText("a")}));
         const QStringList texts = labelTexts(test.page());
         EXPECT_TRUE(texts.contains("Untitled Page"));
         EXPECT_TRUE(texts.contains("Fill in before the trip"));
     }},
    {"ASectionWithOnlyAHeadingShowsItAndOneWithNeitherIsLeftOut",
     [](TemplateInlineFillTest& test) {
         FormField bare = fieldOf("s2", FormFieldType::section);
         // Three kinds of section follow the field: s1 has a title, s2 has neither title nor
         // description, and s3 has a blank title with a description, which is where Untitled
         // Section comes from. None of them adds a card, so a stays the only field id.
         bare.label = std::nullopt;
         test.open(templateOf("t1", {optionalText("a"), titled(fieldOf("s1", FormFieldType::section), "Remarks"), bare,
                                     titled(fieldOf("s3", FormFieldType::section), " ", "Signed below")}));
         const QStringList texts = labelTexts(test.page());
         EXPECT_TRUE(texts.contains("Remarks"));
         EXPECT_TRUE(texts.contains("Untitled Section"));
         EXPECT_TRUE(texts.contains("Signed below"));
         EXPECT_EQ(shownFieldIds(test.page()), QStringList{"a"});
         // The guided tour's target is the page's first field.
         const QList<GuidedTutorialTarget*> targets = test.page().findChildren<GuidedTutorialTarget*>();
         ASSERT_EQ(targets.size(), 1);
         // Compares pointers: the target must wrap the very card of a, not another widget showing
         // the same field.
         EXPECT_EQ(targets.first()->child(), test.page().bodies().first()->cardAt(0));
     }},
    {"TheCustomHeaderStandsInPlaceOfTheHeaderImagePick",
     [](TemplateInlineFillTest& test) {
         FormTemplate form = templateOf("t1", {optionalText("a")});
         // Both header flags are on, so the case shows which one wins: the header image id must be
         // missing from the page's fields.
         form.headerImagePickEnabled = true;
         form.customHeaderEnabled = true;
         HeaderContentBlock centre = defaultHeaderContentBlock(HeaderContentBlockPosition::center);
         centre.label = QStringLiteral("School");
         centre.field.type = HeaderContentFieldType::textInput;
         // contentCount has to agree with the number of blocks given, here one.
         form.customHeaderSettings = sanitizeCustomHeaderSettings({.contentCount = 1, .blocks = {centre}});
         test.open(form);
         // No header artwork pick: the header's blocks stand above the first section.
         EXPECT_EQ(shownFieldIds(test.page()), QStringList{"a"});
         const CustomHeaderSection* header = test.page().customHeader();
         ASSERT_NE(header, nullptr);
         EXPECT_LT(topIn(test.page(), *header), topIn(test.page(), *test.page().bodies().first()));
         const QList<CustomHeaderPreviewBlock*> blocks = header->visibleBlocks();
         ASSERT_EQ(blocks.size(), 1);
         EXPECT_EQ(blocks[0]->heading()->text(), "School");
         // The centre text input comes with its subtitle input, both in the fill.
         for (const FormFieldRenderer* input : {blocks[0]->input(), blocks[0]->subtitleInput()}) {
             ASSERT_NE(input, nullptr);
             EXPECT_TRUE(input->isVisibleTo(&test.page()));
             EXPECT_EQ(input->input()->args().mode, FieldDisplayMode::fill);
         }
         EXPECT_EQ(blocks[0]->input()->input()->args().field.id, centre.field.id);
         // The subtitle's id is derived from the block's field id by adding _sub, so its answer is
         // kept apart from the title's.
         EXPECT_EQ(blocks[0]->subtitleInput()->input()->args().field.id, centre.field.id + "_sub");
         // The next page has no header.
         FormTemplate paged = threePages("t2");
         paged.customHeaderEnabled = true;
         paged.customHeaderSettings = form.customHeaderSettings;
         // header and blocks were taken from the first form's page. From here on the page is asked
         // anew and the earlier pointers are left alone.
         test.open(paged);
         ASSERT_NE(test.page().customHeader(), nullptr);
         test.screen().next();
         EXPECT_EQ(test.page().customHeader(), nullptr);
     }},
    {"TheHeaderImagePickStandsOnTheFirstPageOnly",
     [](TemplateInlineFillTest& test) {
         FormTemplate form = threePages();
         form.headerImagePickEnabled = true;
         test.open(form);
         // The header image comes ahead of the template's own first field, and the page after it
         // starts straight with b.
         EXPECT_EQ(shownFieldIds(test.page()), (QStringList{kPageArtworkRuntimeHeaderImageFieldId, "a"}));
         test.screen().next();
         EXPECT_EQ(shownFieldIds(test.page()), QStringList{"b"});
     }},
    {"AJumpIsTakenOnceAndARepeatedSequenceIgnored",
     [](TemplateInlineFillTest& test) {
         test.open(threePages());
         const QList<FormSubpageOutlineEntry> entries = buildFormSubpageOutlineEntries(test.screen().visibleFields(), true);
         // The entry is looked up by field id, so the case does not depend on how many entries the
         // outline has before c. The iterator points into entries and is used until the end of the
         // case.
         const auto entry = std::find_if(entries.begin(), entries.end(),
                                         [](const FormSubpageOutlineEntry& e) { return e.field.id == "c"; });
         ASSERT_NE(entry, entries.end());
         test.outline().requestJump(test.screen().routePath(), *entry);
         // The jump is only requested above. The frame is what lets the screen take it and clear
         // the command from the route.
         test.endFrame();
         EXPECT_EQ(test.screen().pageIndex(), 2);
         EXPECT_FALSE(test.route()->jumpCommand.has_value());
         // A command seen again before it is cleared (the registry changed meanwhile) is taken once.
         test.fill().updateCommonValue("a", Json("answered"));
         test.env.desktop.answerModal(QDialog::Accepted);  // b and c are still empty
         // The two selection changes alter the same route while the preview command is still
         // pending, so the command is seen more than once before the frame ends. The count of one
         // started render shows that it was acted on once.
         test.outline().requestPreviewJump(test.screen().routePath());
         test.outline().setSelectedEntry(test.screen().routePath(), std::nullopt);
         test.outline().setSelectedEntry(test.screen().routePath(), entry->id);
         test.endFrame();
         EXPECT_EQ(test.render.started, 1);
         EXPECT_EQ(test.screen().content(), Content::preview);
         EXPECT_FALSE(test.route()->jumpCommand.has_value());
     }},
    {"AnIntentForAnotherTemplateStaysAndOneRequestIsAppliedOnce",
     [](TemplateInlineFillTest& test) {
         test.open(templateOf("t1", {optionalText("a")}));
         auto& intent = test.sources.reuseIntent();
         SavedRecordReusePayload other;
         other.requestId = "r0:1";
         other.templateId = "t2";
         other.commonValues = Json::object({{"a", "other"}});
         intent.set(other);
         test.endFrame();
         // A request for t2 must be left in place by the screen showing t1, and a still reads as
         // the null default because nothing was written to it.
         EXPECT_EQ(intent.state(), other);
         EXPECT_EQ(test.state().commonValues.value("a", Json()), Json());

         // Starts from a copy of the other payload and replaces the request id, the template id
         // and the values, so the template id now matches the open form.
         SavedRecordReusePayload mine = other;
         mine.requestId = "r1:1";
         mine.templateId = "t1";
         mine.commonValues = Json::object({{"a", "reused"}});
         intent.set(mine);
         test.endFrame();
         // Taking over a record can involve attachment work, so this has to settle before the
         // intent and the values are read.
         ASSERT_TRUE(test.settleAttachments());
         EXPECT_FALSE(intent.state().has_value());
         EXPECT_EQ(test.state().commonValues.value("a", Json()), Json("reused"));
         // The typed answer works as a marker: were request r1:1 applied a second time, a would
         // read reused again.
         test.fill().updateCommonValue("a", Json("typed"));
         intent.set(mine);  // the same request again
         test.endFrame();
         EXPECT_EQ(test.state().commonValues.value("a", Json()), Json("typed"));
     }},
    {"ThePreviewWaitsForImageWork",
     [](TemplateInlineFillTest& test) {
         test.open(templateOf("t1", {optionalText("a")}));
         // Read from the fixture's container, so that the work registered here is the work the
         // screen looks at.
         auto& tracker = test.container->read(attachmentProcessingTrackerProvider);
         // The scope names the draft of t1, the template opened above. The returned key is needed
         // to end this piece of work.
         const QString key = tracker.begin("header-image", AttachmentProcessingScope::recordFill("draft:t1"));
         test.screen().openPreview();
         // Refusal has three signs: the message is shown, the form stays on screen and no render
         // is started. The field a is empty as well, yet the message is about the running work.
         EXPECT_EQ(test.warning(), "Please wait until image and file processing finishes.");
         EXPECT_EQ(test.screen().content(), Content::form);
         EXPECT_EQ(test.render.started, 0);
         // Closes the work begun above, so none is left open when the fixture is torn down.
         tracker.end(key);
     }},
    {"ANewResetTokenReturnsToTheFirstPage",
     [](TemplateInlineFillTest& test) {
         test.open(threePages());
         test.screen().goToPage(2);
         TemplateInlineFillOptions options = test.screen().options();
         // Setting equal options again must not move the user, so page index 2 is expected to
         // survive this call.
         test.screen().setOptions(options);
         EXPECT_EQ(test.screen().pageIndex(), 2);
         // The reset follows from the token changing, not from its value. The page returns to
         // index 0 and its scroll position to the top.
         options.resetToken = 1;
         test.screen().setOptions(options);
         EXPECT_EQ(test.screen().pageIndex(), 0);
         EXPECT_TRUE(labelTexts(test.page()).contains("Page 1 of 3"));
         EXPECT_EQ(test.page().scrollView()->verticalScrollBar()->value(), 0);
     }},
};

// The test names are made from the row's index and name, so a failing case can be told from the
// test output.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateInlineFillEdgeCases, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& row) { return test::paramName(row.index, row.param.name); });

}  // namespace
}  // namespace template_inline_fill_test
}  // namespace sk
