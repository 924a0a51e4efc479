/*
 * Runs the dialog chains that reconnect a form field whose source is gone: a class selector's
 * records compiler gets a new form, a dropdown gets a new group. A test stores templates and
 * groups through the fixture, queues one answer per expected dialog on the recording desktop, and
 * then starts the chain with a context built from the same objects. Results are read back from the
 * template service, not from the local copy, together with the titles asked and the notice shown.
 * The answers must be queued before the chain starts and in the order in which the dialogs open.
 */
#include "ui/dialogs/broken_source_fix_dialogs.h"

#include "application/templates/template_source_repair.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/template_service_providers.h"
#include "ui/dialogs/source_chooser_dialogs.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace broken_source_fix_dialogs_test {
namespace {

// Without a compiler the recordsCompiler key is left out altogether, rather than stored as null,
// so the field looks like one that was never set up to compile records.
FormField classSelector(const QString& id, const Json& compiler = nullptr) {
    FormField field;
    field.id = id;
    field.type = FormFieldType::classSelector;
    field.options = Json{{"version", 3}, {"fieldType", "attendance"}};
    if (!compiler.is_null()) field.options["recordsCompiler"] = compiler;
    return field;
}
// An empty label leaves the field's own default in place instead of overwriting it with an empty
// string.
FormField fieldOf(const QString& id, FormFieldType type, const QString& label = {}) {
    FormField field;
    field.id = id;
    field.type = type;
    if (!label.isEmpty()) field.label = label;
    return field;
}

// Keeps the services' stored data and the lists shown to the dialogs in step: stored() and
// storedGroup() write to the service or repository and also append to loaded or groups, which
// context() passes on.
class BrokenSourceFixTest : public test::ProviderGraphFixture {
protected:
    FormTemplateService& templates() { return container->read(formTemplateServiceProvider); }
    FormTemplate stored(const QString& title, const QList<FormField>& fields, const QString& code = {}) {
        CreateFormTemplateInput input;
        input.title = title;
        input.fields = fields;
        // The order follows the position in the list, so fields.front() in the tests is the field
        // with order 0.
        for (qsizetype i = 0; i < input.fields.size(); ++i) input.fields[i].order = i;
        if (!code.isEmpty()) input.code = code;
        const auto created = templates().createFormTemplate(input);
        EXPECT_TRUE(created.isSuccess());
        // The template as the service returned it is kept, with its generated id, because the
        // dialogs pick sources from this list and the tests compare against that id.
        loaded.push_back(created.value());
        return created.value();
    }
    Group storedGroup(const QString& name, bool archived = false, const QString& description = {}) {
        Group group;
        // The id is derived from the name, so groups within one test need different names. For
        // "Colours" the group is g-Colours and its items are g-Colours-1 and g-Colours-2.
        group.id = "g-" + name;
        group.name = name;
        group.archived = archived;
        if (!description.isEmpty()) group.description = description;
        group.items = {GroupItem{group.id + "-1", "Red"}, GroupItem{group.id + "-2", "Blue"}};
        EXPECT_TRUE(container->read(groupRepositoryProvider).create(group).isSuccess());
        groups.push_back(group);
        return group;
    }
    // The view and both lists are passed by address, so the context must not outlive the fixture,
    // and templates have to be stored through the fixture for a chain to find them.
    BrokenSourceFixContext context() {
        return {desktop, &view, &loaded, &groups, container->read(classSelectorRecordsCompilerServiceProvider), repair,
                container->read(appNotificationHostControllerProvider)};
    }
    // Waits for an active notice and returns its message. The second check is needed because the
    // wait can end without one, and then the answer is nullopt instead of a read from an empty
    // optional.
    std::optional<QString> notice() {
        const AppNotificationHostController& host = container->read(appNotificationHostControllerProvider);
        spinUntil([&] { return host.state().active.has_value(); });
        if (!host.state().active) return std::nullopt;
        return host.state().active->request.message;
    }
    // Answers the next dialog by pressing its confirm (or Fix) button.
    void confirmNext() {
        // One queued answer serves one dialog, so a chain of two confirmed dialogs needs two
        // calls. The casts are tried in turn because the same helper serves all four dialog
        // classes; a dialog of another class gets no press, and its current result is returned.
        desktop.answerModal([](QDialog& dialog) {
            if (auto* link = dynamic_cast<BrokenLinkDialog*>(&dialog)) link->fixButton()->click();
            else if (auto* forms = dynamic_cast<RecordTypeChooserDialog*>(&dialog)) forms->confirmButton()->click();
            else if (auto* fields = dynamic_cast<RecordsCompilerFieldChooserDialog*>(&dialog)) fields->confirmButton()->click();
            else if (auto* chooser = dynamic_cast<GroupChooserDialog*>(&dialog)) chooser->confirmButton()->click();
            return dialog.result();
        });
    }
    // The titles come in the order in which the dialogs were asked, so comparing the whole list
    // also proves that no further dialog followed.
    QStringList askedTitles() const {
        QStringList titles;
        for (const auto& asked : desktop.asked()) titles << asked.title;
        return titles;
    }

