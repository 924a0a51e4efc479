/*
 * Checks the block with which a Class Selector compiles records from another form. Each test
 * stores a recordsCompiler object, hands the host a list of templates and looks at which controls
 * are usable and what is written. References to fields the source form cannot supply are repaired,
 * but not during showing: the write comes with host.endFrame(), so tests call setTemplates, then
 * endFrame, then read the options. Edits made by the user go through the same options and must
 * survive that repair.
 */
#include "ui/field_settings/class_selector/records_compiler_settings.h"

#include "ui/field_settings/class_selector/class_selector_settings_host.h"
#include "ui/field_settings/class_selector/class_selector_settings_section.h"
#include "ui/field_settings/class_selector/class_selector_v3_settings.h"
#include "ui/field_settings/class_selector/responsive_settings_pair.h"
#include "ui/field_settings/class_selector/settings_count_slider.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace sk {
namespace records_compiler_settings_test {
namespace {

using test::SlotSettingsHost;

// The id is set explicitly because stored compiler settings refer to source fields by id.
FormField fieldOf(const char* id, FormFieldType type, const char* label = "", const char* options = "{}") {
    FormField field = test::fieldWithOptions(type, options);
    field.id = QString::fromUtf8(id);
    field.label = QString::fromUtf8(label);
    return field;
}

// A form whose Class Selector does not compile: a candidate, with a text input, a date field and
// a dropdown.
FormTemplate spellingForm() {
    FormTemplate form;
    form.id = QStringLiteral("t-spelling");
    form.title = QStringLiteral("Spelling");
    // The order matters. "word" is the first text input, which the repair picks for a stale label
    // field, and it sits at index 1, where another test removes it.
    form.fields = {fieldOf("cs", FormFieldType::classSelector, "Marks", R"({"version": 3})"),
                   fieldOf("word", FormFieldType::textInput, "Word"), fieldOf("when", FormFieldType::date, "Test day"),
                   fieldOf("level", FormFieldType::dropdown, "Level", R"({"choices": ["1", "2"]})")};
    return form;
}

// A form that cannot be a source: its own Class Selector compiles records.
FormTemplate compilingForm() {
    FormTemplate form;
    form.id = QStringLiteral("t-summary");
    form.title = QStringLiteral("Summary");
    form.fields = {fieldOf("cs", FormFieldType::classSelector, "", R"({"version": 3, "recordsCompiler": {"enabled": true}})")};
    return form;
}

// Returned by value. Callers pass c_str() of the temporary, which lives until the host's
// constructor has finished.
std::string compilerOptions(const char* compiler) {
    return std::string(R"({"version": 3, "recordsCompiler": )") + compiler + "}";
}

// Goes from the section through its current view to the block. The cast is unchecked and needs a
// host made for FormFieldType::classSelector.
RecordsCompilerSettings* block(SlotSettingsHost& host) {
    return static_cast<ClassSelectorSettingsSection*>(host.section.get())->currentView()->recordsCompilerBlock();
}

// Returns a copy, so call it again after a change to see the new state.
Json compiler(const SlotSettingsHost& host) { return host.options()["recordsCompiler"]; }

TEST(RecordsCompilerSettings, WithoutAQualifyingFormNothingCanBeChosen) {
    SlotSettingsHost host(FormFieldType::classSelector, compilerOptions(R"({"enabled": true})").c_str());
    // The one template compiles records itself and so cannot be a source, which leaves the list of
    // choices empty.
    host.setTemplates({compilingForm()});
    RecordsCompilerSettings* view = block(host);
    ASSERT_TRUE(view->isVisible());
    EXPECT_FALSE(view->recordTypeDropdown()->isInteractive());
    EXPECT_FALSE(view->recordTypeLabelField()->isEnabled());
    EXPECT_TRUE(view->noFormsHint()->isVisible());
    // The missing box is for a stored choice that cannot be found. Nothing is stored here, so the
    // hint about having no forms appears instead.
    EXPECT_FALSE(view->missingBox()->isVisible());
    EXPECT_FALSE(view->displayDateToggle()->isEnabled());
    EXPECT_FALSE(view->customLabelToggle()->isEnabled());
    EXPECT_FALSE(view->maxRecordsSlider()->isVisible());
}

TEST(RecordsCompilerSettings, AStoredIdResolvesByIdAloneAndATitleAloneByTitle) {
    struct Case {
        const char* compiler;
        bool missing;
    };
    // In the first case the title matches an available form but the id does not, and the id
    // decides: there is no fallback to the title. A title is used only where no id is stored, and
    // it is trimmed first, so "  Spelling " finds "Spelling".
    for (const Case& c : {Case{R"({"enabled": true, "sourceTemplateId": "gone", "sourceTemplateTitle": "Spelling"})", true},
                          Case{R"({"enabled": true, "sourceTemplateTitle": "  Spelling "})", false},
                          Case{R"({"enabled": true, "sourceTemplateId": "t-spelling"})", false}}) {
        SlotSettingsHost host(FormFieldType::classSelector, compilerOptions(c.compiler).c_str());
        host.setTemplates({spellingForm(), compilingForm()});
        RecordsCompilerSettings* view = block(host);
        EXPECT_EQ(view->missingBox()->isVisible(), c.missing) << c.compiler;
        EXPECT_EQ(view->maxRecordsSlider()->isVisible(), !c.missing) << c.compiler;
        EXPECT_EQ(view->recordTypeDropdown()->choices().size(), 1u) << "only the form that does not compile";
        if (!c.missing) {
            EXPECT_EQ(view->recordTypeDropdown()->displayedText(), "Spelling");
        }
        // Repairs are written at the end of the frame, so the check for no writes means something
        // only after this call.
        host.endFrame();
        EXPECT_TRUE(host.writes.empty()) << "a title alone keeps being stored alone: " << c.compiler;
    }
}

TEST(RecordsCompilerSettings, TheMissingBoxNamesTheStoredForm) {
    SlotSettingsHost host(FormFieldType::classSelector,
                          compilerOptions(R"({"enabled": true, "sourceTemplateId": "gone", "sourceTemplateTitle": " Reading "})").c_str());
    host.setTemplates({spellingForm()});
    // The title is stored as " Reading " and appears trimmed between the quotation marks. The id
    // is no help to the user and is left out.
    EXPECT_EQ(block(host)->missingText()->text(),
              "The selected Record Type \"Reading\" is not available on this device. Re-select it or import the "
              "required form.");
}

TEST(RecordsCompilerSettings, ChoosingARecordTypeStoresItsIdAndTitle) {
    SlotSettingsHost host(FormFieldType::classSelector,
                          compilerOptions(R"({"enabled": true, "maxRecords": 5, "dateHeaderLabel": "When"})").c_str());
    host.setTemplates({spellingForm()});
    // Choice 0 is the only candidate. Its id and title are merged into the stored object, so
    // maxRecords and dateHeaderLabel have to come through unchanged.
    host.choose(block(host)->recordTypeDropdown(), 0);
    EXPECT_EQ(compiler(host)["sourceTemplateId"], "t-spelling");
    EXPECT_EQ(compiler(host)["sourceTemplateTitle"], "Spelling");
    EXPECT_EQ(compiler(host)["maxRecords"], 5);
    EXPECT_EQ(compiler(host)["dateHeaderLabel"], "When");
    EXPECT_TRUE(block(host)->displayDateToggle()->isEnabled());
}

TEST(RecordsCompilerSettings, AStaleCustomLabelFieldBecomesTheFirstTextFieldAFrameLater) {
    SlotSettingsHost host(FormFieldType::classSelector, compilerOptions(R"({"enabled": true,
        "sourceTemplateId": "t-spelling", "useCustomLabel": true, "customLabelFieldId": "gone"})").c_str());
    host.setTemplates({spellingForm()});
    // The stale id can already be detected here, since the templates are known, but the write
    // waits for the end of the frame.
    EXPECT_TRUE(host.writes.empty()) << "never written while showing";
    host.endFrame();
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_EQ(compiler(host)["customLabelFieldId"], "word");
    // The repair asks for a rebuild, since the controls were built from the stale id.
    EXPECT_TRUE(host.rebuilds.back());
}

TEST(RecordsCompilerSettings, CustomLabelTurnsOffWhenTheFormHasNoTextFieldLeft) {
    FormTemplate form = spellingForm();
    // Index 1 is "word", the form's only text input. With no field to fall back on, the repair
    // switches the custom label off and drops the id, so no reference to a vanished field remains.
    form.fields.removeAt(1);
    SlotSettingsHost host(FormFieldType::classSelector, compilerOptions(R"({"enabled": true,
        "sourceTemplateId": "t-spelling", "useCustomLabel": true, "customLabelFieldId": "word"})").c_str());
    host.setTemplates({form});
    host.endFrame();
    EXPECT_FALSE(compiler(host)["useCustomLabel"].get<bool>());
    EXPECT_FALSE(compiler(host).contains("customLabelFieldId"));
}

TEST(RecordsCompilerSettings, AStaleDateFieldIsRemovedAndShowsTheSavedRecordDate) {
    // "word" does exist in the form, but it is a text input. A stored date field counts as stale
    // when it has the wrong type, not just when it is gone.
    SlotSettingsHost host(FormFieldType::classSelector, compilerOptions(R"({"enabled": true,
        "sourceTemplateId": "t-spelling", "showDate": true, "connectedDateFieldId": "word"})").c_str());
    host.setTemplates({spellingForm()});
    host.endFrame();
    EXPECT_FALSE(compiler(host).contains("connectedDateFieldId"));
    // Nothing replaces the removed date field, unlike the label field, which moves to the first
    // text input. Without the key the dropdown falls back to the saved record date.
    EXPECT_EQ(block(host)->connectedDateDropdown()->displayedText(), "Saved Record Date");
}

TEST(RecordsCompilerSettings, AFilterFieldThatIsTheDateFieldIsRemoved) {
    FormTemplate form = spellingForm();
    form.fields.append(fieldOf("picked", FormFieldType::dateTime, "Picked"));
    SlotSettingsHost host(FormFieldType::classSelector, compilerOptions(R"({"enabled": true,
        "sourceTemplateId": "t-spelling", "showDate": true, "connectedDateFieldId": "when", "filterFieldId": "level"})")
                                                            .c_str());
    host.setTemplates({form});
    host.endFrame();
    // "when" is a date field and "level" a dropdown other than the date field, so both references
    // hold and no repair is written.
    EXPECT_TRUE(host.writes.empty()) << "a filter field the form offers stays";

