/*
 * Checks the one-line summary of what a saved record says about a student. The helpers build a
 * record from field snapshots and the student's values as JSON, and the tests compare the
 * resulting text and note details. Class selectors with a usable layout come before general
 * fields; among candidates, a value that says something is preferred to a blank one. Input states
 * and notes are stored beside the values and can change which selector wins.
 */
#include "domain/text/student_activity_summary.h"

#include <gtest/gtest.h>

namespace sk {
namespace student_activity_summary_test {
namespace {

// Passed as the text for a missing value. One row below also stores this very text as an answer.
const QString kBlank = QStringLiteral("(no value)");
const QString kStudent = QStringLiteral("s1");

// The options are JSON text and must parse; the type stays a plain string, so a test can give one
// that does not exist.
FieldSnapshot snapshot(const char* id, const char* type, const char* label, const char* options = "{}") {
    FieldSnapshot field;
    field.id = QString::fromUtf8(id);
    field.type = QString::fromUtf8(type);
    field.label = QString::fromUtf8(label);
    field.options = Json::parse(options);
    return field;
}

SavedRecord recordOf(QList<FieldSnapshot> fields, const char* studentValues) {
    SavedRecord record;
    record.id = QStringLiteral("r1");
    record.templateSnapshot.fields = std::move(fields);
    // Values are keyed by std::string, whereas notes and input states take the QString itself.
    record.valuesByStudentId[kStudent.toStdString()] = Json::parse(studentValues);
    return record;
}

// Records input by the student for one field. This lets a test tell an answer left blank, shown as
// the missing-value text, from a selector not answered yet, shown as a dash. The call sets the
// student's whole state map, so it describes one touched field.
void touch(SavedRecord& record, const char* fieldId) {
    FieldInputStates states;
    states.insert(QString::fromUtf8(fieldId), StudentFieldInputState{true, std::nullopt});
    record.inputStatesByStudentId.insert(kStudent, states);
}

QString summaryText(const SavedRecord& record) {
    return buildSavedRecordStudentActivitySummary(kBlank, record, kStudent).displayText;
}

// In this layout the label and the answer's type sit in the options, which is why the selector
// snapshots below pass an empty label.
constexpr const char* kReading = R"({"version":3,"fieldType":"text","label":"Reading level"})";
constexpr const char* kAttendance = R"({"version":3,"fieldType":"attendance","label":"Attendance"})";

TEST(StudentActivitySummary, GeneralFieldsGiveTheFirstValueThatSaysSomething) {
    const struct {
        const char* values;
        const char* expected;
    } rows[] = {
        {R"({"mood":"Happy","score":7})", "Mood: Happy"},   {R"({"score":7})", "Score: 7"},
        {R"({"mood":"  ","score":7})", "Score: 7"},         {R"({})", "Mood: (no value)"},
        {R"j({"mood":"(no value)"})j", "Mood: (no value)"},
    };
    const SavedRecord base =
        recordOf({snapshot("head", "sectionHeader", "Intro"), snapshot("mood", "textInput", "Mood"),
                  snapshot("score", "number", "Score")},
                 "{}");
    for (const auto& row : rows) {
        SavedRecord record = base;
        record.valuesByStudentId[kStudent.toStdString()] = Json::parse(row.values);
        EXPECT_EQ(summaryText(record), QString::fromUtf8(row.expected)) << row.values;
    }
}

TEST(StudentActivitySummary, LabelsAreTrimmedOrNamedByType) {
    EXPECT_EQ(summaryText(recordOf({snapshot("r", "textInput", "  Remarks ")}, R"({"r":"Good"})")),
              QStringLiteral("Remarks: Good"));
    // A blank label is replaced by the display name of the field's type.
    EXPECT_EQ(summaryText(recordOf({snapshot("r", "textInput", " ")}, R"({"r":"Good"})")),
              QStringLiteral("Text Input: Good"));
    EXPECT_EQ(summaryText(recordOf({snapshot("t", "toggle", "Present")}, R"({"t":true})")),
              QStringLiteral("Present: Yes"));
}

TEST(StudentActivitySummary, NothingToSayGivesADash) {
    // None of these fields can supply an answer, even though three have stored values: a divider,
    // statistics, a fields list and an unknown type. The result is a dash, whereas a text input
    // without a value, checked last, is still named.
    const SavedRecord record =
        recordOf({snapshot("d", "divider", "Line"), snapshot("s", "statistics", "Stats"),
                  snapshot("l", "fieldsList", "List"), snapshot("x", "noSuchType", "Odd")},
                 R"({"s":1,"l":{},"x":"y"})");
    const auto summary = buildSavedRecordStudentActivitySummary(kBlank, record, kStudent);
    EXPECT_EQ(summary.displayText, QStringLiteral("\u2014"));
    EXPECT_FALSE(summary.noteText.has_value());
    EXPECT_FALSE(summary.noteAttachmentFieldId.has_value());
    EXPECT_EQ(summaryText(recordOf({snapshot("m", "textInput", "Mood")}, "{}")),
              QStringLiteral("Mood: (no value)"));
}

TEST(StudentActivitySummary, UnansweredClassSelectorIsReturnedAtOnce) {
    const SavedRecord record =
        recordOf({snapshot("mood", "textInput", "Mood"), snapshot("cs1", "classSelector", "", kAttendance),
                  snapshot("cs2", "classSelector", "", kReading)},
                 R"({"mood":"Happy","field":false})");
    // The selector wins over "Happy" although the mood field comes first, and the later selector
    // is not consulted. The stored false counts as unanswered because no input state was recorded.
    // A selector's answer is read from the key "field", not from its id.
    EXPECT_EQ(summaryText(record), QStringLiteral("Attendance: \u2014"));
}

TEST(StudentActivitySummary, BlankAnswerGivesWayToALaterSelectorButNotToGeneralFields) {
    SavedRecord record =
        recordOf({snapshot("mood", "textInput", "Mood"), snapshot("cs1", "classSelector", "", kReading)},
                 R"({"mood":"Happy","field":""})");
    // The empty text now counts as a blank answer. It is still shown in preference to "Happy".
    touch(record, "cs1");
    EXPECT_EQ(summaryText(record), QStringLiteral("Reading level: (no value)"));

    // A later selector that the student has not answered says "—", which says something.
    record.templateSnapshot.fields.append(snapshot("cs2", "classSelector", "", kAttendance));
    EXPECT_EQ(summaryText(record), QStringLiteral("Attendance: \u2014"));
}

// Uses a blank first selector followed by an unanswered one, as at the end of the test above; here
// the student's note keeps the first from giving way.
TEST(StudentActivitySummary, NotesMakeABlankAnswerMeaningful) {
    SavedRecord record = recordOf(
        {snapshot("cs1", "classSelector", "", kReading), snapshot("cs2", "classSelector", "", kAttendance)},
        R"({"field":""})");
    touch(record, "cs1");
    record.notesByStudentId.insert(kStudent, QStringLiteral("  Needs help  "));
    const auto summary = buildSavedRecordStudentActivitySummary(kBlank, record, kStudent);
    EXPECT_EQ(summary.displayText, QStringLiteral("Reading level: (no value)"));
    // The note is returned trimmed, apart from the display text.
    EXPECT_EQ(summary.noteText, QStringLiteral("Needs help"));
    EXPECT_TRUE(summary.hasNoteText());
    EXPECT_FALSE(summary.noteAttachmentFieldId.has_value());
}

TEST(StudentActivitySummary, NoteFieldsFollowTheSelectorsSettings) {
    SavedRecord record =
        recordOf({snapshot("cs", "classSelector", "",
                           R"({"version":3,"fieldType":"text","label":"Reading","allowStudentNote":false})")},
                 R"({"field":"B"})");
    record.notesByStudentId.insert(kStudent, QStringLiteral("Hidden"));
    auto summary = buildSavedRecordStudentActivitySummary(kBlank, record, kStudent);
    EXPECT_EQ(summary.displayText, QStringLiteral("Reading: B"));
    // The stored note is withheld because the selector does not allow notes.
    EXPECT_FALSE(summary.noteText.has_value());

    // The new options leave out the note setting, and the note appears, so notes are allowed by
    // default. Image attachments have to be switched on.
    record.templateSnapshot.fields[0].options =
        Json::parse(R"({"version":3,"fieldType":"text","label":"Reading","allowNoteImageAttachments":true})");
    summary = buildSavedRecordStudentActivitySummary(kBlank, record, kStudent);
    EXPECT_EQ(summary.noteText, QStringLiteral("Hidden"));
    // The attachment id is a fixed prefix, then the selector's id, then the student's id.
    EXPECT_EQ(summary.noteAttachmentFieldId, QStringLiteral("class-selector-note-image:cs:s1"));

    record.notesByStudentId.insert(kStudent, QStringLiteral("   "));
    EXPECT_FALSE(buildSavedRecordStudentActivitySummary(kBlank, record, kStudent).hasNoteText());
}

TEST(StudentActivitySummary, LegacySlotsAreJoinedWithABullet) {
    // The older layout describes up to two slots, each with its own type, label and value key. The
    // second slot has no label, so it is named by its type, "Number".
    const char* twoSlots =
        R"({"slotA":{"type":"textInput","label":"Grade"},"slotB":{"type":"number","label":""}})";
    EXPECT_EQ(
        summaryText(recordOf({snapshot("cs", "classSelector", "", twoSlots)}, R"({"slotA":"A","slotB":7})")),
        QStringLiteral("Grade: A \u2022 Number: 7"));
    EXPECT_EQ(summaryText(recordOf({snapshot("cs", "classSelector", "", twoSlots)}, R"({"slotA":" "})")),
              QStringLiteral("Grade: (no value) \u2022 Number: (no value)"));
    // A slot of type "none" is left out together with the bullet.
    const char* oneSlot = R"({"slotA":{"type":"none"},"slotB":{"type":"toggle","label":"Done"}})";
    EXPECT_EQ(summaryText(recordOf({snapshot("cs", "classSelector", "", oneSlot)}, R"({"slotB":true})")),
              QStringLiteral("Done: Yes"));
}

TEST(StudentActivitySummary, SelectorsOfNoLayoutFallBackToGeneralFields) {
    // Empty options match neither layout, so the selector is skipped and no dash is shown for it.
    const SavedRecord record = recordOf(
        {snapshot("cs", "classSelector", "", "{}"), snapshot("m", "textInput", "Mood")}, R"({"m":"Calm"})");
    EXPECT_EQ(summaryText(record), QStringLiteral("Mood: Calm"));
}

TEST(StudentActivitySummary, DamagedRequirednessStillShowsTheValue) {
    // A text where a boolean belongs must not stop the value from being shown.
    EXPECT_EQ(summaryText(recordOf({snapshot("m", "textInput", "Mood", R"({"fieldRequired":"yes"})")},
                                   R"({"m":"Calm"})")),
              QStringLiteral("Mood: Calm"));
}

TEST(StudentActivitySummary, UnknownStudentGetsTheFallback) {
    const SavedRecord record = recordOf({snapshot("m", "textInput", "Mood")}, R"({"m":"Calm"})");
    // A student without stored values is treated like one with no answers, so the first field is
    // still named.
    EXPECT_EQ(buildSavedRecordStudentActivitySummary(kBlank, record, QStringLiteral("nobody")).displayText,
              QStringLiteral("Mood: (no value)"));
}

}  // namespace
}  // namespace student_activity_summary_test
}  // namespace sk
