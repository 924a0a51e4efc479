/*
 * Drives the reuse of a saved record from start to end: a test fills the stores, queues answers
 * for the modal dialogs, runs the flow and checks what came out. A table of cases feeds one
 * parameterized test that compares the log lines, dialog titles, error notification, published
 * intent and route. Separate tests cover the chooser's rows, keyboard use, a host deleted during a
 * question, and the look of three dialogs. They share one fixture, and the order matters: stores
 * first, then answers, then the run, because the dialogs use up their answers while the flow is
 * running.
 */
#include "features/records/reuse/saved_record_reuse_flow.h"

#include "application/data_layer_fixture.h"
#include "application/records/record_template_reconstruction_catalog.h"
#include "application/records/record_template_reconstruction_service.h"
#include "application/records/saved_record_reuse_samples.h"
#include "features/records/reuse/saved_record_reuse_dialogs.h"
#include "state/notifications/app_notification_host_controller.h"
#include "support/log_capture.h"
#include "support/manual_timer_source.h"
#include "ui/router/app_router.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "support/manual_clock.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_reuse_flow_test {
namespace {

using test::fieldSnapshot;
using test::liveField;
using test::liveTemplate;
using test::studentSnapshot;

// These are returned to the flow as they are, so each must stay below 100; answers from 101 up
// pick a row of a chooser instead.
constexpr int kCancel = QDialog::Rejected;
constexpr int kConfirm = QDialog::Accepted;
constexpr int kWithoutClass = kContinueWithoutClassResult;

// Each warning text must be the whole text of one label, since the test looks for it as a complete
// list entry and not as part of one.
const QString kClassWarning = QStringLiteral(
    "The class selector will stay empty, so class-based student values will be skipped. Continue and refill the "
    "form with the remaining data?");
const QString kAttachmentsWarning = QStringLiteral(
    "Images and files from the saved record will not be reused. Continue and refill the form with the remaining "
    "data?");
// Both losses share one text here, which lacks the closing question that ends the other two.
const QString kBothWarning = QStringLiteral(
    "Images and files from the saved record will not be reused. The class selector will stay empty, so class-based "
    "student values will be skipped.");

// What the record and the app hold as a case starts.
struct Arrangement {
    // The defaults describe the plain path: one matching form, one matching class, no draft and no
    // images. A case needs to name just what differs from that.
    bool templateWithClassSelector = true;
    bool exactTemplate = true;   // the record's own form "t1"
    bool copiedTemplate = false; // "t2", a form whose fields line up with the record's
    bool ownClass = true;        // the record's class "c1" with its student
    bool namesakeClass = false;  // "c9", of the same name, with a student of the same name
    // False drops the class snapshot from the record, while the app still holds the class;
    // ownClass decides about the class itself.
    bool classSnapshot = true;
    bool images = false;          // an image field with a value
    // Has three states: no value stores no draft, false stores a draft without values, and true
    // stores one with a topic.
    std::optional<bool> draftWithData;
    // Refused at the catalog the service reads through, so the checks can still read the forms
    // from the layer.
    bool templatesUnreadable = false;
    bool templatesUnwritable = false;
};

// One row of the table: what is stored, how the dialogs are answered and what must come out.
// Trailing members that a row leaves out mean no error, no warning and no count of forms.
struct ReuseCase {
    const char* name;
    Arrangement given;
    std::vector<int> answers;  // of the dialogs, in order
    QStringList dialogs;       // the titles asked, in order
    QStringList log;           // "SavedRecordReuse" lines but the match diagnostics; "<form>"/"<class>" a new id
    QString error;             // the error notification; none when empty
    QString warning;           // the text of the "Reuse Record Data" question; none when empty
    // Zero is a real expectation, that no form was stored, so "unchecked" needs a negative number.
    int formsAfter = -1;       // how many forms the app holds afterwards; unchecked when negative
};

// templateFields counts the fields of the record's snapshot, att and topic, and not those of the
// stored form. It therefore stays 2 even when the stored form has no class selector.
const QString kStart = QStringLiteral(
    "Reuse flow started for record record-1 (templateRefId=t1, template=Weekly Check, templateFields=2, "
    "studentCount=1, hasReusableClassData=true)");

// classId fills both %2 places, so the two ids in the line are expected to be equal. The text
// "null" is passed for a payload without a class.
QString payloadLine(const QString& templateId, const QString& classId, bool attachments, bool classValues) {
    const auto text = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("Reuse payload built successfully for template %1 (classId=%2, selectedClassId=%2, "
                          "excludesAttachments=%3, excludesClassBasedValues=%4)")
        .arg(templateId, classId, text(attachments), text(classValues));
}

// The lines between the start and the payload when one form and one class match: first the
// template, then the class, then the draft. The argument is the end of the last line, as in
// "present (hasData=true)".
QStringList onlyTemplateWithOwnClass(const QString& draft = QStringLiteral("none")) {
    return {QStringLiteral("Template matching returned 1 candidate(s) for record record-1"),
            QStringLiteral("Selected the only template match: t1"),
            QStringLiteral("Template t1 requires class selection: true"),
            QStringLiteral("Class matching returned 1 candidate(s) for record record-1"),
            QStringLiteral("Selected the only class match: c1"),
            QStringLiteral("Loaded draft for template t1: ") + draft};
}

// The test reads the form id from the last word of the closing line, so the id has to stay at its
// end.
const QString kConfirmed = QStringLiteral("Reuse flow confirmed; navigating to template t1");
const QString kNoClassPrompt = QStringLiteral(
    "No matching class candidates found; prompting for a new class or continue without class for record record-1");
const QString kNoClassMatch = QStringLiteral("Class matching returned 0 candidate(s) for record record-1");
const QString kOnlyT1 = QStringLiteral("Selected the only template match: t1");
const QString kOneTemplate = QStringLiteral("Template matching returned 1 candidate(s) for record record-1");
const QString kT1NeedsClass = QStringLiteral("Template t1 requires class selection: true");
const QString kNoDraft = QStringLiteral("Loaded draft for template t1: none");
const QString kNoFormPrompt =
    QStringLiteral("No matching template candidates found; prompting to create a new form from record record-1");
const QString kNoTemplate = QStringLiteral("Template matching returned 0 candidate(s) for record record-1");

// The rows use designated initializers, which C++ accepts just in the order of declaration, so
// moving a member of Arrangement can stop rows from compiling.
std::vector<ReuseCase> reuseCases() {
    std::vector<ReuseCase> cases;
    cases.push_back({"OneFormAndOneClassAskNothing", {}, {}, {},
                     QStringList{kStart} + onlyTemplateWithOwnClass() +
                         QStringList{payloadLine("t1", "c1", false, false), kConfirmed}});
    // Confirming creates a form and the flow carries on with it as the match. Its id is new in
    // each run, hence the "<form>" placeholder, and the count of 1 shows that a single form was
    // stored.
    cases.push_back({"NoFormIsRecreatedThenUsed", {.exactTemplate = false}, {kConfirm}, {"Form Not Found"},
                     {kStart, kNoTemplate, kNoFormPrompt,
                      "Created a new form template from record record-1 because no match existed",
                      "Template <form> requires class selection: true",
                      "Class matching returned 1 candidate(s) for record record-1",
                      "Selected the only class match: c1", "Loaded draft for template <form>: none",
                      payloadLine("<form>", "c1", false, false),
                      "Reuse flow confirmed; navigating to template <form>"},
                     {}, {}, 1});
    // The log ends at the prompt and the count of 0 shows that declining stored nothing.
    cases.push_back({"NoFormDeclinedCreatesNone", {.exactTemplate = false}, {kCancel}, {"Form Not Found"},
                     {kStart, kNoTemplate, kNoFormPrompt}, {}, {}, 0});
    // kConfirm accepts the chooser without selecting a row, so the result depends on what was
    // preselected: t1 and not t2.
    cases.push_back({"TwoFormsTheChoosersPreselectedExactMatch", {.copiedTemplate = true}, {kConfirm},
                     {"Choose Form"},
                     {kStart, "Template matching returned 2 candidate(s) for record record-1",
                      "Multiple template matches found; opening chooser for record record-1",
                      "User selected template t1 from 2 candidates", kT1NeedsClass,
                      "Class matching returned 1 candidate(s) for record record-1",
                      "Selected the only class match: c1", kNoDraft, payloadLine("t1", "c1", false, false),
                      kConfirmed}});
    cases.push_back({"TwoFormsChooserCancelled", {.copiedTemplate = true}, {kCancel}, {"Choose Form"},
                     {kStart, "Template matching returned 2 candidate(s) for record record-1",
                      "Multiple template matches found; opening chooser for record record-1"}});
    // The record has class data but the form has no place for it. No class is looked up, the
    // payload has a null class, and the warning tells the user what is lost.
    cases.push_back({"AFormWithoutClassSelectorWarnsOfTheClassValues", {.templateWithClassSelector = false},
                     {kConfirm}, {"Reuse Record Data"},
                     {kStart, kOneTemplate, kOnlyT1, "Template t1 requires class selection: false", kNoDraft,
                      payloadLine("t1", "null", false, true), kConfirmed},
                     {}, kClassWarning});
    // The class is null here too, but the record had no class data to lose.
    // excludesClassBasedValues therefore stays false and no question is asked, although the form
    // has a class selector.
    cases.push_back({"NoClassSnapshotLooksUpNoClassAndWarnsOfNone", {.classSnapshot = false}, {}, {},
                     {QString(kStart).replace("hasReusableClassData=true", "hasReusableClassData=false"),
                      kOneTemplate, kOnlyT1, kT1NeedsClass, kNoDraft, payloadLine("t1", "null", false, false),
                      kConfirmed}});
    // The log up to the missing-class question, shared by the three ways of answering it: cancel,
    // create, or go on without a class.
    const QStringList untilNoClass{kStart, kOneTemplate, kOnlyT1, kT1NeedsClass, kNoClassMatch, kNoClassPrompt};
    cases.push_back({"MissingClassCancelled", {.ownClass = false}, {kCancel}, {"Class Not Found"}, untilNoClass});
    cases.push_back({"MissingClassCreated", {.ownClass = false}, {kConfirm}, {"Class Not Found"},
                     untilNoClass + QStringList{"Created a new class from record record-1 because no matching "
                                                "class existed",
                                                kNoDraft, payloadLine("t1", "<class>", false, false), kConfirmed}});
    // Going on without a class drops the student values, so the data warning follows as a second
    // dialog and takes the second answer.
    cases.push_back({"MissingClassContinuedWithout", {.ownClass = false}, {kWithoutClass, kConfirm},
                     {"Class Not Found", "Reuse Record Data"},
                     untilNoClass + QStringList{kNoDraft, payloadLine("t1", "null", false, true), kConfirmed}, {},
                     kClassWarning});
    // Leaving the chooser without a class writes no "User selected" line; the flow goes straight
    // to the draft and then warns as if no class had been found.
    cases.push_back({"ClassChooserContinueWithoutClass", {.namesakeClass = true}, {kWithoutClass, kConfirm},
                     {"Choose Class", "Reuse Record Data"},
                     {kStart, kOneTemplate, kOnlyT1, kT1NeedsClass,
                      "Class matching returned 2 candidate(s) for record record-1",
                      "Multiple class matches found; opening chooser for record record-1", kNoDraft,
                      payloadLine("t1", "null", false, true), kConfirmed},
                     {}, kClassWarning});
    // The answer 102 becomes row index 102 - 101 = 1, the second row, which is c9.
    cases.push_back({"ClassChooserPicksTheSecond", {.namesakeClass = true}, {2 + 100}, {"Choose Class"},
                     {kStart, kOneTemplate, kOnlyT1, kT1NeedsClass,
                      "Class matching returned 2 candidate(s) for record record-1",
                      "Multiple class matches found; opening chooser for record record-1",
                      "User selected class c9 from 2 candidates", kNoDraft, payloadLine("t1", "c9", false, false),
                      kConfirmed}});
    // The overwrite question stands between loading the draft and building the payload.
    cases.push_back({"ADraftWithDataAsksToOverwrite", {.draftWithData = true}, {kConfirm}, {"Overwrite Existing Draft"},
                     QStringList{kStart} + onlyTemplateWithOwnClass("present (hasData=true)") +
                         QStringList{"Existing draft has data; prompting overwrite confirmation for template t1",
                                     payloadLine("t1", "c1", false, false), kConfirmed}});
    // Cancelling stops the flow before the payload is built, so the log ends at the question and
    // the intent must stay empty.
    cases.push_back({"ADraftWithDataKeptByCancel", {.draftWithData = true}, {kCancel}, {"Overwrite Existing Draft"},
                     QStringList{kStart} + onlyTemplateWithOwnClass("present (hasData=true)") +
                         QStringList{"Existing draft has data; prompting overwrite confirmation for template t1"}});
    // A draft is found and logged, but it holds no data that could be overwritten, so the flow
    // does not ask.
    cases.push_back({"ADraftWithoutDataAsksNothing", {.draftWithData = false}, {}, {},
                     QStringList{kStart} + onlyTemplateWithOwnClass("present (hasData=false)") +
                         QStringList{payloadLine("t1", "c1", false, false), kConfirmed}});
    // The photo field makes the record's snapshot three fields long, which changes the start line.
    QString imageStart = QString(kStart).replace("templateFields=2", "templateFields=3");
    cases.push_back({"ImageValuesWarnOfTheAttachments", {.images = true}, {kConfirm}, {"Reuse Record Data"},
                     QStringList{imageStart} + onlyTemplateWithOwnClass() +
                         QStringList{payloadLine("t1", "c1", true, false), kConfirmed},
                     {}, kAttachmentsWarning});
    // The payload line is already logged when the warning is declined. It shows that a payload was
    // built, not that it was published, and the test still expects an empty intent.
    cases.push_back({"ImageValuesWarningDeclined", {.images = true}, {kCancel}, {"Reuse Record Data"},
                     QStringList{imageStart} + onlyTemplateWithOwnClass() +
                         QStringList{payloadLine("t1", "c1", true, false)},
                     {}, kAttachmentsWarning});
    // Both losses are told in one dialog, so a single answer is enough.
    cases.push_back({"BothWarningsInOne", {.templateWithClassSelector = false, .images = true}, {kConfirm},
                     {"Reuse Record Data"},
                     {imageStart, kOneTemplate, kOnlyT1, "Template t1 requires class selection: false", kNoDraft,
                      payloadLine("t1", "null", true, true), kConfirmed},
                     {}, kBothWarning});
    // The form made after the first answer is not taken back when the class question is cancelled,
    // so one form must remain although the flow ended without a payload.
    cases.push_back({"ARecreatedFormStaysAfterALaterCancel", {.exactTemplate = false, .ownClass = false},
                     {kConfirm, kCancel}, {"Form Not Found", "Class Not Found"},
                     {kStart, kNoTemplate, kNoFormPrompt,
                      "Created a new form template from record record-1 because no match existed",
                      "Template <form> requires class selection: true", kNoClassMatch, kNoClassPrompt},
                     {}, {}, 1});
    // Reading fails before a count of matches can be logged, so no dialog is asked and the user
    // just sees the error.
    cases.push_back({"UnreadableFormsFailWithTheirSentence", {.templatesUnreadable = true}, {}, {},
                     {kStart, "Reuse flow failed while matching templates for record record-1"},
                     "Could not check the available forms for this record."});
    // Reading still works, so the user is asked first; the failure comes with the write after the
    // confirmation, and no form is left behind.
    cases.push_back({"AFormThatCannotBeRecreatedFails", {.exactTemplate = false, .templatesUnwritable = true},
                     {kConfirm}, {"Form Not Found"},
                     {kStart, kNoTemplate, kNoFormPrompt, "Create-form-from-record failed for record record-1"},
                     "Could not create the form needed for this record.", {}, 0});
    return cases;
}

// A saved record, the services it is reused through, and the page it was opened from.
class ReuseFlowFixture : public test::DataLayerFixture {
protected:
    // Members are built in the order they are declared, not in the order of this list, so service
    // must stay below the four objects it is given. The layer, outbox, ids and clock belong to the
    // base fixture and exist before all of them.
    ReuseFlowFixture()
        : classes(layer->classGroups(), *outbox, ids, clock, usage.get(), activity.get()),
          students(layer->students(), *outbox, ids, clock, activity.get()),
          drafts(layer->formDrafts(), clock),
          templates(layer->formTemplates(), ids, clock),
          service(templates, classes, students, drafts, clock),
          router(appRouteTable(), {}) {
        // Starting on the record's page lets a test see that a cancelled or failed flow did not
        // navigate.
        router.go("/records/record-1");
        host.show();
    }

