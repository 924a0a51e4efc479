/*
 * Chooses the wording for class and student messages: error codes become sentences, and counts and
 * times pick their form. Each text passes through tr when asked for, and numbers are put in
 * afterwards. An error without a wording of its own falls back to unexpectedError, so the error
 * functions never return an empty text for it.
 */
#include "features/classes/class_texts.h"

#include "application/import/student_import.h"
#include "ui/texts/app_texts.h"

#include <QDateTime>
#include <QLocale>

namespace sk {

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// error. `unknown`, or a value outside the enum, falls through to the general text.
QString ClassTexts::classError(ClassGroupError error) {
    switch (error) {
        case ClassGroupError::nameEmpty: return tr("Please enter a class name");
        case ClassGroupError::nameTooLong: return tr("Class name is too long");
        case ClassGroupError::codeTooLong: return tr("Class code must be 3 characters or less");
        case ClassGroupError::codeInvalid: return tr("Class code must contain only letters, numbers, or dashes");
        case ClassGroupError::notFound: return tr("Class not found");
        case ClassGroupError::alreadyExists: return tr("A class with this name already exists");
        case ClassGroupError::storageError: return tr("Storage error. Please try again.");
        case ClassGroupError::validationFailed: return tr("Please check your input");
        case ClassGroupError::unknown: break;
    }
    return unexpectedError();
}

QString ClassTexts::studentError(StudentError error) {
    switch (error) {
        case StudentError::nameEmpty: return tr("Student name is required");
        // Taken from the shared function so that the wording is the same wherever the length is
        // refused.
        case StudentError::nameTooLong: return studentNameTooLong();
        case StudentError::avatarInvalidImage: return tr("Failed to pick image. Please try again.");
        case StudentError::avatarTooLarge: return tr("Image file is too large (max 2 MB)");
        case StudentError::notFound: return tr("Student not found");
        case StudentError::alreadyExists: return tr("A student with this name already exists in this class");
        case StudentError::storageError: return tr("Storage error. Please try again.");
        case StudentError::validationFailed: return tr("Please check your input");
        case StudentError::unknown: break;
    }
    return unexpectedError();
}

// Import errors come as string codes and not as an enum, so nothing warns at compile time when a
// new code is missing here; it gets the general text.
QString ClassTexts::importError(const QString& code) {
    if (code == StudentImportResult::kFileFormatNotSupported)
        return tr("File format not supported. Please use TXT, CSV, or XLSX files.");
    if (code == StudentImportResult::kFileReadError) return tr("Could not read the file. Please try again.");
    if (code == StudentImportResult::kNoDataInFile) return tr("No student names found in the file");
    if (code == StudentImportResult::kIrregularFileFormat)
        return tr("The file format is irregular or unrecognized. Please check the file structure.");
    if (code == StudentImportResult::kNoStudentsExtracted) return tr("No student names found in the text");
    return unexpectedError();
}

// Zero and one have texts of their own; from two on the number is filled in, as in "12 students".
QString ClassTexts::studentCount(std::int64_t count) {
    if (count == 0) return tr("No students");
    if (count == 1) return tr("1 student");
    return tr("%1 students").arg(count);
}

QString ClassTexts::studentsToAdd(std::int64_t count) {
    if (count == 1) return tr("1 student to add");
    return tr("%1 students to add").arg(count);
}

QString ClassTexts::studentsExtracted(std::int64_t count) { return tr("%1 students extracted").arg(count); }

// Counts whole hours, rounded down, then whole days from those. 90 minutes is 1 hour, 47 hours is
// "1 day ago", 167 hours is "6 days ago", and from 168 hours the date is shown. These are spans of
// 24 hours, not calendar days.
QString ClassTexts::lastActivity(const Timestamp& updatedAt, const Timestamp& now) {
    const std::int64_t micros = now.microsecondsSinceEpoch() - updatedAt.microsecondsSinceEpoch();
    const std::int64_t hours = micros / 3'600'000'000LL;
    // Also catches an updatedAt later than now, as with clocks that differ: the difference is then
    // zero or negative.
    if (hours < 1) return tr("Just now");
    if (hours < 24) return hours == 1 ? tr("1 hour ago") : tr("%1 hours ago").arg(hours);
    const std::int64_t days = hours / 24;
    if (days > 6) {
        // The date is that of the local time zone, so near midnight it can differ from the UTC
        // date of the same moment.
        const QDate date = QDateTime::fromMSecsSinceEpoch(updatedAt.millisecondsSinceEpoch()).toLocalTime().date();
        // Formatted for the language of the app's texts, not the system's, so the date fits the
        // words around it.
        return QLocale(AppTexts::localeName()).toString(date, QLocale::ShortFormat);
    }
    return days == 1 ? tr("1 day ago") : tr("%1 days ago").arg(days);
}

QString ClassTexts::studentsImported(std::int64_t count) {
    if (count == 0) return tr("No students imported");
    if (count == 1) return tr("1 student imported");
    return tr("%1 students imported").arg(count);
}

QString ClassTexts::studentsSetActive(std::int64_t count, bool active) {
    if (count == 1) return active ? tr("1 student set as active") : tr("1 student set as inactive");
    // Both texts hold %1, so the count is filled in once after the choice. Zero takes this form
    // too.
    return (active ? tr("%1 students set as active") : tr("%1 students set as inactive")).arg(count);
}

// Only the inactive question names a consequence, so the two directions need separate whole
// sentences, which also lets each be translated as a unit.
QString ClassTexts::setStudentsActiveQuestion(std::int64_t count, bool active) {
    if (count == 1) {
        return active ? tr("Are you sure you want to set this student as active?")
                      : tr("Are you sure you want to set this student as inactive? Inactive students will be hidden "
                           "from attendance lists.");
    }
    return (active ? tr("Are you sure you want to set these %1 students as active?")
                   : tr("Are you sure you want to set these %1 students as inactive? Inactive students will be "
                        "hidden from attendance lists."))
        .arg(count);
}

QString ClassTexts::deleteStudentsQuestion(std::int64_t count) {
    if (count == 1) return tr("Are you sure you want to delete 1 student? This action cannot be undone.");
    return tr("Are you sure you want to delete %1 students? This action cannot be undone.").arg(count);
}

QString ClassTexts::studentNameTooLong() { return tr("Student name is too long"); }
QString ClassTexts::unexpectedError() { return tr("An unexpected error occurred"); }

}  // namespace sk
