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
    // The one table of student errors, for every screen that stores students.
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

    // "1 student imported", "10 students imported"; "No students imported" for none.
    static QString studentsImported(std::int64_t count);
    // "1 student set as inactive", "3 students set as active".
    static QString studentsSetActive(std::int64_t count, bool active);
    // The question before selected students are set active or inactive.
    static QString setStudentsActiveQuestion(std::int64_t count, bool active);
    // "Are you sure you want to delete 3 students? This action cannot be undone."
    static QString deleteStudentsQuestion(std::int64_t count);
    static QString studentNameTooLong();
    static QString unexpectedError();
};

}  // namespace sk
