#pragma once

#include "core/time/system_time_zone.h"
#include "core/time/timestamp.h"

#include <QString>
#include <QTimeZone>

#include <functional>

namespace sk {

// How exported files and packages are named: a cleaned title, the date and the time, and a
// free name beside a chosen file that already exists. Pure; safe on any thread.

// The longest name part sanitizeFilenameComponent keeps, in code points.
inline constexpr int kMaxFilenameComponentLength = 120;
// The longest file name a Linux file system takes, in UTF-8 bytes: 120 code points of Chinese or
// Tamil take more.
inline constexpr qsizetype kMaxFilenameBytes = 255;

// The text made safe as part of a file name: the characters < > : " / \ | ? * and control
// characters removed, each run of white space made one space, the dots (and spaces) at its start
// removed so that no export is a hidden file, trimmed, cut to kMaxFilenameComponentLength code
// points (never inside a surrogate pair) and to `maxBytes` of UTF-8 (never inside a character, a
// letter with its marks) and trimmed again; "Export" when nothing remains.
QString sanitizeFilenameComponent(const QString& text);
QString sanitizeFilenameComponent(const QString& text, qsizetype maxBytes);

// The title (trimmed, "Export" when empty) made safe with sanitizeFilenameComponent, "-", the
// date "yyyy-MM-dd", "-", the time "hh-mm-AM" on the 12-hour clock: "Math Quiz-2025-03-04-02-05-PM".
// The date and time are the wall clock of `time` in `localZone`, so a record saved at 23:30 UTC
// is named by the next day in UTC+8. The title is cut further so that the base with an extension
// of `extensionBytes` stays within kMaxFilenameBytes.
QString buildDefaultExportFilenameBase(const Timestamp& time, const QString& title,
                                       const QTimeZone& localZone = systemTimeZone(),
                                       qsizetype extensionBytes = 0);

// The base followed by the extension, which carries its own dot (".pdf"): at most
// kMaxFilenameBytes in all.
QString buildDefaultExportFilename(const Timestamp& time, const QString& extension, const QString& title,
                                   const QTimeZone& localZone = systemTimeZone());

// The default names of the four export kinds, for a record's save time and template title.
QString generatePdfFilename(const Timestamp& time, const QString& title,
                            const QTimeZone& localZone = systemTimeZone());
QString generateXlsxFilename(const Timestamp& time, const QString& title,
                             const QTimeZone& localZone = systemTimeZone());
QString generateCsvFilename(const Timestamp& time, const QString& title,
                            const QTimeZone& localZone = systemTimeZone());
QString generateVasoRecFilename(const Timestamp& time, const QString& title,
                                const QTimeZone& localZone = systemTimeZone());

// The path itself when `exists` says nothing is there. Otherwise the first free path in the
// same folder of the form "<base> (n)<extension>", where the extension runs from the last dot of
// the file name (none without a dot) and n counts from 1, or from m + 1 when the base already
// ends in " (m)" (that ending and the spaces before it are replaced): Report.pdf gives
// Report (1).pdf, Report (3).pdf gives Report (4).pdf. The base is cut (never inside a
// character) where the number would make the file name longer than kMaxFilenameBytes. `exists` is
// asked once per candidate, in order; folders are separated by "/".
QString resolveNonConflictingSavePath(const QString& path, const std::function<bool(const QString&)>& exists);

}  // namespace sk
