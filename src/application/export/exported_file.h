#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace sk {

struct SavedRecord;

// The bytes of an exported file and what its exporter had to leave out or could not read, as
// English sentences in the order they arose.
struct ExportedFile {
    QByteArray bytes;
    QStringList warnings;

    bool operator==(const ExportedFile&) const = default;
};

// The most records one workbook or record package carries.
inline constexpr qsizetype kMaxExportedRecords = 10'000;

// The first kMaxExportedRecords of the records; when there are more, the warning "Only first
// 10000 records will be exported (N provided)" is added.
QList<SavedRecord> limitExportedRecords(const QList<SavedRecord>& records, QStringList& warnings);

}  // namespace sk