    // Hands over the fixture's own objects, so a test can read the intent, the route and the
    // notifications after the run.
    SavedRecordReuseSeams seams() { return {service, intent, router, desktop, notifications}; }

    void arrange(const Arrangement& given) {
        QList<FormField> fields{liveField("topic", FormFieldType::textInput, "Topic")};
        // Goes in front so that the form has its fields in the same order as the record.
        if (given.templateWithClassSelector)
            fields.prepend(liveField("att", FormFieldType::classSelector, "Attendance", test::kAttendanceSelector));
        if (given.images) fields.append(liveField("photo", FormFieldType::image, "Photo"));
        if (given.exactTemplate) storeTemplate(liveTemplate("t1", "Weekly Check", fields));
        if (given.copiedTemplate) storeTemplate(liveTemplate("t2", "Another Check", fields));
        if (given.ownClass) storeClass("c1", "s1");
        if (given.namesakeClass) storeClass("c9", "s9");
        // Asks whether a draft is wanted at all; the value inside, read with the star below, says
        // whether it has data.
        if (given.draftWithData) {
            FormDraft draft;
            draft.templateId = QStringLiteral("t1");
            if (*given.draftWithData) draft.commonValues = Json::parse(R"({"topic":"Decimals"})");
            ASSERT_TRUE(layer->formDrafts().save(draft).isSuccess());
        }
        // The refusals come last, because the forms stored above could not be written once writes
        // are refused.
        templates.refuseReads = given.templatesUnreadable;
        if (given.templatesUnwritable) refuseEveryWriteTo("formtemplates");
    }

