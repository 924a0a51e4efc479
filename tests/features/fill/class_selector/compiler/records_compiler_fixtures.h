/*
 * Builds in-memory data for tests of records compiling: a four-field template, two students, saved
 * records, and the compiler configuration and panel inputs that go with them. The pieces are tied
 * together only by literals repeated in several functions, such as quiz, c4a, s1 and topic, so an
 * id changed in one place has to change in the others too. quizInputs passes its extra text on to
 * quizCompiler, which parses it as part of the configuration.
 */
#pragma once

#include "features/fill/class_selector/compiler/records_compiler_panel_decisions.h"

namespace sk::test {

// Class "c4a" ("4A") of students s1 and s2, compiling the class selector "cs" of form "quiz"
// ("Weekly Quiz"), whose records have a text field "topic" (the custom label), a dropdown
// "subject" (the filter) and a date field "when" (the connected date).
inline FormTemplate quizTemplate() {
    FormTemplate quiz;
    quiz.id = QStringLiteral("quiz");
    quiz.title = QStringLiteral("Weekly Quiz");
    const auto add = [&quiz](const char* id, FormFieldType type, const char* label, Json options = Json::object()) {
        FormField field;
        field.id = QString::fromUtf8(id);
        field.type = type;
        field.label = QString::fromUtf8(label);
        field.options = std::move(options);
        // The order is the number of fields added before this one, so cs gets 0, topic 1, subject
        // 2 and when 3. It has to be read before the append.
        field.order = static_cast<int>(quiz.fields.size());
        quiz.fields.append(field);
    };
    add("cs", FormFieldType::classSelector, "Score", Json::parse(R"({"version":3,"fieldType":"text"})"));
    add("topic", FormFieldType::textInput, "Topic");
    add("subject", FormFieldType::dropdown, "Subject", Json::parse(R"({"choices":["Math","Science"]})"));
    add("when", FormFieldType::date, "Quiz Day");
    return quiz;
}

inline Student studentOf(const char* id, const char* name) {
    Student student;
    student.id = QString::fromUtf8(id);
    student.classGroupId = QStringLiteral("c4a");
    student.displayName = QString::fromUtf8(name);
    return student;
}

// A record of "quiz" for "4A", saved at `savedAt` (ISO-8601), with these answers by student id.
inline SavedRecord quizRecord(const char* id, const char* savedAt, const QList<std::pair<const char*, const char*>>& answers,
                              const char* topic = "", const char* subject = "") {
    SavedRecord record;
    record.id = QString::fromUtf8(id);
    record.templateRefId = QStringLiteral("quiz");
    record.classRefId = QStringLiteral("c4a");
    record.classSnapshot = ClassSnapshot{QStringLiteral("4A")};
    record.templateSnapshot.title = QStringLiteral("Weekly Quiz");
    // The parsed time is dereferenced without a check, so savedAt has to be valid, as in
    // 2026-03-02T12:00:00Z.
    record.savedAt = *Timestamp::parseIso8601(QString::fromUtf8(savedAt));
    // These snapshots repeat the ids, labels and types of quizTemplate by hand. The dropdown's
    // choices are left out here.
    record.templateSnapshot.fields = {
        FieldSnapshot{"cs", "Score", std::nullopt, "classSelector", Json::parse(R"({"version":3,"fieldType":"text"})")},
        FieldSnapshot{"topic", "Topic", std::nullopt, "textInput", Json::object()},
        FieldSnapshot{"subject", "Subject", std::nullopt, "dropdown", Json::object()},
        FieldSnapshot{"when", "Quiz Day", std::nullopt, "date", Json::object()}};
    record.students = {StudentSnapshot{"s1", "Aminah"}, StudentSnapshot{"s2", "Badrul"}};
    // The pair {"s1", "7"} becomes valuesByStudentId["s1"]["field"] = "7"; a student listed twice
    // keeps the last answer.
    for (const auto& [student, answer] : answers) record.valuesByStudentId[student]["field"] = answer;
    // An empty topic or subject leaves its key out, so the record reads as unanswered there rather
    // than answered with empty text.
    if (*topic) record.commonValues["topic"] = topic;
    if (*subject) record.commonValues["subject"] = subject;
    return record;
}

inline ClassSelectorRecordsCompilerConfig quizCompiler(const char* extra = "") {
    // The extra text lands just before the closing brace, so it has to be empty or start with a
    // comma: ,"useCustomLabel":true becomes a fourth member after sourceTemplateId.
    return ClassSelectorRecordsCompilerConfig::fromMap(
        Json::parse(std::string(R"({"enabled":true,"maxRecords":3,"sourceTemplateId":"quiz")") + extra + "}"));
}

inline RecordsCompilerPanelInputs quizInputs(const char* extra = "") {
    RecordsCompilerPanelInputs inputs;
    inputs.fieldId = QStringLiteral("compiled");
    inputs.config = quizCompiler(extra);
    inputs.students = {studentOf("s1", "Aminah"), studentOf("s2", "Badrul")};
    inputs.selectedClassId = QStringLiteral("c4a");
    inputs.selectedClassName = QStringLiteral("4A");
    return inputs;
}

}  // namespace sk::test
