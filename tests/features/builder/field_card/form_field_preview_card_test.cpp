/*
 * Drives the builder's field card with key and mouse events and checks which changes it reports,
 * and when. Nearly all tests go through a CardHost, whose callbacks log each report and, for an
 * edit, change the host's field and pass it straight back with setArgs(), so the card is updated
 * while it is still reporting. Several texts commit only after frames the test ends by hand, while
 * toggles and some inputs report at once. Other tests hand over changed field lists or modes, open
 * the menu and the source dialog, or compare rendered cards with reference images.
 */
#include "features/builder/field_card/form_field_preview_card.h"

#include "application/compiler/class_selector_records_compiler_service.h"
#include "domain/schema/text_input_suggestion_source.h"
#include "features/builder/field_card/field_card_edits.h"
#include "features/builder/field_card/form_field_preview_header.h"
#include "features/fill/class_selector/class_selector_preview.h"
#include "features/fill/class_selector/compiler/class_selector_records_compiler_panel.h"
#include "features/fill/class_selector/compiler/record_chip_wrap.h"
#include "support/form_field_fixture.h"
#include "ui/field_settings/attachments/attachment_field_settings_section.h"
#include "ui/field_settings/boolean_field_settings.h"
#include "ui/field_settings/field_base_settings_section.h"
#include "ui/field_settings/form_field_middle_settings.h"
#include "ui/field_settings/number_field_settings_section.h"
#include "ui/field_settings/one_line_export_options_fields.h"
#include "ui/field_settings/options_field_settings_section.h"
#include "ui/field_settings/settings_text_controller.h"
#include "ui/field_settings/shared_field_toggles.h"
#include "ui/field_settings/slider_field_settings_section.h"
#include "ui/field_settings/statistics/statistics_settings_section.h"
#include "ui/field_settings/text_input_extra_settings.h"
#include "ui/field_settings/text_input_field_settings_section.h"
#include "ui/fields/body/shared_common_field_card.h"
#include "ui/fields/body/shared_form_field_card.h"
#include "ui/fields/field_input.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/fields/form_field_card_meta_row.h"
#include "ui/fields/form_field_renderer.h"
#include "ui/fields/text_input_suggestion_source_dialog.h"
#include "ui/fields/text_input_use_group_action.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/anchored_popover.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/popover/popover_window.h"
#include "ui/statistics/statistics_field_body.h"
#include "ui/statistics/statistics_field_card.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace sk {
namespace form_field_preview_card_test {
namespace {

// The form builder's side of one card: it keeps the field, takes every change the card reports,
// hands the changed field back as the builder does, and keeps what was reported, in order.
struct CardHost {
    // Declared before the screen, as are the compilers, so they outlive the card: members are
    // destroyed in reverse order, and the card dies with the window that is its parent.
    test::FieldInputTestEnvironment env;
    ClassSelectorRecordsCompilerService compilers;
    test::PopoverWindow screen;
    // What the card was last given. Tests change it in place and call setArgs(), so settings made
    // earlier, such as a mode, are still there in the next hand-back.
    FormFieldPreviewCardArgs args;
    std::vector<QString> reports;
    // The same options that are logged as text in the reports, kept as Json so tests can read
    // single keys or compare without regard to the log's wording.
    std::vector<Json> reportedOptions;
    QVBoxLayout* column;
    FormFieldPreviewCard* card;
    QLineEdit* outside;  // another input of the builder's page

    // The callbacks capture this host's address, so a host must stay where it was built. They also
    // reach the card through its member pointer, which is set only once the card's constructor has
    // returned.
    explicit CardHost(FormField field, QSize window = {560, 1000}) : screen(window) {
        env.setGroups({});
        args.field = std::move(field);
        args.allFields = {args.field};
        args.templateId = "t1";
        column = new QVBoxLayout(&screen.window);
        card =
            new FormFieldPreviewCard(args, callbacks(), env.environment, compilers, nullptr, &screen.window);
        outside = new QLineEdit(&screen.window);
        column->addWidget(card);
        column->addWidget(outside);
        // The stretch takes the spare height, so the card can grow and shrink as its settings open
        // without being pulled to fill the window.
        column->addStretch(1);
        // Lets posted layout events run, because the clicks below are aimed by each widget's
        // height.
        QApplication::processEvents();
    }

    FormFieldPreviewCardCallbacks callbacks() {
        FormFieldPreviewCardCallbacks made;
        made.onDelete = [this] { reports.push_back("delete"); };
        made.onDuplicate = [this] { reports.push_back("duplicate"); };
        // The flag is formatted as a number, so turning it on is logged as "required:1" and
        // turning it off as "required:0".
        made.onRequiredChanged = [this](bool required) {
            reports.push_back(QStringLiteral("required:%1").arg(required));
            args.field.setRequiredness(required ? FormFieldRequirementState::required
                                                : FormFieldRequirementState::optional);
            handBack();
        };
        made.onDefaultValueChanged = [this](const Json& value) {
            reports.push_back("default:" + dumpJson(value));
            args.field.defaultValue = value;
            handBack();
        };
        made.onLabelChanged = [this](const QString& label) {
            reports.push_back("label:" + label);
            args.field.label = label;
            handBack();
        };
        // A missing text is logged as "(none)", which keeps a removed description apart from one
        // committed as an empty string.
        made.onDescriptionChanged = [this](const std::optional<QString>& text) {
            reports.push_back("description:" + text.value_or("(none)"));
            args.field.description = text;
            handBack();
        };
        made.onMoreInfoChanged = [this](const std::optional<QString>& text) {
            reports.push_back("moreInfo:" + text.value_or("(none)"));
            args.field.moreInfo = text;
            handBack();
        };
        made.onFieldOptionsChanged = [this](const Json& options) {
            reports.push_back("options:" + dumpJson(options));
            reportedOptions.push_back(options);
            args.field.options = options;
            handBack();
        };
        return made;
    }

