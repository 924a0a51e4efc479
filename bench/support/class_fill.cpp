/*
 * Builds one deterministic form fill in memory: a template, a class and its students, then a value
 * for each student and field. The template loop and the value loop both cycle through five kinds
 * by index, so the two have to change together. Values hang on student ids and field ids, not on
 * positions.
 */
#include "support/class_fill.h"

#include <string>

namespace sk::bench {

SavedRecordFill classFill(int students, int fields) {
    SavedRecordFill fill;
    fill.formTemplate.id = "t1";
    fill.formTemplate.title = "Weekly assessment";
    const FormFieldType types[] = {FormFieldType::textInput, FormFieldType::number, FormFieldType::dropdown,
                                   FormFieldType::rating, FormFieldType::checkbox};
    for (int index = 0; index < fields; ++index) {
        FormField field;
        field.id = QStringLiteral("f%1").arg(index);
        // Must list the kinds in the order of the switch below: field 7 gives 7 % 5 = 2, a
        // dropdown, and case 2 answers it with "Good", one of its choices.
        field.type = types[index % 5];
        field.label = QStringLiteral("Question %1").arg(index + 1);
        field.order = index;
        if (field.type == FormFieldType::dropdown) field.options = Json{{"choices", {"Good", "Fair", "Weak"}}};
        fill.formTemplate.fields.append(field);
    }
    fill.classGroup = ClassGroup{};
    fill.classGroup->id = "c1";
    fill.classGroup->name = "5 Amanah";
    for (int s = 0; s < students; ++s) {
        Student student;
        student.id = QStringLiteral("s%1").arg(s);
        student.classGroupId = "c1";
        student.displayName = QStringLiteral("Student number %1").arg(s + 1);
        // Padded to three digits, so student 7 gets "A007".
        student.studentCode = QStringLiteral("A%1").arg(s, 3, 10, QChar('0'));
        fill.students.append(student);
        Json values = Json::object();
        for (int f = 0; f < fields; ++f) {
            const std::string key = "f" + std::to_string(f);
            switch (f % 5) {
            case 0: values[key] = "A short answer"; break;
            // Stays within 40 to 99: student 39 on field 16 gives 40 + 55 = 95.
            case 1: values[key] = 40 + (s + f) % 60; break;
            case 2: values[key] = "Good"; break;
            case 3: values[key] = 1 + (s + f) % 5; break;
            default: values[key] = (s + f) % 2 == 0; break;
            }
        }
        fill.values.valuesByStudentId[student.id.toStdString()] = values;
    }
    return fill;
}

}  // namespace sk::bench
