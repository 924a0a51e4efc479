#include "application/storage/storage_calculator.h"

#include "application/storage/storage_file_classifier.h"
#include "core/logging/log.h"

#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

#include <filesystem>
#include <optional>
#include <system_error>

namespace sk {
namespace {

namespace fs = std::filesystem;

const QString component = QStringLiteral("StorageCalculator");

fs::path toPath(const QString& path) { return fs::path(path.toStdU16String()); }

QString pathText(const fs::path& path) { return QString::fromStdU16String(path.u16string()); }

QString describe(const std::error_code& error) { return QString::fromStdString(error.message()); }

QStringList components(const fs::path& relative) {
    QStringList parts;
    for (const fs::path& part : relative) parts.append(pathText(part));
    return parts;
}

void add(StorageInfo& info, StorageCategory category, qint64 bytes) {
    switch (category) {
        case StorageCategory::forms:
            info.formsBytes += bytes;
            break;
        case StorageCategory::classes:
            info.classesBytes += bytes;
            break;
        case StorageCategory::groups:
            info.groupsBytes += bytes;
            break;
        case StorageCategory::savedRecords:
            info.savedRecordsBytes += bytes;
            break;
        case StorageCategory::other:
            info.otherBytes += bytes;
            break;
    }
}

// Only files count; links (to files or folders) and special files are not the program's data.
bool isFile(const fs::directory_entry& entry) {
    std::error_code error;
    return fs::is_regular_file(entry.symlink_status(error));
}

// Calls `visit(path, size, sizeError)` for every file below `root`, links not followed, until it
// answers false. Gives the error that ended the listing, if one did.
template <typename Visit>
std::error_code forEachFile(const fs::path& root, Visit&& visit) {
    std::error_code error;
    for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!isFile(*entry)) continue;
        std::error_code sizeError;
        const auto size = static_cast<qint64>(entry->file_size(sizeError));
        if (!visit(entry->path(), size, sizeError)) break;
    }
    return error;
}

// The data directory's files by category, or why the walk had to stop.
Result<StorageInfo, QString> measureDataDirectory(const fs::path& root, const QSet<QString>& profileSha256s) {
    StorageInfo info;
    QString failure;
    const std::error_code error =
        forEachFile(root, [&](const fs::path& path, qint64 size, const std::error_code& sizeError) {
            // Gone between the listing and the size (the store retires a box's frame index on its
            // first write, attachments are moved into place): it is no longer stored.
            if (sizeError == std::errc::no_such_file_or_directory) return true;
            if (sizeError) {
                failure =
                    QStringLiteral("cannot read the size of %1: %2").arg(pathText(path), describe(sizeError));
                return false;
            }
            add(info, classifyAppDataFile(components(path.lexically_relative(root)), profileSha256s), size);
            return true;
        });
    if (error) return Failure{QStringLiteral("cannot list %1: %2").arg(pathText(root), describe(error))};
    if (!failure.isEmpty()) return Failure{failure};
    return Success{info};
}

// What could be measured: unreadable files are skipped, and a listing failure ends the walk.
qint64 calculateDirectorySize(const fs::path& root) {
    qint64 total = 0;
    forEachFile(root, [&](const fs::path&, qint64 size, const std::error_code& sizeError) {
        if (!sizeError) total += size;
        return true;
    });
    return total;
}

void addWhenSet(QSet<QString>& sha256s, const std::optional<QString>& sha256) {
    if (sha256 && !sha256->isEmpty()) sha256s.insert(*sha256);
}

void logUnread(const char* what, RepositoryError error) {
    log(QStringLiteral("profile attachments not read record=%1").arg(QLatin1String(what)), component,
        LogLevel::warning, toText(error));
}

QSet<QString> loadProfileAttachmentSha256s(const StorageRecordReader& records) {
    QSet<QString> sha256s;
    const auto photo = records.profilePhotoSha256s();
    if (photo.isSuccess()) {
        addWhenSet(sha256s, photo.value().customImageSha256);
        addWhenSet(sha256s, photo.value().selectedImageSha256);
    } else {
        logUnread("account_profile_photo", photo.error());
    }
    const auto logo = records.schoolLogoSha256();
    if (logo.isSuccess())
        addWhenSet(sha256s, logo.value());
    else
        logUnread("school_logo", logo.error());
    return sha256s;
}

QSet<QString> expandWithThumbnailSha256s(const StorageRecordReader& records, const QSet<QString>& sha256s) {
    QSet<QString> expanded = sha256s;
    for (const QString& sha256 : sha256s) {
        const auto thumbnail = records.blobThumbnailSha256(sha256);
        if (thumbnail.isFailure()) {
            logUnread("attachmentBlobs", thumbnail.error());
            return sha256s;
        }
        addWhenSet(expanded, thumbnail.value());
    }
    return expanded;
}

}  // namespace

StorageInfo measureStorage(const StorageMeasurement& measurement) {
    if (measurement.dataDirectory.isEmpty()) return {};
    const fs::path root = toPath(measurement.dataDirectory);
    std::error_code error;
    if (!fs::is_directory(root, error)) return {};

    const auto measured = measureDataDirectory(root, measurement.profileAttachmentSha256s);
    if (measured.isFailure()) {
        log(QStringLiteral("storage not measured"), component, LogLevel::warning, measured.error());
        return {};
    }
    StorageInfo info = measured.value();
    if (!measurement.temporaryDirectory.isEmpty())
        info.otherBytes += calculateDirectorySize(toPath(measurement.temporaryDirectory));
    info.totalBytes =
        info.formsBytes + info.classesBytes + info.groupsBytes + info.savedRecordsBytes + info.otherBytes;
    return info;
}

StorageMeasurement StorageCalculator::prepare() const {
    StorageMeasurement measurement;
    const auto dataDirectory = directories_.getAppDataDirectory();
    if (dataDirectory.isFailure()) {
        log(QStringLiteral("storage not measured"), component, LogLevel::warning,
            toText(dataDirectory.error()));
        return measurement;
    }
    measurement.dataDirectory = dataDirectory.value();
    measurement.temporaryDirectory = directories_.getAppTemporaryDirectory();
    measurement.profileAttachmentSha256s =
        expandWithThumbnailSha256s(records_, loadProfileAttachmentSha256s(records_));
    return measurement;
}

QFuture<StorageInfo> StorageCalculator::calculate() const {
    return QtConcurrent::run(measureStorage, prepare());
}

}  // namespace sk
