#pragma once

#include "domain/entities/saved_record.h"
#include "support/form_field_fixture.h"

#include <QList>
#include <QString>

namespace sk::test {

// A field snapshot as a saved record keeps it, with the options of a JSON text.
inline FieldSnapshot snapshotOf(const char* id, const char* type, const char* label = "",
                                const char* optionsJson = "{}") {
    return FieldSnapshot{QString::fromUtf8(id), QString::fromUtf8(label), std::nullopt,
                         QString::fromUtf8(type), Json::parse(optionsJson)};
}

// A field of the type with a label and the options of a JSON text.
inline FormField labelledField(FormFieldType type, const char* label, const char* optionsJson = "{}") {
    FormField field = fieldWithOptions(type, optionsJson);
    field.label = QString::fromUtf8(label);
    return field;
}

// A record of the fields with the common values and per-student values of JSON texts, and a
// student snapshot for each key of the per-student values, in their order.
inline SavedRecord recordOf(const QList<FieldSnapshot>& fields, const char* commonValues = "{}",
                            const char* valuesByStudentId = "{}") {
    SavedRecord record;
    record.id = QStringLiteral("record-1");
    record.templateSnapshot.title = QStringLiteral("Weekly Check");
    record.templateSnapshot.fields = fields;
    record.commonValues = Json::parse(commonValues);
    record.valuesByStudentId = Json::parse(valuesByStudentId);
    for (const auto& [studentId, values] : record.valuesByStudentId.items()) {
        const QString id = QString::fromStdString(studentId);
        record.students.append(StudentSnapshot{id, QStringLiteral("Student ") + id});
    }
    return record;
}

}  // namespace sk::test