    // Builds the record to match the arrangement. It has the class selector field in every case,
    // whatever the stored form has, and that difference is what the class warning cases rest on.
    static SavedRecord record(const Arrangement& given) {
        QList<FieldSnapshot> fields{fieldSnapshot("att", "classSelector", "Attendance", test::kAttendanceSelector),
                                    fieldSnapshot("topic", "textInput", "Topic")};
        if (given.images) fields.append(fieldSnapshot("photo", "image", "Photo"));
        SavedRecord record = test::savedRecordOf(fields, {studentSnapshot("s1", "Aina")});
        record.commonValues = Json::parse(R"({"topic":"Fractions"})");
        if (given.images) record.commonValues["photo"] = Json::parse(R"([{"sha256":"ab"}])");
        if (!given.classSnapshot) record.classSnapshot.reset();
        return record;
    }

    // A void helper, as ASSERT_TRUE needs a function that returns nothing. A failure ends the
    // helper and not the test that called it.
    void storeTemplate(const FormTemplate& formTemplate) {
        ASSERT_TRUE(layer->formTemplates().create(formTemplate).isSuccess());
    }

    // Both classes get the same name and a student of the same name under different ids, which is
    // how class matching comes to return two candidates.
    void storeClass(const QString& id, const QString& studentId) {
        CreateClassGroupInput input{QStringLiteral("5 Amanah")};
        input.id = id;
        ASSERT_TRUE(classes.createClassGroup(input).isSuccess());
        Student student;
        // s1 is also the student in the record's snapshot, while s9 shares just the name with it.
        student.id = studentId;
        student.classGroupId = id;
        student.displayName = QStringLiteral("Aina");
        ASSERT_TRUE(layer->students().create(student).isSuccess());
    }