    // Makes the field the only one in the list. Tests that need a second field, such as a source,
    // set the list themselves and call setArgs() directly instead of this.
    void handBack() {
        args.allFields = {args.field};
        card->setArgs(args);
    }
    // Two frames is the wait after which texts commit once the focus has left them; the first test
    // shows that one frame is not enough.
    void endFrames(int count = 2) {
        for (int frame = 0; frame < count; ++frame) env.frames.endFrame();
    }
    // Presses Tab once for each widget of `walk`, expecting the focus on it in turn.
    void expectTabWalk(std::initializer_list<const QWidget*> walk) {
        // Stops at no mismatch: each wrong stop is reported on its own and the walk goes on from
        // wherever the focus landed.
        for (const QWidget* next : walk) {
            screen.press(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next);
        }
    }

    // These accessors look the widget up again at each call, so they stay right after the card has
    // replaced its settings. A pointer that a test took before such a change may not.
    FormFieldMiddleSettings& body() const { return *card->settingsBody(); }
    QWidget* labelInput() const { return body().baseSection()->labelField()->input(); }
    QWidget* descriptionInput() const { return body().baseSection()->descriptionField()->input(); }
    SharedCommonFieldCard* preview() const { return card->displayCard()->commonCard(); }
    FieldInput* previewInput() const { return preview()->renderer()->input(); }

    // Aims 8 pixels from the left edge at half the height, not at the centre where a click without
    // a position would land.
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2)); }
    // Clicks into the input and types at the end of its text.
    void type(QWidget* widget, const QString& text) {
        click(widget);
        // In a multi-line editor End alone stops at the end of the current line, so Ctrl is added
        // there to reach the end of the whole text.
        QTest::keyClick(widget, Qt::Key_End, qobject_cast<QPlainTextEdit*>(widget) ? Qt::ControlModifier : Qt::NoModifier);
        QTest::keyClicks(widget, text);
    }
    // The input is really empty for a moment before the new text is typed. An input that writes
    // every change therefore reports the emptied state first, then one state per character.
    void replaceText(QWidget* widget, const QString& text) {
        click(widget);
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(widget, Qt::Key_Delete);
        QTest::keyClicks(widget, text);
    }
};

// Gives the field the id "f1". A test that wants the card to see a different field must change the
// id, as the one that starts a card afresh does.
FormField fieldOf(FormFieldType type, std::optional<QString> label, const char* options = "{}") {
    FormField field = test::fieldWithOptions(type, options);
    field.id = "f1";
    field.label = std::move(label);
    return field;
}

// Takes the field by value, so the caller's field stays as it was.
FormField requiredField(FormField field) {
    field.setRequiredness(FormFieldRequirementState::required);
    return field;
}

TEST(FormFieldPreviewCard, TextsCommitOnlyOnceTheFocusHasLeftTheCardLabelFirst) {
    CardHost host(fieldOf(FormFieldType::textInput, "Name"));
    host.type(host.labelInput(), " of pupil");
    host.type(host.descriptionInput(), "As in the register");
    host.endFrames();
    EXPECT_TRUE(host.reports.empty()) << "the focus moved within the card";

    // Moving from the label to the description committed nothing, so it takes a click outside the
    // card to start the wait.
    host.click(host.outside);
    host.endFrames(1);
    EXPECT_TRUE(host.reports.empty()) << "two frames after the focus left";
    host.endFrames(1);
    // The label's report hands back a field that has no description yet. The card must keep the
    // typed description through that update, or the second report would be lost.
    EXPECT_EQ(host.reports, (std::vector<QString>{"label:Name of pupil", "description:As in the register"}));
}

TEST(FormFieldPreviewCard, TheKeyboardWalksTheSettingsAndLeavingTheirInputsCommits) {
    CardHost host(fieldOf(FormFieldType::textInput, "Name"));
    TextInputExtraSettings* extras = host.body().textInputExtras();
    host.labelInput()->setFocus(Qt::TabFocusReason);
    // A line edit reached by Tab selects its whole text, so without End the "s" would replace
    // "Name" instead of making it "Names".
    QTest::keyClick(host.labelInput(), Qt::Key_End);
    QTest::keyClicks(host.labelInput(), "s");
    host.screen.press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), host.descriptionInput());
    QTest::keyClicks(host.descriptionInput(), "Pupil");
    auto* section = qobject_cast<TextInputFieldSettingsSection*>(host.body().typeSection());
    ASSERT_NE(section, nullptr);
    // The expected order runs from the text extras through the type's own section to the shared
    // toggles. A setting added to one of these places has to be added here at its tab position.
    host.expectTabWalk({extras->textboxNameField()->input(),
                        extras->hintTextField()->input(),
                        extras->defaultTextField()->input(),
                        section->minLengthField()->input(),
                        section->maxLengthField()->input(),
                        section->alphabetsOnlyToggle(),
                        section->numbersOnlyToggle(),
                        section->regexFilterToggle(),
                        section->multiLineToggle(),
                        section->oneLineToggle(),
                        section->reuseToggle(),
                        section->allowUseGroupToggle(),
                        host.body().sharedToggles()->requiredToggle()});
    // The focus now rests on a toggle inside the card, not outside it as in the previous test, and
    // the texts commit all the same.
    host.endFrames();
    EXPECT_EQ(host.reports, (std::vector<QString>{"label:Names", "description:Pupil"}));
    host.screen.press(Qt::Key_Space);
    EXPECT_EQ(host.reports.back(), "required:1");
}