    test::RecordingDesktop desktop;
    QWidget view;
    std::vector<FormTemplate> loaded;
    std::vector<Group> groups;
    // This initialiser reads the container while the fixture is being constructed, so the base
    // fixture must have the container ready in its constructor; filling it in SetUp would be too
    // late.
    TemplateSourceRepairService repair{templates(), container->read(formTemplateDependencyServiceProvider)};
};

TEST_F(BrokenSourceFixTest, CancellingTheBrokenLinkDialogChangesNothing) {
    const FormTemplate form = stored("Summary", {classSelector("cs", Json{{"enabled", true}, {"sourceTemplateId", "gone"}})});
    // A usable source exists here, so the chain could have gone on; it is the cancel that ends it
    // after the first dialog.
    stored("Attendance", {classSelector("cs")});
    const FormTemplate before = templates().getFormTemplate(form.id).value();
    desktop.answerModal(QDialog::Rejected);
    showBrokenRecordsCompilerSourceDialog(context(), form.fields.front(), form);
    EXPECT_EQ(askedTitles(), (QStringList{"Broken Link"}));
    // The whole template is compared, so a write that touched any part covered by its equality
    // would show up, not just a changed source.
    EXPECT_EQ(templates().getFormTemplate(form.id).value(), before);
}

TEST_F(BrokenSourceFixTest, OnlyTheFormBeingRepairedIsNoRecordTypeSource) {
    // The single stored form has a class selector and would qualify as a source, were it not the
    // form under repair.
    const FormTemplate form = stored("Summary", {classSelector("cs")});
    confirmNext();
    desktop.answerModal([](QDialog& dialog) {
        // A pointer cast with an expectation turns a wrong dialog class into a test failure; a
        // reference cast would throw inside the modal answer.
        auto* nothing = dynamic_cast<NothingToChooseDialog*>(&dialog);
        EXPECT_NE(nothing, nullptr);
        bool said = false;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            said |= label->text() == "No compatible forms are available to use as a Record Type source.";
        EXPECT_TRUE(said);
        if (nothing) nothing->cancelButton()->click();
        return dialog.result();
    });
    showBrokenRecordsCompilerSourceDialog(context(), form.fields.front(), form);
    EXPECT_EQ(askedTitles(), (QStringList{"Broken Link", "Choose New Record Type"}));
}

TEST_F(BrokenSourceFixTest, AMissingConnectedDateStartsAtTheSavedRecordDateAndIsCleared) {
    // The compiler names a source form and a date field that are both absent from the store, so
    // both links have to be replaced.
    const FormTemplate form = stored(
        "Summary", {classSelector("cs", Json{{"enabled", true}, {"sourceTemplateId", "gone"}, {"showDate", true},
                                             {"connectedDateFieldId", "visit"}})});
    const FormTemplate source =
        stored("Attendance", {classSelector("cs"), fieldOf("when", FormFieldType::date, "When")}, "ATT");
    // The three answers match the chain's order: the Broken Link dialog, the choice of form, and
    // the choice of that form's fields.
    confirmNext();
    desktop.answerModal([](QDialog& dialog) {
        auto& forms = dynamic_cast<RecordTypeChooserDialog&>(dialog);
        // The confirm button is pressed without touching the list, so these lines also pin which
        // form is preselected. The entry joins title and version, while the code stands on a line
        // of its own.
        EXPECT_EQ(forms.formList()->currentText(), "Attendance - v1");
        EXPECT_EQ(forms.codeLine()->text(), "ATT");
        forms.confirmButton()->click();
        return dialog.result();
    });
    desktop.answerModal([](QDialog& dialog) {
        auto& fields = dynamic_cast<RecordsCompilerFieldChooserDialog&>(dialog);
        EXPECT_NE(fields.dateList(), nullptr);
        EXPECT_EQ(fields.dateList()->currentText(), "Saved Record Date");
        // The two entries are the saved record date and the source's one date field, "When". The
        // lost field "visit" is not in the source, so the list falls back to the first of them.
        EXPECT_EQ(fields.dateList()->count(), 2);
        // The compiler did not ask for a custom label, so no label list is built and the accessor
        // gives null.
        EXPECT_EQ(fields.labelList(), nullptr);
        fields.confirmButton()->click();
        return dialog.result();
    });
    showBrokenRecordsCompilerSourceDialog(context(), form.fields.front(), form);
    // The template is fetched again by id, because form is a copy taken before the repair and
    // would still show the old link.
    const auto compiler =
        extractClassSelectorFieldConfig(templates().getFormTemplate(form.id).value().fields.front().options).recordsCompiler;
    EXPECT_EQ(compiler.sourceTemplateId, source.id);
    EXPECT_EQ(compiler.sourceTemplateTitle, QString("Attendance"));
    // The saved record date is stored as the absence of a connected field, so the old id "visit"
    // has to be gone and not merely replaced.
    EXPECT_EQ(compiler.connectedDateFieldId, std::nullopt);
    EXPECT_EQ(notice(), QString("Source has been fixed successfully."));
}

TEST_F(BrokenSourceFixTest, ACustomLabelWithoutTextInputsShowsTheSwitchOffAndIsDropped) {
    const FormTemplate form = stored(
        "Summary", {classSelector("cs", Json{{"enabled", true}, {"sourceTemplateId", "gone"}, {"useCustomLabel", true},
                                             {"customLabelFieldId", "name"}})});
    // This source has a class selector and nothing else, so there is no text input that could
    // supply the label.
    stored("Attendance", {classSelector("cs")});
    // The two confirms pass the Broken Link dialog and the form chooser; the answer queued after
    // them meets the field chooser.
    confirmNext();
    confirmNext();
    desktop.answerModal([](QDialog& dialog) {
        auto& fields = dynamic_cast<RecordsCompilerFieldChooserDialog&>(dialog);
        EXPECT_EQ(fields.dateList(), nullptr);
        EXPECT_EQ(fields.labelList(), nullptr);
        EXPECT_NE(fields.customLabelSwitch(), nullptr);
        // EXPECT_NE does not stop the lambda, so the pointer is tested again before it is used.
        if (fields.customLabelSwitch()) {
            EXPECT_FALSE(fields.customLabelSwitch()->isChecked());
            EXPECT_FALSE(fields.customLabelSwitch()->isEnabled());
        }
        fields.confirmButton()->click();
        return dialog.result();
    });
    showBrokenRecordsCompilerSourceDialog(context(), form.fields.front(), form);
    const auto compiler =
        extractClassSelectorFieldConfig(templates().getFormTemplate(form.id).value().fields.front().options).recordsCompiler;
    // Confirming with the switch off clears the setting that was on in the stored form, so the
    // compiler does not keep asking for a label the new source cannot give.
    EXPECT_FALSE(compiler.useCustomLabel);
}

TEST_F(BrokenSourceFixTest, WithoutDateOrLabelTheChooserShowsOnlyTheFormAndPointsTheCompilerAtIt) {
    // Neither showDate nor useCustomLabel is set, which is why the date list, the label list and
    // the switch are all null below.
    const FormTemplate form = stored("Summary", {classSelector("cs", Json{{"enabled", true}, {"sourceTemplateId", "gone"}})});
    const FormTemplate source = stored("Attendance", {classSelector("cs")});
    confirmNext();
    confirmNext();
    desktop.answerModal([](QDialog& dialog) {
        auto& fields = dynamic_cast<RecordsCompilerFieldChooserDialog&>(dialog);
        EXPECT_EQ(fields.dateList(), nullptr);
        EXPECT_EQ(fields.labelList(), nullptr);
        EXPECT_EQ(fields.customLabelSwitch(), nullptr);
        fields.confirmButton()->click();
        return dialog.result();
    });
    showBrokenRecordsCompilerSourceDialog(context(), form.fields.front(), form);
    // The link is compared with the id the service gave the new source, since titles need not tell
    // two forms apart.
    EXPECT_EQ(extractClassSelectorFieldConfig(templates().getFormTemplate(form.id).value().fields.front().options)
                  .recordsCompiler.sourceTemplateId,
              source.id);
}

TEST_F(BrokenSourceFixTest, ADropdownTakesTheChosenGroupAndArchivedGroupsAreNeverOffered) {
    FormField dropdown = fieldOf("fruit", FormFieldType::dropdown, "Colour");
    dropdown.options = Json::parse(R"({"choices":["Green"],"optionSourceType":"manual"})");
    const FormTemplate form = stored("Survey", {dropdown});
    // The archived group is put in the same list as the usable one, so the chooser itself has to
    // leave it out.
    storedGroup("Old", true);
    const Group colours = storedGroup("Colours", false, "Paint colours\nfor the art room");
    confirmNext();
    desktop.answerModal([](QDialog& dialog) {
        auto& chooser = dynamic_cast<GroupChooserDialog&>(dialog);
        EXPECT_EQ(chooser.rows()->buttons().size(), 1) << "the archived group is left out";
        // The first row is already checked when the chooser opens, so confirming needs no click on
        // a row. The row's button carries the name alone, without the two-line description.
        EXPECT_EQ(chooser.rows()->checkedButton()->text(), "Colours");
        chooser.confirmButton()->click();
        return dialog.result();
    });
    showBrokenDropdownGroupSourceDialog(context(), form.fields.front(), form);
    const Json options = templates().getFormTemplate(form.id).value().fields.front().options;
    // Once the options come from a group, the choices typed by hand must go, or the field would
    // hold two competing sources.
    EXPECT_FALSE(options.contains("choices"));
    EXPECT_EQ(options["optionSourceId"], colours.id.toStdString());
    EXPECT_EQ(notice(), QString("Source has been fixed successfully."));
}

TEST_F(BrokenSourceFixTest, OnlyArchivedGroupsMeanNothingToConnect) {
    FormField dropdown = fieldOf("fruit", FormFieldType::dropdown, "Colour");
    dropdown.options = Json::parse(R"({"choices":["Green"]})");
    const FormTemplate form = stored("Survey", {dropdown});
    storedGroup("Old", true);
    confirmNext();
    // The first answer confirms the Broken Link dialog; this one closes the second dialog, which
    // has nothing to offer.
    desktop.answerModal(QDialog::Rejected);
    showBrokenDropdownGroupSourceDialog(context(), form.fields.front(), form);
    EXPECT_EQ(askedTitles(), (QStringList{"Broken Link", "Choose New Group"}));
    // The class is checked as well as the title, to prove that the notice opened and not a chooser
    // with an empty list.
    EXPECT_EQ(desktop.asked().back().dialogClass, "sk::NothingToChooseDialog");
}

TEST_F(BrokenSourceFixTest, ARefusedRepairSaysSoAndLeavesTheStoredTemplate) {
    FormField dropdown = fieldOf("fruit", FormFieldType::dropdown, "Colour");
    dropdown.options = Json::parse(R"({"choices":["Green"]})");
    const FormTemplate form = stored("Survey", {dropdown});
    storedGroup("Colours");
    // The dialogs work from the local form and the groups list, so the chain still runs through
    // both choices and fails at the write, which is the step under test.
    ASSERT_TRUE(templates().deleteFormTemplate(form.id).isSuccess());  // gone before the write
    confirmNext();
    confirmNext();
    showBrokenDropdownGroupSourceDialog(context(), form.fields.front(), form);
    EXPECT_EQ(notice(), QString("Unable to fix the source. Please try again."));
}

TEST_F(BrokenSourceFixTest, WithoutItsViewTheChainAsksNothing) {
    FormField dropdown = fieldOf("fruit", FormFieldType::dropdown, "Colour");
    dropdown.options = Json::parse(R"({"choices":["Green"]})");
    const FormTemplate form = stored("Survey", {dropdown});
    const FormTemplate before = templates().getFormTemplate(form.id).value();
    storedGroup("Colours");
    // The rest of the context stays valid and a usable group exists, so the null view alone must
    // stop both chains before their first dialog.
    BrokenSourceFixContext gone = context();
    gone.view = nullptr;
    showBrokenDropdownGroupSourceDialog(gone, form.fields.front(), form);
    // The dropdown is passed to the records compiler chain too; with no view that chain has to end
    // before the field's type matters.
    showBrokenRecordsCompilerSourceDialog(gone, form.fields.front(), form);
    EXPECT_TRUE(desktop.asked().empty());
    EXPECT_EQ(templates().getFormTemplate(form.id).value(), before);
}

TEST_F(BrokenSourceFixTest, TheChoosersLookAsDesigned) {
    const FormTemplate source = stored("Attendance", {classSelector("cs"), fieldOf("when", FormFieldType::date, "When"),
                                                      fieldOf("who", FormFieldType::textInput, "Pupil")},
                                       "ATT");
    stored("Weekly marks", {classSelector("cs")}, "WM");
    // Date and custom label are both switched on, and the source has a date field and a text
    // input, so the picture covers every optional part of the field chooser.
    ClassSelectorRecordsCompilerConfig current;
    current.enabled = true;
    current.showDate = true;
    current.useCustomLabel = true;
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        // The theme and the texts are installed before the dialogs are built, and being declared
        // first they are destroyed after them at the end of each pass.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        RecordTypeChooserDialog forms(loaded);
        forms.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(forms.grab().toImage(), "record_type_chooser_dialog", look.dark,
                                                 look.malay));
        RecordsCompilerFieldChooserDialog fields(container->read(classSelectorRecordsCompilerServiceProvider), source,
                                                 current);
        fields.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(fields.grab().toImage(), "records_compiler_field_chooser_dialog",
                                                 look.dark, look.malay));
    }
}

}  // namespace
}  // namespace broken_source_fix_dialogs_test
}  // namespace sk