    // The texts of every label and radio row of the dialog, in order.
    static QStringList textsOf(QDialog& dialog) {
        QStringList texts;
        // findChildren also goes into nested widgets, so texts inside inner containers are found
        // too.
        for (QWidget* child : dialog.findChildren<QWidget*>()) {
            if (auto* label = qobject_cast<QLabel*>(child)) texts << label->text();
            // The star at the end of a checked row lets a plain comparison of texts check the
            // preselection as well.
            if (auto* row = qobject_cast<QRadioButton*>(child)) texts << row->text() + (row->isChecked() ? " *" : "");
        }
        return texts;
    }

    // Queues one handler for each expected dialog. A handler first keeps the dialog's texts in
    // seen and then gives the result that the flow receives, so texts are recorded even for a
    // cancelled dialog.
    void answerInOrder(const std::vector<int>& answers) {
        for (int answer : answers) {
            desktop.answerModal([this, answer](QDialog& dialog) {
                seen.push_back(textsOf(dialog));
                if (answer < 100) return answer;
                // The cast is not checked at run time, so row answers belong just to steps where
                // the dialog is a chooser.
                static_cast<ReuseChooserDialog&>(dialog).selectRow(answer - 101);
                return int(QDialog::Accepted);
            });
        }
    }

    // The id of a form or class the flow made, for the "<form>" and "<class>" of the expected lines.
    QString newFormId() const {
        // t1 and t2 are the ids arrange() gives, so another id must come from the flow. The result
        // stays in a variable because value() may refer into it, and a temporary would be gone
        // before the loop ran.
        const auto forms = layer->formTemplates().getAll();
        for (const FormTemplate& form : forms.value())
            if (form.id != "t1" && form.id != "t2") return form.id;
        return QStringLiteral("<none>");
    }
    // Works like newFormId, with c1 and c9 as the ids that arrange() may have stored.
    QString newClassId() const {
        const auto groups = layer->classGroups().getAll();
        for (const ClassGroup& group : groups.value())
            if (group.id != "c1" && group.id != "c9") return group.id;
        return QStringLiteral("<none>");
    }

