/*
 * Exercises the end of an inline fill: judging whether it may be submitted, noticing empty
 * optional fields, and gathering the entered data into a snapshot. The rules are rows of one
 * table, apart from a separate test at the end. A row stores a class or draft if it needs one,
 * starts a form, edits it through the controller and checks the answer. One parameterised test
 * runs the rows, each on a new fixture, so nothing carries over between them. A draft has to be
 * stored before the form starts, because its values are restored at that point.
 */
#include "domain/common/json_reader.h"
#include "state/fill/inline_fill_controller.h"
#include "state/fill/inline_fill_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace inline_fill_submission_test {
namespace {

using test::fieldOf;
using test::templateOf;

// Each rule has its own short text, so a comparison shows which rule answered and not just that
// one did. The required text is built from the field's name: "Field a" gives "Field a needed".
const InlineFillSubmissionMessages kMessages{
    .classSelectionRequiredMessage = "class",
    .validationBlockedMessage = "blocked",
    .recordTypeRequiredMessage = "record type",
    .recordsRequiredMessage = "records",
    .fieldMessages = {.required = [](const QString& name) -> std::optional<QString> { return name + " needed"; }},
};

FormField required(FormField field) {
    field.setRequired(true);
    return field;
}

FormField linkedClasses() {
    return fieldOf("cls", FormFieldType::classesDropdown, R"({"linkToClassSelector":true})");
}

// A class selector compiling records of the configured source form.
FormField compilingSelector(const char* sourceTemplateId) {
    // A null id leaves sourceTemplateId out altogether, which is a different case from naming a
    // form that is not stored.
    Json options = Json::parse(R"({"version":3,"fieldType":"text","recordsCompiler":{"enabled":true}})");
    if (sourceTemplateId) options["recordsCompiler"]["sourceTemplateId"] = sourceTemplateId;
    FormField field = fieldOf("cs", FormFieldType::classSelector);
    field.options = options;
    return field;
}

// With this simplified layout a student's answer goes by two keys, the selector's own id "cs" and
// the runtime field "field".
const FormField kTextSelector =
    fieldOf("cs", FormFieldType::classSelector, R"({"version":3,"fieldType":"text","allowStudentNote":true})");
const FormField kCheckboxSlots = fieldOf("cs", FormFieldType::classSelector, R"({"slotA":{"type":"checkbox"}})");

const Json& member(const Json& map, const QString& key) { return jsonMember(map, key.toStdString().c_str()); }

// The rows below drive the fixture from outside.
class InlineFillSubmissionTest : public test::InlineFillFixture {
public:
    using InlineFillFixture::fill;
    using InlineFillFixture::start;
    using InlineFillFixture::state;
    using InlineFillFixture::storeClass;
    using InlineFillFixture::storeDraft;

