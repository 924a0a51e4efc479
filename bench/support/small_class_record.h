/*
 * Builds a record directly as an entity, with no service or store involved. The caller chooses the
 * id, time, template and score, and the rest is fixed, so records differ only in those arguments.
 */
#pragma once

// A record as the records benchmarks keep thousands of: a small form of three text fields filled
// for a class of 5.

#include "domain/entities/saved_record.h"

#include <QStringList>

namespace sk::bench {

inline SavedRecord smallClassRecord(QString id, Timestamp savedAt, QString templateRefId, QString title, int score) {
    // Static, so that making thousands of records does not build the list again each time.
    static const QStringList students{"Siti Aminah", "Muhammad Irfan", "Chong Wei Ming", "Nur Aisyah", "Ravi Kumar"};
    SavedRecord record;
    record.id = std::move(id);
    record.savedAt = savedAt;
    record.templateRefId = std::move(templateRefId);
    record.templateSnapshot.title = std::move(title);
    for (const char* field : {"score", "remark", "present"})
        record.templateSnapshot.fields << FieldSnapshot{QString::fromLatin1(field), QString::fromLatin1(field), {},
                                                        QStringLiteral("textInput"), Json::object()};
    record.classRefId = QStringLiteral("class-5a");
    record.classSnapshot = ClassSnapshot{QStringLiteral("5 Amanah")};
    for (int s = 0; s < students.size(); ++s) {
        const QString student = QStringLiteral("student-%1").arg(s);
        record.students << StudentSnapshot{.id = student, .displayName = students[s], .studentCode = QStringLiteral("S%1").arg(s)};
        // The keys repeat the field names above and the student id of the snapshot, so a renamed
        // field or id has to change in both places. All five students get the same score.
        record.valuesByStudentId[student.toStdString()] = Json{{"score", score}, {"remark", "Good"}, {"present", true}};
    }
    return record;
}

}  // namespace sk::bench
