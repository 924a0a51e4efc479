#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_template.h"
#include "domain/entities/saved_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace sk::test {

// Saved records and live forms made by hand, for the tests of matching records with live forms
// and classes and of pouring a record's data into a new fill.

inline const char* const kAttendanceSelector =
    R"({"version":3,"fieldType":"attendance","label":"Attendance","allowStudentNote":true})";

inline FieldSnapshot fieldSnapshot(const QString& id, const QString& type, const QString& label,
                                   const char* optionsJson = "{}") {
    FieldSnapshot snapshot;
    snapshot.id = id;
    snapshot.type = type;
    snapshot.label = label;
    snapshot.options = Json::parse(optionsJson);
    return snapshot;
}

inline FormField liveField(const QString& id, FormFieldType type, const QString& label,
                           const char* optionsJson = "{}") {
    FormField field;
    field.id = id;
    field.type = type;
    field.label = label;
    field.options = Json::parse(optionsJson);
    return field;
}

// The fields with their positions as their orders.
inline FormTemplate liveTemplate(const QString& id, const QString& title, QList<FormField> fields) {
    FormTemplate formTemplate;
    formTemplate.id = id;
    formTemplate.title = title;
    for (qsizetype i = 0; i < fields.size(); ++i) fields[i].order = i;
    formTemplate.fields = std::move(fields);
    return formTemplate;
}

inline StudentSnapshot studentSnapshot(const QString& id, const QString& name,
                                       std::optional<QString> code = std::nullopt) {
    StudentSnapshot snapshot;
    snapshot.id = id;
    snapshot.displayName = name;
    snapshot.studentCode = std::move(code);
    return snapshot;
}

// A record of the form "t1" saved for the class "c1" ("5 Amanah"), with no values yet.
inline SavedRecord savedRecordOf(QList<FieldSnapshot> fields, QList<StudentSnapshot> students = {}) {
    SavedRecord record;
    record.id = QStringLiteral("record-1");
    record.savedAt = Timestamp::fromMicrosecondsSinceEpoch(1'717'200'000'000'000);
    record.templateRefId = QStringLiteral("t1");
    record.classRefId = QStringLiteral("c1");
    record.templateSnapshot.title = QStringLiteral("Weekly Check");
    record.templateSnapshot.fields = std::move(fields);
    record.classSnapshot = ClassSnapshot{QStringLiteral("5 Amanah")};
    record.students = std::move(students);
    return record;
}

}  // namespace sk::test
