/*
 * Unpacks the child packages of a full backup into separate files in the work folder and reads
 * them back from there. extractBackupChildren picks the members by their path and hands each to
 * extractBackupMember; backupGroupsOf later searches the list it returns. That list holds file
 * paths, not bytes, so the BackupWorkFolder must outlive every use of it.
 */
#include "application/archive/backup_children.h"

#include "application/archive/archive_group_json.h"
#include "application/archive/archive_package_codec.h"
#include "application/archive/archive_package_reading.h"

#include <QFile>

namespace sk {

Result<std::vector<BackupChild>, QString> extractBackupChildren(ZipFileReader& members, const BackupWorkFolder& folder) {
    std::vector<BackupChild> children;
    QSet<QString> seen;
    for (const QString& path : members.paths()) {
        const auto kind = archiveKindFromPath(path);
        if (!kind || *kind == ArchivePackageKind::master || seen.contains(path)) continue;
        seen.insert(path);
        // The number is the count of children taken so far: the first becomes child-0, the next
        // child-1, whatever their names in the backup. A clash would fail the NewOnly open in
        // extractBackupMember.
        const QString file = folder.filePath(QStringLiteral("child-%1%2").arg(children.size()).arg(fileExtension(*kind)));
        const auto extracted = extractBackupMember(members, path, file);
        if (extracted.isFailure()) return Failure(extracted.error());
        children.push_back({path, file});
    }
    return Success(std::move(children));
}

Result<Unit, QString> extractBackupMember(ZipFileReader& members, const QString& path, const QString& filePath) {
    QFile sink(filePath);
    if (!sink.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Failure(QStringLiteral("Failed to extract ") + path + QStringLiteral(": ") + sink.errorString());
    const auto written = members.readTo(path, sink);
    if (written.isFailure()) return Failure(toText(written.error()));
    // QFile buffers its writes, so a full disk may show up only here; the destructor would close
    // the file without reporting it.
    if (!sink.flush()) return Failure(QStringLiteral("Failed to extract ") + path + QStringLiteral(": ") + sink.errorString());
    return Success(Unit{});
}

std::optional<QByteArray> readBackupChild(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

// Uses the error_code overloads, so a file that is gone gives none instead of an exception.
std::optional<FileStamp> fileStampOf(const QString& filePath) {
    std::error_code failed;
    const std::filesystem::path path(QFile::encodeName(filePath).toStdString());
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    if (failed) return std::nullopt;
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(path, failed);
    if (failed) return std::nullopt;
    return FileStamp{size, modified};
}

std::vector<Group> backupGroupsOf(const std::vector<BackupChild>& children, const Timestamp& now) {
    for (const BackupChild& child : children) {
        if (archiveKindFromPath(child.path) != ArchivePackageKind::groups) continue;
        const std::optional<QByteArray> bytes = readBackupChild(child.filePath);
        // An unreadable first groups child ends the search; a later one is not tried.
        if (!bytes) return {};
        const auto decoded = ArchivePackageCodec::decode(*bytes);
        if (decoded.isFailure()) return {};
        auto groups = decodePackagedGroups(decoded.value(), now);
        return groups.isSuccess() ? std::move(groups.value()) : std::vector<Group>{};
    }
    return {};
}

}  // namespace sk
