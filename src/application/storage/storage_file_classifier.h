#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace sk {

// What a file of the application data directory holds, for the storage overview.
enum class StorageCategory { forms, classes, groups, savedRecords, other };

// "StorageCategory." followed by the value's name.
QString toText(StorageCategory category);

// The category of one file, from its path relative to the application data directory as path
// components (folders first, the file name last; never empty), so that it reads the same on every
// platform whatever the separator. Names are compared in lower case.
//
// A file below a folder named "attachments" or "thumbnails" (at any depth) is an attachment file,
// named by its SHA-256: it is `other` when `profileAttachmentSha256s` (lower-case hexadecimal)
// holds its name, else `savedRecords`. Any other file is sorted by its box name: the name without
// its store artifact suffixes (".borv", ".lock", ".sqlite", ...), matched against the boxes of each
// category as the whole name or as the box name followed by "_".
StorageCategory classifyAppDataFile(const QStringList& relativePath,
                                    const QSet<QString>& profileAttachmentSha256s);

}  // namespace sk
