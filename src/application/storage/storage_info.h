#pragma once

#include <QString>
#include <QtGlobal>

namespace sk {

// How much disk space the program uses, by what the space holds. Amounts are byte counts, never
// negative; `totalBytes` is the sum of the five others. The default value, all zeros, is what a
// failed measurement gives.
struct StorageInfo {
    qint64 totalBytes = 0;
    qint64 formsBytes = 0;         // form template and form draft boxes
    qint64 classesBytes = 0;       // class and student boxes
    qint64 groupsBytes = 0;        // the group box
    qint64 savedRecordsBytes = 0;  // record boxes, and attachment files the profile does not own
    qint64 otherBytes = 0;         // everything else, the profile's images and the temporary files

    bool operator==(const StorageInfo&) const = default;

    // A byte count for people: "0 B", "999 B", "1.5 MB", "12 KB", up to terabytes. One decimal
    // below 10 of a unit above bytes, ties rounded up; a count below 1 gives "0 B".
    static QString formatBytes(qint64 bytes);

    QString formattedTotal() const { return formatBytes(totalBytes); }
    QString formattedForms() const { return formatBytes(formsBytes); }
    QString formattedClasses() const { return formatBytes(classesBytes); }
    QString formattedGroups() const { return formatBytes(groupsBytes); }
    QString formattedSavedRecords() const { return formatBytes(savedRecordsBytes); }
    QString formattedOther() const { return formatBytes(otherBytes); }
};

}  // namespace sk