    // Keeps the flow's own lines in the order they were captured. Leaving out the match
    // diagnostics spares the table from following the details of the matching.
    QStringList reuseLog() const {
        QStringList lines;
        for (const LogRecord& line : logs.records())
            if (line.component == "SavedRecordReuse" && !line.message.startsWith("Template match diagnostic"))
                lines << line.message;
        return lines;
    }

    // Declared before the services, so it is built before them and destroyed after them.
    test::LogCapture logs;
    ClassGroupService classes;
    StudentService students;
    FormDraftService drafts;
    test::RepositoryTemplateCatalog templates;
    SavedRecordReconstructionService service;
    AppRouter router;
    ValueNotifier<std::optional<SavedRecordReusePayload>> intent;
    test::RecordingDesktop desktop;
    // Must stay above notifications, which is built from it.
    test::ManualTimerSource timers{clock};
    AppNotificationHostController notifications{timers};
    QWidget host;
    // Holds one list of texts for each dialog answered through answerInOrder; a test that queues
    // its own handler adds nothing here.
    std::vector<QStringList> seen;
};

class SavedRecordReuseFlowTest : public ReuseFlowFixture, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(SavedRecordReuseFlowTest, WritesItsLinesAsksItsQuestionsAndEndsWhereTheAnswersLead) {
    const ReuseCase& row = GetParam();
    arrange(row.given);
    answerInOrder(row.answers);
    // The record comes from the same arrangement as the stores, so the images and the class
    // snapshot agree with the case.
    runSavedRecordReuseFlow(&host, seams(), record(row.given));
    // Lets events that are still waiting run before the results are read.
    QApplication::processEvents();