// Blank means only spaces here. A blank label commits as an empty string, a blank description as
// no value, and a blank default text takes its key out of the options while the hint text beside
// it stays.
TEST(FormFieldPreviewCard, BlankTextsCommitAsTheirKindsWant) {
    FormField field = fieldOf(FormFieldType::textInput, "Name", R"({"placeholder": "Aina", "hintText": "Full"})");
    field.description = "Old";
    CardHost host(field);
    TextInputExtraSettings* extras = host.body().textInputExtras();
    host.replaceText(host.labelInput(), "   ");
    host.replaceText(host.descriptionInput(), "  ");
    host.replaceText(extras->defaultTextField()->input(), "  ");
    // Return leaves the last input without a click elsewhere; the two frames that follow then
    // commit the three texts in order.
    QTest::keyClick(extras->defaultTextField()->input(), Qt::Key_Return);
    host.endFrames();
    EXPECT_EQ(host.reports, (std::vector<QString>{"label:", "description:(none)", R"(options:{"hintText":"Full"})"}));
    EXPECT_EQ(host.args.field.label, "");
    EXPECT_FALSE(host.args.field.options.contains("placeholder"));
}

// Return ends the editing, and Shift with Return or with the keypad's Enter starts a new line, so
// both key codes are pressed.
TEST(FormFieldPreviewCard, EnterLeavesTheDescriptionAndShiftEnterBreaksTheLine) {
    CardHost host(fieldOf(FormFieldType::textInput, "Name"));
    auto* description = static_cast<QPlainTextEdit*>(host.descriptionInput());
    host.type(description, "Term 1");
    QTest::keyClick(description, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(description, "Term 2");
    // Selects the final "2", so the next line break has to replace it: "Term 1", "Term 2" becomes
    // "Term 1", "Term " and an empty line.
    QTest::keyClick(description, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(description, Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_EQ(description->toPlainText(), "Term 1\nTerm \n") << "the line break replaces the selection";
    EXPECT_TRUE(description->hasFocus());
    // Removes that line break, and typing "2" restores "Term 2", which is the text the commit must
    // carry.
    QTest::keyClick(description, Qt::Key_Backspace);
    QTest::keyClicks(description, "2");
    QTest::keyClick(description, Qt::Key_Return);
    EXPECT_FALSE(description->hasFocus());
    host.endFrames();
    EXPECT_EQ(host.reports, std::vector<QString>{"description:Term 1\nTerm 2"});
}

// A flush commits at once, with the focus still in the input and no frame ended. The second flush
// has nothing left to commit and must not report the same label again.
TEST(FormFieldPreviewCard, SavingWithTheFocusInAnInputCommitsIt) {
    CardHost host(fieldOf(FormFieldType::textInput, "Name"));
    host.type(host.labelInput(), "s");
    host.card->flushPendingEdits();
    EXPECT_EQ(host.reports, std::vector<QString>{"label:Names"});
    host.card->flushPendingEdits();
    EXPECT_EQ(host.reports.size(), 1u);
}

// Unlike the label, this text has no wait: typing "On" gives two reports, "O" and "On", and the
// two backspaces give two more, "O" and then options without the key.
TEST(FormFieldPreviewCard, AToggleNameReachesTheFieldKeystrokeByKeystroke) {
    CardHost host(fieldOf(FormFieldType::toggle, "Present"));
    auto* section = qobject_cast<BooleanFieldSettings*>(host.body().typeSection());
    ASSERT_NE(section, nullptr);
    QWidget* name = section->nameField()->input();
    host.type(name, "On");
    EXPECT_EQ(host.reportedOptions, (std::vector<Json>{Json::parse(R"({"toggleName":"O"})"),
                                                       Json::parse(R"({"toggleName":"On"})")}));
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_FALSE(host.args.field.options.contains("toggleName"));
    EXPECT_EQ(host.reportedOptions.size(), 4u);
    host.click(host.outside);
    host.endFrames();
    EXPECT_EQ(host.reportedOptions.size(), 4u) << "leaving commits nothing more";
}

// The choice must reach three places in the same click: the card's preview value, the arguments of
// the preview's input, and the settings toggle itself. No frame is ended in between.
TEST(FormFieldPreviewCard, ADefaultValueChosenInTheSettingsShowsInThePreviewAtOnce) {
    CardHost host(fieldOf(FormFieldType::toggle, "Present"));
    auto* section = qobject_cast<BooleanFieldSettings*>(host.body().typeSection());
    QTest::mouseClick(section->defaultToggle(), Qt::LeftButton);
    // The default value has its own callback, so a change to it must not show up as an options
    // report.
    EXPECT_EQ(host.reports, std::vector<QString>{"default:true"});
    EXPECT_EQ(host.card->previewValue(), Json(true));
    EXPECT_EQ(host.previewInput()->args().value, Json(true));
    EXPECT_TRUE(section->defaultToggle()->isSelected());
}

// The header's signals commit without any frame ending. Setting the text alone changes just the
// preview; the report comes with the signal.
TEST(FormFieldPreviewCard, MoreInfoSavedOrClearedFromTheHeaderIsCommittedAtOnce) {
    FormField field = fieldOf(FormFieldType::textInput, "Name");
    field.moreInfo = "Ask the class teacher";
    CardHost host(field);
    FormFieldPreviewHeader* header = host.card->header();
    // What the More Info button does after its dialog: the note into the card's text, then saved.
    host.card->edits().moreInfo().setText("Ask the form teacher");
    EXPECT_EQ(host.preview()->runtimeField().moreInfo, "Ask the form teacher") << "the preview follows at once";
    Q_EMIT header->moreInfoSaved();
    Q_EMIT header->moreInfoCleared();
    // Clearing a note that is already gone changes nothing, so this second signal must add no
    // report.
    Q_EMIT header->moreInfoCleared();
    EXPECT_EQ(host.reports, (std::vector<QString>{"moreInfo:Ask the form teacher", "moreInfo:(none)"}));
    EXPECT_EQ(host.card->edits().moreInfo().text(), "");
}

// A required field that starts empty is not yet shown as wrong. Typing a letter keeps it valid,
// and deleting it again leaves an empty field the teacher has touched, which is when the error
// appears.
TEST(FormFieldPreviewCard, ARequiredFieldShowsItsErrorOnlyAfterTheTeacherActed) {
    TextSetInstaller texts;
    for (const bool malay : {false, true}) {
        // The language goes in before the host is built, so the card is made with that language's
        // texts from the start.
        texts.use(test::localeOf(malay));
        CardHost host(requiredField(fieldOf(FormFieldType::textInput, "Name")));
        EXPECT_FALSE(host.preview()->error()->isVisible());
        QWidget* input = host.previewInput()->findChild<QLineEdit*>();
        ASSERT_NE(input, nullptr);
        host.type(input, "a");
        EXPECT_FALSE(host.preview()->error()->isVisible());
        QTest::keyClick(input, Qt::Key_Backspace);
        EXPECT_TRUE(host.preview()->error()->isVisible());
        EXPECT_EQ(host.preview()->error()->text(), malay ? "Medan ini diperlukan" : "This field is required");
        EXPECT_TRUE(host.reports.empty()) << "the preview's value is the card's own";
    }
}

TEST(FormFieldPreviewCard, TheBuildersPreviewHidesTheSettingsAndCommitsALabelBeingTyped) {
    CardHost host(requiredField(fieldOf(FormFieldType::textInput, "Name")));
    // Calls the preview input's own interaction callback, which marks the empty required field as
    // touched without typing a value, so an error is already there when the preview begins.
    host.preview()->renderer()->input()->args().onInteraction();
    ASSERT_TRUE(host.card->validationError());
    host.type(host.labelInput(), "s");
    // The mode asks for fill, but the previewing flag decides: the card ends up in the builder's
    // preview mode.
    host.args.mode = FieldDisplayMode::fill;
    host.args.isPreviewing = true;
    // These arguments still carry the old label "Name". The typed "Names" must be committed during
    // this call, with no frame ended, because the settings that hold it are about to be hidden.
    host.card->setArgs(host.args);
    EXPECT_EQ(host.reports, std::vector<QString>{"label:Names"});
    EXPECT_FALSE(host.card->settingsCard()->isVisible());
    EXPECT_EQ(host.card->displayMode(), FieldDisplayMode::builderPreview);
    // Entering the preview starts it untouched, so the error raised above is dropped although the
    // field is still required and empty.
    EXPECT_FALSE(host.card->validationError());
    EXPECT_FALSE(host.preview()->error()->isVisible());
}

// While dragged, the card leaves the note out of the field it shows, which also removes the button
// for it. The host's own field keeps its note, as nothing is reported.
TEST(FormFieldPreviewCard, ADraggedCardIsLockedWithoutMoreInfo) {
    FormField field = fieldOf(FormFieldType::textInput, "Name");
    field.moreInfo = "Ask the class teacher";
    CardHost host(field);
    EXPECT_TRUE(host.preview()->metaRow()->moreInfoButton());
    host.args.isDragging = true;
    host.card->setArgs(host.args);
    EXPECT_FALSE(host.card->settingsCard()->isVisible());
    EXPECT_EQ(host.card->displayMode(), FieldDisplayMode::locked);
    EXPECT_EQ(host.previewInput()->args().mode, FieldDisplayMode::locked);
    EXPECT_EQ(host.preview()->runtimeField().moreInfo, std::nullopt);
    EXPECT_FALSE(host.preview()->metaRow()->moreInfoButton());
}

// The min and max inputs of a number field's settings.
struct BoundNumberInputs {
    AppTextField* min;
    AppTextField* max;
    // The host must hold a number field; for another type the cast gives null and the next line
    // would read through it. The inputs belong to the section, so they are good only as long as it
    // is.
    explicit BoundNumberInputs(CardHost& host) {
        auto* section = qobject_cast<NumberFieldSettingsSection*>(host.body().typeSection());
        min = section->minField();
        max = section->maxField();
    }
};

// The preview reads the text being typed, while the report waits for the focus to leave. The
// stored maximum of 100 is therefore replaced by 12 in the preview and stays unchanged in the
// host's field.
TEST(FormFieldPreviewCard, ATypedMaximumShowsInThePreviewBeforeItIsCommitted) {
    CardHost host(fieldOf(FormFieldType::number, "Marks", R"({"max": 100})"));
    BoundNumberInputs inputs(host);
    host.replaceText(inputs.max->input(), "12");
    EXPECT_EQ(host.preview()->runtimeField().option("max"), Json(12.0));
    EXPECT_TRUE(host.reports.empty());
    // Letters give no number, so the preview has no maximum at all; it does not fall back to the
    // stored 100.
    host.replaceText(inputs.max->input(), "ab");
    EXPECT_TRUE(host.preview()->runtimeField().option("max").is_null());
}

// The two bounds typed in one visit commit as a single options report. The minimum 5 is kept, the
// maximum 2000 is cut to 1000, and the step and initial value the field came with are gone from
// the result.
TEST(FormFieldPreviewCard, ANumberCardCommitsItsBoundsWithinTheirLimits) {
    CardHost host(fieldOf(FormFieldType::number, "Marks", R"({"step": 2, "initialValue": 1})"));
    BoundNumberInputs inputs(host);
    host.type(inputs.min->input(), "5");
    QTest::keyClick(inputs.min->input(), Qt::Key_Tab);
    QTest::keyClicks(inputs.max->input(), "2000");
    QTest::keyClick(inputs.max->input(), Qt::Key_Return);
    host.endFrames();
    ASSERT_EQ(host.reportedOptions.size(), 1u);
    // Comparing the dumped text pins more than the values: the order of the keys, and that each
    // bound is written with a decimal point, as 5.0.
    EXPECT_EQ(host.reportedOptions.back().dump(), R"({"min":5.0,"max":1000.0})");
    // The inputs are rewritten from the committed values, so the teacher sees the limit that was
    // applied.
    EXPECT_EQ(inputs.min->text(), "5.0");
    EXPECT_EQ(inputs.max->text(), "1000.0");
}

// With negatives and decimals both off, the filter drops the minus sign and the point from the
// pasted "-1.5", which leaves "15". The commit takes what the input shows, 15.0, and not what was
// on the clipboard.
TEST(FormFieldPreviewCard, APastedMinimumIsCommittedAsTheNumbersFilterLeftIt) {
    CardHost host(fieldOf(FormFieldType::number, "Marks", R"({"noNegative": true, "noDecimals": true})"));
    BoundNumberInputs inputs(host);
    QGuiApplication::clipboard()->setText("-1.5");
    host.click(inputs.min->input());
    QTest::keyClick(inputs.min->input(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(inputs.min->text(), "15");
    host.click(host.outside);
    host.endFrames();
    ASSERT_EQ(host.reportedOptions.size(), 1u);
    EXPECT_EQ(host.reportedOptions.back().dump(), R"({"noNegative":true,"noDecimals":true,"min":15.0})");
}

// A slider's bounds are reported while they are typed. With the minimum at 0 and the maximum
// brought down from 100 to 5, a step of 10 no longer fits the range, so it becomes 5 in the
// options and in its input.
TEST(FormFieldPreviewCard, ASliderCardWritesEachBoundAsTypedAndShowsTheNarrowedStep) {
    CardHost host(fieldOf(FormFieldType::slider, "Effort", R"({"min": 0.0, "max": 100.0, "step": 10.0})"));
    auto* section = qobject_cast<SliderFieldSettingsSection*>(host.body().typeSection());
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->stepField()->text(), "10.0");
    host.replaceText(section->maxField()->input(), "5");
    EXPECT_EQ(host.reportedOptions.back().dump(), R"({"min":0.0,"step":5.0,"max":5.0})")
        << "emptied, the input removed \"max\"; 5 wrote it again";
    EXPECT_EQ(section->stepField()->text(), "5.0");
    EXPECT_TRUE(section->maxField()->input()->hasFocus()) << "the rebuild keeps the teacher in the input";
    host.click(host.outside);
    host.endFrames();
    EXPECT_EQ(host.reportedOptions.size(), 2u) << "emptied, then 5: nothing is left for the commit";
}

// Covers text waiting to be committed when another setting changes. The toggle's report hands back
// a field without the default text, and the card must not empty the input to match it.
TEST(FormFieldPreviewCard, TypingElsewhereSurvivesAChangeTheBuilderHandsBack) {
    CardHost host(fieldOf(FormFieldType::textInput, "Name", R"({"max": 5000})"));
    TextInputExtraSettings* extras = host.body().textInputExtras();
    host.type(extras->defaultTextField()->input(), "Aina");
    host.click(host.labelInput());
    QTest::mouseClick(host.body().sharedToggles()->requiredToggle(), Qt::LeftButton);
    host.endFrames();
    EXPECT_EQ(extras->defaultTextField()->text(), "Aina");
    host.click(host.outside);
    host.endFrames();
    // The required change is reported first, as it was immediate. The options then gain the typed
    // text and keep the maximum of 5000, which is not cut to a limit since its input was never
    // edited.
    EXPECT_EQ(host.reports, (std::vector<QString>{"required:1", R"(options:{"max":5000,"placeholder":"Aina"})"}))
        << "a stored max nobody typed stays";
}

TEST(FormFieldPreviewCard, ASourceChosenInThePreviewLandsInTheOptions) {
    CardHost host(fieldOf(FormFieldType::textInput, "House", R"({"allowUseGroup": true})"));
    auto* action = host.previewInput()->findChild<TextInputUseGroupAction*>();
    ASSERT_NE(action, nullptr);
    // The answer has to be set up before the click, because the click opens the dialog modally and
    // comes back only when it has been answered.
    host.env.desktop.answerModal([](QDialog& dialog) {
        auto& sources = static_cast<TextInputSuggestionSourceDialog&>(dialog);
        // The list needs a laid-out dialog before it can tell where a row lies. The click on the
        // second row, index 1, settles the dialog's result, and that row is the classes source
        // checked below.
        dialog.show();
        QListView* list = sources.sourceList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
        return dialog.result();
    });
    QTest::mouseClick(action, Qt::LeftButton);
    host.endFrames();
    ASSERT_FALSE(host.reportedOptions.empty());
    EXPECT_EQ(host.args.field.option(kTextSuggestionSourceTypeKey), Json("classes"));
}

// Parts that are not shown must not exist, rather than be hidden. Adding a part to the settings
// that is built up front but starts hidden makes this test fail.
TEST(FormFieldPreviewCardParts, ACardMakesNoneOfTheSettingsPartsAndPopoversItDoesNotShow) {
    for (const FormFieldType type : {FormFieldType::textInput, FormFieldType::dropdown, FormFieldType::date}) {
        CardHost host(fieldOf(type, "Name", R"({"choices": ["Always", "Never"]})"));
        EXPECT_TRUE(host.card->findChildren<OneLineExportOptionsFields*>().isEmpty()) << int(type);
        // Searches the whole window and not just the card, so a popover given another parent in
        // the window is found too.
        EXPECT_TRUE(host.screen.window.findChildren<AnchoredPopover*>().isEmpty())
            << int(type) << ": menus, lists and notes are made when they open";
        // Visibility is asked relative to the card, so the answer does not depend on whether the
        // window or the card itself is showing.
        for (const AppTextField* field : host.card->findChildren<AppTextField*>())
            EXPECT_TRUE(field->isVisibleTo(host.card)) << int(type) << ": no hidden pattern or separator";
        for (const QPlainTextEdit* editor : host.card->findChildren<QPlainTextEdit*>())
            EXPECT_TRUE(editor->isVisibleTo(host.card)) << int(type) << ": the More Info input is not among them";
    }
}

// Widgets made late would by default come last in the tab order, so each has to be put in its
// place: the export options after the maximum length, the pattern after the group toggle and
// before the shared toggles.
TEST(FormFieldPreviewCardParts, SettingsShownLaterTakeTheirPlaceInTheTabOrderAndReachTheField) {
    CardHost host(fieldOf(FormFieldType::textInput, "Name"));
    auto* section = qobject_cast<TextInputFieldSettingsSection*>(host.body().typeSection());
    ASSERT_NE(section, nullptr);
    host.click(section->oneLineToggle());
    host.click(section->regexFilterToggle());
    auto* exportOptions = host.card->findChild<OneLineExportOptionsFields*>();
    ASSERT_NE(exportOptions, nullptr);
    EXPECT_TRUE(exportOptions->isVisible());
    AppTextField* pattern = section->regexPatternField();
    EXPECT_TRUE(pattern->isVisible());

    // Starts at the last input before the new export options, so the first Tab must land on a part
    // that did not exist when the card was built.
    section->maxLengthField()->input()->setFocus(Qt::TabFocusReason);
    host.expectTabWalk({exportOptions->fixedLeftToggle(),
                        exportOptions->inBetweenField()->input(),
                        section->alphabetsOnlyToggle(),
                        section->numbersOnlyToggle(),
                        section->regexFilterToggle(),
                        section->multiLineToggle(),
                        section->oneLineToggle(),
                        section->reuseToggle(),
                        section->allowUseGroupToggle(),
                        pattern->input(),
                        host.body().sharedToggles()->requiredToggle()});

    host.type(exportOptions->inBetweenField()->input(), " - ");
    host.type(pattern->input(), "^[0-9]+$");
    // The spaces around the dash are dropped. No frame is ended before these checks, so the host's
    // field shows that these inputs write as they are typed.
    EXPECT_EQ(host.args.field.option("inBetween"), Json("-"));
    EXPECT_EQ(host.args.field.option("regexPattern"), Json("^[0-9]+$"));
    EXPECT_EQ(host.args.field.option("oneLine"), Json(true));
}

// A different field id and type make the card throw away the old section with its late parts, so a
// pointer taken from it must not be used afterwards.
TEST(FormFieldPreviewCardParts, ACardStartedAfreshForAnotherFieldMakesItsPartsWhenShown) {
    CardHost host(fieldOf(FormFieldType::textInput, "Name", R"({"oneLine": true})"));
    ASSERT_NE(host.card->findChild<OneLineExportOptionsFields*>(), nullptr);
    FormField next = fieldOf(FormFieldType::dropdown, "House", R"({"choices": ["Red", "Blue"]})");
    next.id = "f2";
    host.args.field = next;
    host.handBack();
    QApplication::processEvents();  // the new type's section shows
    auto* section = qobject_cast<OptionsFieldSettingsSection*>(host.body().typeSection());
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(host.card->findChild<OneLineExportOptionsFields*>(), nullptr) << "the text input's went with it";

    host.click(section->multiChoiceToggle());
    AppTextField* separator = section->separatorField();
    ASSERT_TRUE(separator->isVisible());
    // Turning on multiple choice shows the separator input and the stored option must agree with
    // it. The test compares the two with each other, so it does not fix which separator is used at
    // first.
    EXPECT_EQ(Json(separator->text().toStdString()), host.args.field.option("separator"));
    host.replaceText(separator->input(), " / ");
    // The spaces of a separator are part of it and are kept, unlike those of the text input's
    // in-between text above.
    EXPECT_EQ(host.args.field.option("separator"), Json(" / "));
    host.click(section->oneLineToggle());
    // The export options are made anew for this section when its one-line toggle is turned on, and
    // they must write into the new field's options.
    auto* exportOptions = host.card->findChild<OneLineExportOptionsFields*>();
    ASSERT_NE(exportOptions, nullptr);
    host.click(exportOptions->fixedLeftToggle());
    EXPECT_EQ(host.args.field.option("fixedLeft"), Json(true));
}

// A card starts expanded with the arrow pointing up. The mouse collapses it and the Space key
// opens it again, so both ways of pressing the button are covered.
TEST(FormFieldPreviewCardHeader, TheExpandButtonShowsAndHidesTheSettings) {
    CardHost host(fieldOf(FormFieldType::textInput, "Name"));
    FormFieldPreviewHeader* header = host.card->header();
    EXPECT_TRUE(header->showsUpwardArrow());
    QTest::mouseClick(header->expandButton(), Qt::LeftButton);
    EXPECT_FALSE(host.card->isExpanded());
    EXPECT_FALSE(host.body().isVisible());
    EXPECT_FALSE(header->showsUpwardArrow()) << "collapsed shows the downward arrow";
    EXPECT_EQ(header->expandButton()->toolTip(), "Show settings");
    header->expandButton()->setFocus();
    QTest::keyClick(header->expandButton(), Qt::Key_Space);
    EXPECT_TRUE(host.body().isVisible());
    EXPECT_TRUE(header->showsUpwardArrow());
}

// Runs with a label and with an empty one, since the header names the type and must not fall back
// on, or change with, the label.
TEST(FormFieldPreviewCardHeader, ShowsTheTypesNameWhateverTheLabel) {
    for (const char* label : {"Start", ""}) {
        CardHost host(fieldOf(FormFieldType::dateTime, QString(label)));
        EXPECT_EQ(host.card->header()->typeName()->text(), "Date & Time");
    }
}

// The width is the smaller of 220 and the window's width less 24: a window of 800 gives 220, one
// of 230 gives 206, and one of 150 gives 126.
TEST(FormFieldPreviewCardHeader, TheMenuIsTwoHundredTwentyWideWithinTheWindow) {
    struct Case {
        int window;
        int menu;
    };
    for (const Case row : {Case{800, 220}, Case{230, 206}, Case{150, 126}}) {
        test::FieldInputTestEnvironment env;
        const ClassSelectorRecordsCompilerService compilers{};
        test::PopoverWindow screen(QSize(row.window, 1000));
        // The card wider than a narrow window; the menu keeps within the window.
        FormFieldPreviewCard card({fieldOf(FormFieldType::textInput, "Name")}, {}, env.environment, compilers,
                                  nullptr, &screen.window);
        card.setGeometry(0, 0, 480, card.sizeHint().height());
        card.show();
        // Guards the cases themselves: if the 480 wide card had widened the window, the narrow
        // rows would prove nothing.
        ASSERT_EQ(screen.window.width(), row.window);
        AppAnchorMenuButton* menu = card.header()->actionsMenu();
        QTest::mouseClick(menu->trigger(), Qt::LeftButton);
        ASSERT_TRUE(menu->popover().isShowing());
        EXPECT_EQ(menu->popover().cardGeometry().width(), row.menu) << row.window;
    }
}

TEST(FormFieldPreviewCardHeader, AChoiceClosesTheMenuBeforeItIsReported) {
    CardHost host(fieldOf(FormFieldType::textInput, "Name"));
    AppAnchorMenuButton* menu = host.card->header()->actionsMenu();
    // Starts as true so that the check below also fails if the signal never arrives.
    bool openWhenReported = true;
    EXPECT_EQ(menu->trigger()->toolTip(), "More options");
    QObject::connect(host.card->header(), &FormFieldPreviewHeader::deleteChosen, host.card,
                     [&] { openWhenReported = menu->popover().isShowing(); });
    menu->trigger()->setFocus();
    QTest::keyClick(menu->trigger(), Qt::Key_Space);
    ASSERT_TRUE(menu->popover().isShowing());
    // Keys are sent to whatever has the focus, since opening the menu moves it off the trigger.
    // Escape must close the menu and bring the focus back, with nothing reported.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(menu->popover().isShowing());
    EXPECT_EQ(QApplication::focusWidget(), menu->trigger());
    QTest::keyClick(menu->trigger(), Qt::Key_Space);
    ASSERT_TRUE(menu->popover().isShowing());
    const std::vector<AnchorChoiceRow>& rows = menu->list().rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].label, "Duplicate");
    EXPECT_EQ(rows[2].label, "Delete");
    EXPECT_TRUE(rows[2].destructive);
    // End goes to the last row, which is Delete at index 2, and Return chooses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(openWhenReported);
    EXPECT_EQ(host.reports, std::vector<QString>{"delete"});
    // The host only logs a deletion and keeps the card, so the same menu can be opened again to
    // choose its first row with the mouse.
    QTest::mouseClick(menu->trigger(), Qt::LeftButton);
    QTest::mouseClick(&menu->list(), Qt::LeftButton, {}, menu->list().rowRect(0).center());
    EXPECT_EQ(host.reports, (std::vector<QString>{"delete", "duplicate"}));
}

// A text card and a number card of a teacher's form, as each look shows them.
class FormFieldPreviewCardLook : public ::testing::TestWithParam<test::Look> {};

// Renders three cards in each look and compares them with stored images found by the shot's name,
// darkness and language. Renaming a shot or changing its field, size or steps calls for matching
// images.
TEST_P(FormFieldPreviewCardLook, TextAndNumberCardsLookAsDesigned) {
    const test::Look look = GetParam();
    // The theme and the language are installed before any card is built and stay in place until
    // the last comparison is done.
    const test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    FormField text = requiredField(fieldOf(FormFieldType::textInput, "Student name",
                                           R"({"placeholder": "As in the class list", "textboxName": "name"})"));
    text.description = "Full name";
    FormField number = fieldOf(FormFieldType::number, "Marks", R"({"min": 0, "max": 100})");
    struct Shot {
        const char* name;
        FormField field;
        bool collapsed;
    };
    for (const Shot& shot : {Shot{"form_field_preview_card_text_open", text, false},
                             Shot{"form_field_preview_card_text_collapsed", text, true},
                             Shot{"form_field_preview_card_number", number, false}}) {
        // The width is fixed because it decides where texts wrap and end in the image.
        CardHost host(shot.field, QSize(520, 1000));
        if (shot.collapsed) QTest::mouseClick(host.card->header()->expandButton(), Qt::LeftButton);
        // A caret or focus outline would otherwise be painted into the image, for instance on the
        // button that was just clicked.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        host.endFrames();
        // Nested layouts take a turn each to settle.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(host.card->grab().toImage(), shot.name, look.dark, look.malay))
            << shot.name;
    }
}

// Runs the test once for each look in the shared list, so a look added there needs its own set of
// images.
INSTANTIATE_TEST_SUITE_P(AllLooks, FormFieldPreviewCardLook, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace form_field_preview_card_test
}  // namespace sk

namespace sk {
namespace form_field_preview_card_test {
namespace {

// The statistics name their source by the id "cs". While the field list lacks it the card shows as
// not connected, and once the list contains it the same card counts the sample students.
TEST(FormFieldPreviewCardStatistics, AStatisticsFieldPreviewsItsCardOverSampleStudentsAndFollowsItsSource) {
    FormField statistics = test::fieldWithOptions(FormFieldType::statistics, R"({"sourceFieldId":"cs"})");
    statistics.id = QStringLiteral("stats");
    statistics.label = QStringLiteral("Attendance summary");
    FormField attendance = test::fieldWithOptions(FormFieldType::classSelector, R"({"version":3,"fieldType":"attendance"})");
    attendance.id = QStringLiteral("cs");

    CardHost host(statistics);
    // Searches again at each use, because an update may replace the card inside the preview.
    const auto shownCard = [&host] { return host.card->findChild<StatisticsFieldCard*>(); };
    ASSERT_NE(shownCard(), nullptr);
    EXPECT_EQ(shownCard()->title(), "Attendance summary");
    EXPECT_EQ(shownCard()->body()->model().status, StatisticsRenderStatus::notConnected) << "its source is not there yet";

    // Sets the list directly, since handBack() would cut it down to the statistics field and lose
    // the source again.
    host.args.allFields = {attendance, statistics};
    host.card->setArgs(host.args);
    ASSERT_NE(shownCard(), nullptr);
    EXPECT_EQ(shownCard()->body()->model().status, StatisticsRenderStatus::ready);
    EXPECT_EQ(shownCard()->body()->model().totalCount, 6) << "six sample students";
}

// The preview makes up as many records as the field's maximum allows, so 2 gives two chips and
// lowering it to 1 leaves one. The panel only shows them: nothing can be changed and the button
// for adding is hidden.
TEST(FormFieldPreviewCardClassSelector, ACompilingClassSelectorPreviewsItsMadeUpRecordsInTheReadOnlyPanel) {
    FormField compiling = test::fieldWithOptions(
        FormFieldType::classSelector,
        R"({"version":3,"fieldType":"text","recordsCompiler":{"enabled":true,"maxRecords":2}})");
    compiling.id = QStringLiteral("cs");
    CardHost host(compiling);
    // Gives null when there is no class selector preview, so the assertions fail cleanly instead
    // of reading through a missing widget.
    const auto shownPanel = [&host] {
        auto* preview = host.card->displayCard()->findChild<ClassSelectorPreview*>();
        return preview ? preview->compilerPanel() : nullptr;
    };
    ASSERT_NE(shownPanel(), nullptr);
    EXPECT_TRUE(shownPanel()->isVisible());
    EXPECT_EQ(shownPanel()->chips()->count(), 2);
    EXPECT_FALSE(shownPanel()->canMutate());
    EXPECT_FALSE(shownPanel()->addRecordsButton()->isVisible());

    // Changes one nested option in the host's copy and leaves the others, so the compiler stays
    // enabled with a lower maximum.
    host.args.field.options["recordsCompiler"]["maxRecords"] = 1;
    host.handBack();
    QApplication::processEvents();
    ASSERT_NE(shownPanel(), nullptr);
    EXPECT_EQ(shownPanel()->chips()->count(), 1) << "the card follows the field's settings";
}

}  // namespace
}  // namespace form_field_preview_card_test
}  // namespace sk

namespace sk {
namespace form_field_preview_card_test {
namespace {

// The toggle is found by the key of the option it writes. Its selected state at the end shows that
// the reported options came back and were applied to the settings.
TEST(FormFieldPreviewCardSettings, AnImageFieldsCardHostsItsAttachmentSettings) {
    CardHost host(fieldOf(FormFieldType::image, "Class photo"));
    auto* section = qobject_cast<AttachmentFieldSettingsSection*>(host.body().typeSection());
    ASSERT_NE(section, nullptr);
    host.click(section->toggle("pdfImageFullWidth"));
    ASSERT_FALSE(host.reportedOptions.empty());
    EXPECT_EQ(host.reportedOptions.back()["pdfImageFullWidth"], true);
    EXPECT_TRUE(section->toggle("pdfImageFullWidth")->isSelected());
}

// A field added above moves the classes dropdown down (its number alone changes), and its link
// to a Class Selector follows the field list it is handed.
TEST(FormFieldPreviewCardSettings, AClassesDropdownMovedByANewClassSelectorCanLinkToIt) {
    FormField selector =
        test::fieldWithOptions(FormFieldType::classSelector, R"({"version":3,"fieldType":"attendance"})");
    selector.id = QStringLiteral("cs");
    FormField classes = fieldOf(FormFieldType::classesDropdown, "Class");
    classes.order = 0;
    CardHost host(classes);
    auto* section = qobject_cast<OptionsFieldSettingsSection*>(host.body().typeSection());
    ASSERT_NE(section, nullptr);
    // With itself as the only field in the list, the dropdown has nothing to link to.
    EXPECT_FALSE(section->linkToClassSelectorToggle()->isEnabled());

    // The order counts from 0 and the ordinal from 1, so moving down one place changes them to 1
    // and 2 together.
    host.args.field.order = 1;
    host.args.ordinal = 2;
    host.args.allFields = {selector, host.args.field};
    host.card->setArgs(host.args);
    // A change of position must not rebuild the section: the pointer taken at the start is still
    // used here and below.
    EXPECT_EQ(host.card->settingsBody()->typeSection(), section) << "the same settings, shown again";
    EXPECT_TRUE(section->linkToClassSelectorToggle()->isEnabled());

    host.args.field.order = 0;
    host.args.ordinal = 1;
    // Taking the selector out of the list again must disable the toggle, so the link follows the
    // current list in both directions.
    host.args.allFields = {host.args.field};
    host.card->setArgs(host.args);
    EXPECT_FALSE(section->linkToClassSelectorToggle()->isEnabled());
}

// The source list is built from the fields handed over and not from the statistics field alone,
// which at first is the only one the card knows.
TEST(FormFieldPreviewCardSettings, AStatisticsFieldsCardOffersTheTemplatesSources) {
    FormField attendance = test::fieldWithOptions(FormFieldType::classSelector, R"({"version":3,"fieldType":"attendance"})");
    attendance.id = QStringLiteral("cs");
    attendance.label = QStringLiteral("Register");
    FormField statistics = fieldOf(FormFieldType::statistics, "Attendance summary");
    CardHost host(statistics);
    host.args.allFields = {attendance, statistics};
    host.card->setArgs(host.args);
    auto* section = qobject_cast<StatisticsSettingsSection*>(host.body().typeSection());
    ASSERT_NE(section, nullptr);
    // Two fields are in the list but one candidate is expected: the attendance field counts as a
    // source and the statistics field does not offer itself.
    ASSERT_EQ(section->view().candidates.size(), 1);
    EXPECT_EQ(section->view().candidates[0].id, "cs");
}

}  // namespace
}  // namespace form_field_preview_card_test
}  // namespace sk
