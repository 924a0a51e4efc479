#pragma once

#include "application/archive/archive_package_kind.h"
#include "application/archive/archive_package_types.h"
#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QString>

#include <optional>

namespace sk {

// How the imports of every package kind read a decoded package's members and manifest. Pure:
// any thread.

// The kind named by the path's extension, in any letter case (".kfrm" forms, ".kcls" classes,
// ".kgrp" groups, ".krcd" records, ".kapp" profile, ".kall" master); none for any other.
std::optional<ArchivePackageKind> archiveKindFromPath(const QString& path);

// The member at `path` as a JSON array; none when it is absent, no UTF-8 JSON, or no array.
std::optional<Json> readJsonList(const ArchiveDecodedPackage& files, const QString& path);
// "sections/profile.json" as a JSON object; none when it is absent, no UTF-8 JSON, or no object.
std::optional<Json> readJsonMap(const ArchiveDecodedPackage& files);

// The ISO-8601 time in UTC; none for absent or empty text and for text that is no such time.
std::optional<Timestamp> tryParseDate(const std::optional<QString>& text);

// The manifest's "entityCounts": each member of an object as an integer (a real truncated, a
// null or other value 0), in its order; empty for anything but an object.
ArchiveEntityCounts parseEntityCounts(const Json& value);

// The text in double quotes, as the packages' sentences name a form, a group or a picture.
QString quotedText(const QString& text);

// "assets/blobs/<sha256>.bin", "assets/thumbnails/<sha256>.bin" and "assets/school_logo/<sha256>.bin".
QString blobAssetPath(const QString& sha256);
QString thumbnailAssetPath(const QString& thumbnailSha256);
QString schoolLogoAssetPath(const QString& sha256);

}  // namespace sk