    QStringList expected = row.log;
    expected.replaceInStrings("<form>", newFormId()).replaceInStrings("<class>", newClassId());
    EXPECT_EQ(reuseLog(), expected);
    QStringList titles;
    for (const auto& asked : desktop.asked()) titles << asked.title;
    EXPECT_EQ(titles, row.dialogs);

    const auto& active = notifications.state().active;
    // Having no notification compares as an empty string, so a row without an error also requires
    // that none is shown.
    EXPECT_EQ(active ? active->request.message : QString(), row.error);
    if (active) {
        EXPECT_EQ(active->request.type, AppNotificationType::error);
    }

    const bool confirmed = !expected.isEmpty() && expected.back().startsWith("Reuse flow confirmed");
    // Takes the text after the last space: "navigating to template t1" gives "t1", and a new form
    // gives the id put in above.
    const QString formId = expected.isEmpty() ? QString() : expected.back().section(' ', -1);
    if (confirmed) {
        // An assertion that stops the test, because the next line reads the payload.
        ASSERT_TRUE(intent.state().has_value());
        EXPECT_EQ(intent.state()->templateId, formId);
        EXPECT_EQ(router.state().location.text(), "/forms/templates/" + formId);
    } else {
        // A cancelled, declined or failed flow must publish nothing and leave the user on the
        // record's page.
        EXPECT_FALSE(intent.state().has_value());
        EXPECT_EQ(router.state().location.text(), "/records/record-1");
    }
    // In each case with a warning text, that question is the last dialog, so the last recorded
    // texts are searched.
    if (!row.warning.isEmpty()) {
        ASSERT_FALSE(seen.empty());
        EXPECT_TRUE(seen.back().contains(row.warning)) << seen.back().join(" | ").toStdString();
    }
    if (row.formsAfter >= 0) {
        EXPECT_EQ(layer->formTemplates().getAll().value().size(), std::size_t(row.formsAfter));
    }
}

// The row names become part of the test names. GoogleTest needs them to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, SavedRecordReuseFlowTest, ::testing::ValuesIn(reuseCases()),
                         [](const ::testing::TestParamInfo<ReuseCase>& row) { return std::string(row.param.name); });

