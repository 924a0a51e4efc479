#pragma once

#include "application/archive/archive_package_types.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace sk {

// One line per package kind that something happened to (forms, classes, groups, records,
// profile, full backup): "<kind>: <n> imported, <n> kept local, <n> replaced", joined by " | ".
// Without a line: the first error, else "Nothing needed to be merged.".
QString localSyncImportSummary(const ArchiveImportStats& stats, bool malay);

// The first three errors and, beyond them, how many more there were; joined by single spaces.
QString localSyncImportFailureMessage(const QStringList& errors, bool malay);

// Whether the import counted any item, imported, kept or replaced.
bool localSyncImportHadActivity(const ArchiveImportStats& stats);

// The time left as "mm:ss": rounded up to whole milliseconds, fractions of a second dropped,
// hours left out; "00:00" when nothing is left.
QString localSyncCountdownText(std::int64_t remainingMicroseconds);

// A pairing code as a teacher types it, in the form the sharing device compares: trimmed and
// upper-cased.
QString normalizedLocalSyncPairingCode(const QString& typed);
// "QNT-" and four groups of four hexadecimal digits, once normalised.
bool isLocalSyncPairingCodeShape(const QString& typed);

}  // namespace sk