    // Here one text field is stored both as date field and as filter. A single frame has to clear
    // both keys.
    SlotSettingsHost same(FormFieldType::classSelector, compilerOptions(R"({"enabled": true,
        "sourceTemplateId": "t-spelling", "showDate": true, "connectedDateFieldId": "word", "filterFieldId": "word"})")
                                                            .c_str());
    same.setTemplates({spellingForm()});
    same.endFrame();
    EXPECT_FALSE(compiler(same).contains("connectedDateFieldId"));
    EXPECT_FALSE(compiler(same).contains("filterFieldId"));
}

TEST(RecordsCompilerSettings, TheDeferredRepairKeepsAnEditMadeMeanwhile) {
    SlotSettingsHost host(FormFieldType::classSelector, compilerOptions(R"({"enabled": true,
        "sourceTemplateId": "t-spelling", "useCustomLabel": true, "customLabelFieldId": "gone"})").c_str());
    host.setTemplates({spellingForm()});
    // Typed after the repair has become due but before it runs. A repair that wrote back the
    // options it saw when showing would erase this text.
    QTest::keyClicks(block(host)->recordTypeLabelField()->lineEdit(), "Test");
    host.endFrame();
    EXPECT_EQ(compiler(host)["customLabelFieldId"], "word");
    EXPECT_EQ(compiler(host)["recordTypeHeaderLabel"], "Test") << "the repair starts from the options as they are";
}

TEST(RecordsCompilerSettings, PairsStandSideBySideFrom640AndStackBelow) {
    // The two widths lie on either side of the limit, so both the number and the inclusive
    // comparison are pinned.
    for (const int width : {639, 640}) {
        SlotSettingsHost host(FormFieldType::classSelector, compilerOptions(R"({"enabled": true})").c_str(), width);
        host.setTemplates({spellingForm()});
        EXPECT_EQ(block(host)->recordTypePair()->sideBySide(), width >= 640) << width;
    }
}

}  // namespace
}  // namespace records_compiler_settings_test
}  // namespace sk