TEST_F(ReuseFlowFixture, TheFormChooserListsTheExactMatchFirstPreselectedWithItsSubtitle) {
    arrange({.copiedTemplate = true});
    // Cancelling is enough, since the handler records the rows before it answers.
    answerInOrder({kCancel});
    runSavedRecordReuseFlow(&host, seams(), record({}));
    ASSERT_EQ(seen.size(), 1u);
    // The star shows that t1 is preselected. The line after it is its subtitle; t2 has none.
    EXPECT_EQ(seen[0], (QStringList{"Choose Form",
                                    "Multiple matching forms were found. Choose which form should be refilled with "
                                    "this saved record.",
                                    "Weekly Check - v1 *", "Matches the original form reference",
                                    "Another Check - v1"}));
}

TEST_F(ReuseFlowFixture, TheClassChooserWorksFromTheKeyboard) {
    arrange({.namesakeClass = true});
    // Uses its own handler because the choice must come from key events and not from selectRow().
    desktop.answerModal([](QDialog& dialog) {
        dialog.show();
        // Keyboard focus needs an active window; without one, focusWidget() below could be null.
        QApplication::setActiveWindow(&dialog);
        auto* first = dialog.findChild<QRadioButton*>("ReuseChoiceRow0");
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Down);  // the arrow keys move the choice
        // Goes to the widget that has the focus now, since the arrow key has moved it from the
        // first row to the second.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Passes on the result that the key press set, so the flow continues just if Return
        // accepted the dialog.
        return dialog.result();
    });
    runSavedRecordReuseFlow(&host, seams(), record({}));
    EXPECT_TRUE(reuseLog().contains("User selected class c9 from 2 candidates")) << reuseLog().join('\n').toStdString();
    EXPECT_EQ(router.state().location.text(), "/forms/templates/t1");
}

