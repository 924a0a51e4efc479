/*
 * Helpers that turn a decoded package's members and manifest values into typed data, and build the
 * paths under which assets are stored. Unusable input yields none, or a count of 0, instead of an
 * error, so a caller that needs to know why must check for itself. The two section readers share
 * readJson and add only the test of the root's type.
 */
#include "application/archive/archive_package_reading.h"

#include <QFileInfo>

#include <array>
#include <cmath>

namespace sk {
namespace {

std::optional<Json> readJson(const ArchiveDecodedPackage& files, const QString& path) {
    const QByteArray* bytes = files.file(path);
    if (!bytes) return std::nullopt;
    try {
        return parseJsonText(std::string_view(bytes->constData(), std::size_t(bytes->size())));
    } catch (const Json::exception&) {
        // Malformed JSON looks the same to the caller as an absent member.
        return std::nullopt;
    }
}

}  // namespace

std::optional<ArchivePackageKind> archiveKindFromPath(const QString& path) {
    static constexpr std::array kKinds{ArchivePackageKind::forms,   ArchivePackageKind::classes,
                                       ArchivePackageKind::groups,  ArchivePackageKind::records,
                                       ArchivePackageKind::profile, ArchivePackageKind::master};
    // Only the last path component counts, so "old.kfrm/data.zip" names no kind; lowering it first
    // lets "Copy.KGRP" match ".kgrp".
    const QString name = QFileInfo(path).fileName().toLower();
    for (const ArchivePackageKind kind : kKinds)
        if (name.endsWith(fileExtension(kind))) return kind;
    return std::nullopt;
}

std::optional<Json> readJsonList(const ArchiveDecodedPackage& files, const QString& path) {
    std::optional<Json> value = readJson(files, path);
    if (!value || !value->is_array()) return std::nullopt;
    return value;
}

std::optional<Json> readJsonMap(const ArchiveDecodedPackage& files) {
    std::optional<Json> value = readJson(files, QStringLiteral("sections/profile.json"));
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

std::optional<Timestamp> tryParseDate(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    return Timestamp::parseIso8601(*text);
}

ArchiveEntityCounts parseEntityCounts(const Json& value) {
    ArchiveEntityCounts counts;
    if (!value.is_object()) return counts;
    for (const auto& [name, count] : value.items()) {
        // Stays 0 for text, null and unusable numbers, and the name is still listed. Reals are
        // truncated toward zero, 12.9 to 12 and -2.7 to -2. The bound of 9.0e18 lies just under
        // the largest 64-bit integer, about 9.22e18; converting a real beyond that range, or NaN,
        // is undefined, so 1e19 gives 0.
        std::int64_t whole = 0;
        if (count.is_number_integer())
            whole = count.get<std::int64_t>();
        else if (count.is_number_float() && std::isfinite(count.get<double>()) && std::abs(count.get<double>()) < 9.0e18)
            whole = static_cast<std::int64_t>(std::trunc(count.get<double>()));
        counts.emplace_back(QString::fromStdString(name), whole);
    }
    return counts;
}

QString quotedText(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The digest is inserted as given, and ArchiveDecodedPackage::file compares paths exactly, so its
// letter case must match the member's.
QString blobAssetPath(const QString& sha256) { return QStringLiteral("assets/blobs/") + sha256 + QStringLiteral(".bin"); }

QString thumbnailAssetPath(const QString& thumbnailSha256) {
    return QStringLiteral("assets/thumbnails/") + thumbnailSha256 + QStringLiteral(".bin");
}

QString schoolLogoAssetPath(const QString& sha256) {
    return QStringLiteral("assets/school_logo/") + sha256 + QStringLiteral(".bin");
}

}  // namespace sk