    // The fallback to an empty snapshot lets a failed build be reported without reading an empty
    // optional. ASSERT_TRUE cannot be used here, since it returns without a value and this method
    // has to return one.
    InlineFillSubmissionSnapshot snapshot() {
        const auto built = fill().buildSubmissionSnapshot("gone");
        EXPECT_TRUE(built.snapshot.has_value());
        return built.snapshot.value_or(InlineFillSubmissionSnapshot{});
    }
};

// The check receives the fixture as an argument because a plain lambda in a table has no test
// object of its own.
struct SubmissionCase {
    const char* name;
    std::function<void(InlineFillSubmissionTest&)> check;
};

// Takes the parameter through WithParamInterface, because the fixture already brings in
// testing::Test and TestWithParam would add it a second time.
class InlineFillSubmissionCaseTest : public InlineFillSubmissionTest,
                                     public testing::WithParamInterface<SubmissionCase> {};

TEST_P(InlineFillSubmissionCaseTest, Holds) { GetParam().check(*this); }

// Row names become part of the test names, so they must be unique and hold nothing but letters,
// digits and underscores.
const SubmissionCase kCases[] = {
    {"ALinkedClassesDropdownAloneNeedsAClassAndReportsNothingElse",
     [](InlineFillSubmissionTest& t) {
         // Both fields are required and empty, yet the missing class is the sole complaint: it is
         // answered ahead of the field errors, so "name" is not reported.
         t.start(templateOf("t1", {required(linkedClasses()), required(fieldOf("name", FormFieldType::textInput))}));
         const auto readiness = t.fill().evaluateSubmissionReadiness(kMessages);
         EXPECT_EQ(readiness.blockingMessage, "class");
         EXPECT_TRUE(readiness.validationErrors.isEmpty());
         EXPECT_TRUE(readiness.studentValidationErrors.isEmpty());
     }},
    {"WithoutMessagesEveryTextIsThePlaceholder",
     [](InlineFillSubmissionTest& t) {
         t.start(templateOf("t1", {required(fieldOf("name", FormFieldType::textInput))}));
         const auto readiness = t.fill().evaluateSubmissionReadiness();
         EXPECT_EQ(readiness.blockingMessage, "_inline_fill_invalid");
         EXPECT_EQ(readiness.validationErrors.value("name"), "_inline_fill_invalid");

         // The second form has a class selector and no class chosen, so the placeholder is checked
         // for a form-level rule as well as for a field.
         t.start(templateOf("t2", {kTextSelector}));
         EXPECT_EQ(t.fill().evaluateSubmissionReadiness().blockingMessage, "_inline_fill_invalid");
     }},
    {"EveryFieldInErrorIsReportedInOneCall",
     [](InlineFillSubmissionTest& t) {
         t.start(templateOf("t1", {required(fieldOf("a", FormFieldType::textInput)),
                                   required(fieldOf("b", FormFieldType::number))}));
         // Two fields of different types fail together, which shows that the check does not stop
         // at the first error.
         const auto readiness = t.fill().evaluateSubmissionReadiness(kMessages);
         EXPECT_EQ(readiness.blockingMessage, "blocked");
         EXPECT_EQ(readiness.validationErrors.value("a"), "Field a needed");
         EXPECT_EQ(readiness.validationErrors.value("b"), "Field b needed");
     }},
    {"ACompilerWithoutSourceAsksForTheRecordTypeBeforeRecords",
     [](InlineFillSubmissionTest& t) {
         t.storeClass("c1", 1);
         t.start(templateOf("t1", {compilingSelector(nullptr)}));
         // Choosing the class first gets the missing class out of the way, so the compiler's own
         // rule is the one that answers.
         t.fill().selectClass("c1");
         EXPECT_EQ(t.fill().evaluateSubmissionReadiness(kMessages).validationErrors.value("cs"), "record type");

         // A configured source form that no longer exists counts as none.
         t.start(templateOf("t2", {compilingSelector("vanished")}));
         t.fill().selectClass("c1");
         EXPECT_EQ(t.fill().evaluateSubmissionReadiness(kMessages).validationErrors.value("cs"), "record type");
     }},
    {"ACompiledRecordSatisfiesTheCompilerEvenWhenItsSourceVanished",
     [](InlineFillSubmissionTest& t) {
         t.storeClass("c1", 1);
         t.storeDraft("t1", Json{{"cs", Json{{"records", Json::array({Json{{"sourceRecordId", "r1"}}})}}}},
                      QStringLiteral("c1"));
         t.start(templateOf("t1", {compilingSelector("vanished")}));
         // Makes sure the record came back from the draft. The source is as absent as in the row
         // above, so this one record is what lifts the error from "cs".
         ASSERT_EQ(t.state().recordsCompilerPayload().records.size(), 1);
         const auto readiness = t.fill().evaluateSubmissionReadiness(kMessages);
         EXPECT_FALSE(readiness.validationErrors.contains("cs"));
     }},
    {"AStudentValueStoredUnderTheSelectorsIdIsFoundForItsRuntimeField",
     [](InlineFillSubmissionTest& t) {
         const QStringList students = t.storeClass("c1", 1);
         // The answer is stored under "cs" alone, so finding it under "field" in the snapshot
         // proves that the two keys are matched up.
         t.storeDraft("t1", Json::object(), QStringLiteral("c1"),
                      Json{{students[0].toStdString(), Json{{"cs", "Present"}}}});
         t.start(templateOf("t1", {kTextSelector}));
         // Held by value, since the snapshot is a temporary that is gone after this statement and
         // a reference into it would dangle.
         const Json values = member(t.snapshot().valuesByStudentId, students[0]);
         EXPECT_EQ(member(values, "field"), "Present");
         EXPECT_EQ(member(values, "cs"), "Present");
     }},
    {"InactiveStudentsAndBlankNotesAreLeftOut",
     [](InlineFillSubmissionTest& t) {
         // Of the two students the last is inactive, so students[0] is the one expected to remain.
         const QStringList students = t.storeClass("c1", 2, 1);
         t.start(templateOf("t1", {kTextSelector}));
         t.fill().selectClass("c1");
         t.fill().updateStudentValue(students[0], "field", "A");
         t.fill().updateStudentValue(students[1], "field", "B");
         t.fill().updateStudentNote(students[0], "  Came late ");
         // This student is inactive as well as blank-noted, so the blank rule is tested by itself
         // further down, where the active student's note is emptied.
         t.fill().updateStudentNote(students[1], "   ");
         const InlineFillSubmissionSnapshot taken = t.snapshot();
         ASSERT_EQ(taken.activeStudents.size(), 1);
         EXPECT_EQ(taken.activeStudents[0].id, students[0]);
         EXPECT_FALSE(taken.valuesByStudentId.contains(students[1].toStdString()));
         EXPECT_EQ(taken.notesByStudentId, (QMap<QString, QString>{{students[0], "Came late"}}));
         EXPECT_TRUE(taken.inputStatesByStudentId.contains(students[0]));
         EXPECT_FALSE(taken.inputStatesByStudentId.contains(students[1]));
         // The draft's entry id is "draft:" followed by the form's id.
         EXPECT_EQ(taken.draftRecordId, "draft:t1");

         t.fill().updateStudentNote(students[0], "");
         EXPECT_TRUE(t.snapshot().notesByStudentId.isEmpty());
     }},
    {"AnUntouchedCheckboxIsSavedFalseForEveryActiveStudent",
     [](InlineFillSubmissionTest& t) {
         const QStringList students = t.storeClass("c1", 2);
         // The class comes from a draft without any student values, so no checkbox has been
         // answered.
         t.storeDraft("t1", Json::object(), QStringLiteral("c1"));
         t.start(templateOf("t1", {kCheckboxSlots}));
         const Json byStudent = t.snapshot().valuesByStudentId;
         // A missing value would read as null, which does not equal false, so the comparison fails
         // unless a real false was saved.
         for (const QString& student : students) EXPECT_EQ(member(member(byStudent, student), "slotA"), false);
     }},
    {"ALinkedClassesDropdownIsSavedWithTheClassName",
     [](InlineFillSubmissionTest& t) {
         t.storeClass("c1", 1);
         t.start(templateOf("t1", {linkedClasses(), fieldOf("note", FormFieldType::textInput)}));
         t.fill().selectClass("c1");
         const InlineFillSubmissionSnapshot taken = t.snapshot();
         // The dropdown is saved as the readable class name and not as the id "c1", which stays
         // available through classGroup.
         EXPECT_EQ(member(taken.commonValues, "cls"), "5 Bestari");
         EXPECT_FALSE(taken.commonValues.contains("note"));  // nothing entered, nothing kept
         ASSERT_TRUE(taken.classGroup.has_value());
         EXPECT_EQ(taken.classGroup->id, "c1");
     }},
    {"AReadyFillWithAnEmptyOptionalFieldIsAskedAbout",
     [](InlineFillSubmissionTest& t) {
         t.start(templateOf("t1", {fieldOf("note", FormFieldType::textInput)}));
         // An empty optional field does not block submission; it is reported beside a readiness
         // that is still ready.
         auto assessment = t.fill().evaluateSubmissionAssessment(kMessages);
         EXPECT_TRUE(assessment.readiness.isReady());
         EXPECT_TRUE(assessment.hasEmptyOptionalFields);
         t.fill().updateCommonValue("note", "Done");
         EXPECT_FALSE(t.fill().evaluateSubmissionAssessment(kMessages).hasEmptyOptionalFields);

         // Not ready: never asked.
         t.start(templateOf("t2", {required(fieldOf("a", FormFieldType::textInput)),
                                   fieldOf("b", FormFieldType::textInput)}));
         EXPECT_FALSE(t.fill().evaluateSubmissionAssessment(kMessages).hasEmptyOptionalFields);
     }},
};

// Without this function the rows would be named by their index, and a failure would not say which
// rule broke.
INSTANTIATE_TEST_SUITE_P(Rules, InlineFillSubmissionCaseTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SubmissionCase>& row) { return std::string(row.param.name); });

TEST_F(InlineFillSubmissionTest, AppliedReadinessShowsItsErrorsAndAClassThatCannotBeReadGivesNoSnapshot) {
    start(templateOf("t1", {kTextSelector, required(fieldOf("name", FormFieldType::textInput))}));
    // An id with no stored class still counts as a choice, so readiness goes on to the fields and
    // reports "name". The unreadable class shows up later, when the snapshot is built.
    fill().selectClass("missing");
    const auto readiness = fill().evaluateSubmissionReadiness(kMessages);
    fill().applySubmissionReadiness(readiness);
    EXPECT_EQ(state().validationErrors.value("name"), "Field name needed");

    // The text passed in comes back as the message when the class cannot be read, so the caller
    // decides the wording.
    const auto built = fill().buildSubmissionSnapshot("Class not found");
    EXPECT_FALSE(built.snapshot.has_value());
    EXPECT_EQ(built.message, "Class not found");
}

}  // namespace
}  // namespace inline_fill_submission_test
}  // namespace sk
