#pragma once

#include "domain/entities/saved_record.h"

#include <QList>
#include <QString>

namespace sk::test {

// A saved record of a form titled `title` kept for `students` students, with no page artwork.
inline SavedRecord exportedRecord(const QString& id, const QString& title, int students = 2) {
    SavedRecord record;
    record.id = id;
    record.templateRefId = "template-" + title;
    record.templateSnapshot.title = title;
    for (int index = 0; index < students; ++index)
        record.students << StudentSnapshot{.id = QStringLiteral("%1-s%2").arg(id).arg(index),
                                           .displayName = QStringLiteral("Student %1").arg(index + 1)};
    return record;
}

// The same with the template's header on and a header image.
inline SavedRecord recordWithHeaderImage(const QString& id, const QString& title) {
    SavedRecord record = exportedRecord(id, title);
    record.templateSnapshot.headerEnabled = true;
    record.templateSnapshot.headerImage = QByteArrayLiteral("\x89PNG header");
    return record;
}

}  // namespace sk::test
