#pragma once

#include "application/classes/class_group_service.h"
#include "application/classes/student_service.h"
#include "core/time/timestamp.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>

namespace sk {

// The texts of the class screens and the student dialogs that are worked out from values, in the
// installed language.
class ClassTexts {
    Q_DECLARE_TR_FUNCTIONS(ClassTexts)
public:
    // The one table of class errors, for the classes screen and the class create screen.
    static QString classError(ClassGroupError error);
    // What a student that could not be stored tells the teacher.
    static QString studentError(StudentError error);
    // The message of a name-list reader's error code, for every screen that imports students.
    static QString importError(const QString& code);

    // "No students", "1 student", "32 students".
    static QString studentCount(std::int64_t count);
    // "1 student to add", "3 students to add".
    static QString studentsToAdd(std::int64_t count);
    // "32 students extracted".
    static QString studentsExtracted(std::int64_t count);
    // How long ago the class changed: "Just now" under an hour, then whole hours, then whole days
    // up to 6, then the date in the language's short form.
    static QString lastActivity(const Timestamp& updatedAt, const Timestamp& now);

    static QString studentNameTooLong();
    static QString unexpectedError();
};

}  // namespace sk