TEST_F(ReuseFlowFixture, AHostGoneWhileAskingEndsTheFlowWithoutAWord) {
    arrange({.copiedTemplate = true});
    // Made with new because the handler deletes it; the fixture's host is a member and could not
    // be deleted that way.
    auto* page = new QWidget;
    desktop.answerModal([page](QDialog& dialog) {
        // Taken out of the page first, because a QWidget deletes its children and would otherwise
        // delete this dialog with it.
        dialog.setParent(nullptr);  // the dialog lives on the flow's stack
        delete page;
        // Accepted on purpose: the flow must stop because its host is gone, even though a choice
        // was made.
        return int(QDialog::Accepted);
    });
    runSavedRecordReuseFlow(page, seams(), record({}));
    EXPECT_EQ(reuseLog().back(), "Multiple template matches found; opening chooser for record record-1");
    EXPECT_FALSE(notifications.state().active.has_value());
    EXPECT_FALSE(intent.state().has_value());
}

class SavedRecordReuseDialogLook : public ReuseFlowFixture, public ::testing::WithParamInterface<test::Look> {
protected:
    // Runs the flow up to its first question and compares that dialog with the reference.
    void expectFirstQuestionLooksLike(const Arrangement& given, const char* reference) {
        // The theme and the language go in before the run, because the dialog is created during
        // it.
        test::InstalledTheme theme(GetParam().dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(GetParam().malay));
        // Filled by the handler, as the dialog can be pictured just while the flow is waiting for
        // its answer.
        std::optional<QImage> shot;
        desktop.answerModal([&shot](QDialog& dialog) {
            // Fits the dialog to its contents before the picture is taken, so its size follows
            // from the texts and the theme.
            dialog.adjustSize();
            shot = dialog.grab().toImage();
            return int(QDialog::Rejected);
        });
        arrange(given);
        runSavedRecordReuseFlow(&host, seams(), record(given));
        // An empty shot means that no dialog came up, and the comparison below would have nothing
        // to read.
        ASSERT_TRUE(shot.has_value());
        EXPECT_TRUE(test::matchesThemedReference(*shot, reference, GetParam().dark, GetParam().malay));
    }
};

TEST_P(SavedRecordReuseDialogLook, TheFormChooserLooksAsDesigned) {
    expectFirstQuestionLooksLike({.copiedTemplate = true}, "saved_record_reuse_form_chooser");
}

TEST_P(SavedRecordReuseDialogLook, TheClassChooserLooksAsDesigned) {
    // With a single matching form there is no form question, so the class chooser is the first
    // dialog.
    expectFirstQuestionLooksLike({.namesakeClass = true}, "saved_record_reuse_class_chooser");
}

TEST_P(SavedRecordReuseDialogLook, TheMissingClassQuestionLooksAsDesigned) {
    expectFirstQuestionLooksLike({.ownClass = false}, "saved_record_reuse_missing_class");
}

// Runs each of the three dialogs once for each entry of kAllLooks.
INSTANTIATE_TEST_SUITE_P(AllLooks, SavedRecordReuseDialogLook, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace saved_record_reuse_flow_test
}  // namespace sk
