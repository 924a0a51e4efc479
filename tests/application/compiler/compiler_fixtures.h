#pragma once

#include "domain/entities/form_template.h"
#include "domain/entities/saved_record.h"

#include <QList>
#include <QString>

namespace sk::test {

// The options of a class selector in the current layout, compiling records or not.
inline Json classSelectorOptions(bool compilesRecords = false) {
    Json options = {{"version", 3}, {"fieldType", "attendance"}};
    if (compilesRecords) options["recordsCompiler"] = {{"enabled", true}, {"sourceTemplateId", "other"}};
    return options;
}

inline FormField fieldOf(const char* id, FormFieldType type, const char* label = "",
                         Json options = Json::object()) {
    FormField field;
    field.id = QString::fromUtf8(id);
    field.type = type;
    if (*label) field.label = QString::fromUtf8(label);
    field.options = std::move(options);
    return field;
}

inline FormTemplate templateOf(const char* id, const char* title, const QList<FormField>& fields) {
    FormTemplate made;
    made.id = QString::fromUtf8(id);
    made.title = QString::fromUtf8(title);
    made.fields = fields;
    return made;
}

inline FormTemplate sourceTemplate(const char* id, const char* title) {
    return templateOf(id, title,
                      {fieldOf("cs", FormFieldType::classSelector, "Hadir", classSelectorOptions())});
}

// A record made from template "quiz" ("Weekly Quiz") for class "c4a" ("4A"), with one student,
// whose class selector is its source field.
inline SavedRecord compilableRecord(const char* id = "r1") {
    SavedRecord record;
    record.id = QString::fromUtf8(id);
    record.templateRefId = QStringLiteral("quiz");
    record.classRefId = QStringLiteral("c4a");
    record.classSnapshot = ClassSnapshot{QStringLiteral("4A")};
    record.templateSnapshot.title = QStringLiteral("Weekly Quiz");
    record.templateSnapshot.fields = {FieldSnapshot{QStringLiteral("cs"), QStringLiteral("Hadir"),
                                                    std::nullopt, QStringLiteral("classSelector"),
                                                    classSelectorOptions()}};
    record.students = {StudentSnapshot{QStringLiteral("s1"), QStringLiteral("Aminah")}};
    return record;
}

// The record with one more field snapshot and its common value.
inline SavedRecord withCommonValue(SavedRecord record, const char* fieldId, const char* type, Json value) {
    record.templateSnapshot.fields.append(FieldSnapshot{QString::fromUtf8(fieldId), QString(), std::nullopt,
                                                        QString::fromUtf8(type), Json::object()});
    record.commonValues[fieldId] = std::move(value);
    return record;
}

}  // namespace sk::test
