#include "application/storage/storage_calculator.h"

#include "application/storage/storage_file_classifier.h"
#include "core/logging/log.h"

#include <QFile>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

namespace sk {
namespace {

namespace fs = std::filesystem;

const QString component = QStringLiteral("StorageCalculator");

fs::path toPath(const QString& path) { return fs::path(path.toStdU16String()); }

QString describe(const std::error_code& error) { return QString::fromStdString(error.message()); }

std::error_code lastError() { return {errno, std::generic_category()}; }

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

// One folder open for listing: `name` below the open folder `parent` (or a whole path with
// AT_FDCWD), a link refused unless it is the root named by a whole path.
class OpenFolder {
public:
    OpenFolder(int parent, const char* name, bool followLink) {
        const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
        if (fd < 0) {
            error_ = lastError();
            return;
        }
        folder_ = ::fdopendir(fd);
        if (!folder_) {
            error_ = lastError();
            ::close(fd);
        }
    }
    ~OpenFolder() {
        if (folder_) ::closedir(folder_);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    DIR* folder() const { return folder_; }
    int fd() const { return ::dirfd(folder_); }
    std::error_code error() const { return error_; }

private:
    DIR* folder_ = nullptr;
    std::error_code error_;
};

// What a walk hands its visitor for each file: its path below the root as components (folders
// first, the name last), its size, or why its size could not be read. The visitor answers
// whether the walk goes on.
using FileVisitor = std::function<bool(const QStringList& components, qint64 size, const std::error_code& sizeError)>;

// Lists the folder `name` below `parent`, one status read per entry (the entry itself, links not
// followed), visiting its files and going down into its folders; links and special files are
// not the program's data, and neither is a folder of it named `leftOut` (none when null). Gives
// the error that ended the listing, if one did; `stopped` tells that the visitor ended it.
std::error_code walkFolder(int parent, const char* name, bool followLink, const char* leftOut, QStringList& components,
                           const FileVisitor& visit, bool& stopped) {
    const OpenFolder folder(parent, name, followLink);
    if (!folder.folder()) return folder.error();
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder.folder());
        if (!entry) return errno == 0 ? std::error_code() : lastError();
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        struct stat status {};
        const bool read = ::fstatat(folder.fd(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0;
        const std::error_code statusError = read ? std::error_code() : lastError();
        if (read && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) continue;
        if (read && S_ISDIR(status.st_mode) && leftOut && std::strcmp(entry->d_name, leftOut) == 0) continue;
        components.append(QString::fromUtf8(entry->d_name));
        if (read && S_ISDIR(status.st_mode)) {
            const std::error_code error =
                walkFolder(folder.fd(), entry->d_name, false, nullptr, components, visit, stopped);
            if (error || stopped) return error;
        } else if (!visit(components, read ? qint64(status.st_size) : 0, statusError)) {
            stopped = true;
            return {};
        }
        components.removeLast();
    }
}

// Visits every file below `root` (see walkFolder) until the visitor answers false, leaving out
// the folder `leftOut` of the root when one is named. Gives the error that ended the listing, if
// one did.
std::error_code forEachFile(const QString& root, const FileVisitor& visit, const QString& leftOut = {}) {
    QStringList components;
    bool stopped = false;
    const QByteArray leftOutName = QFile::encodeName(leftOut);
    return walkFolder(AT_FDCWD, QFile::encodeName(root).constData(), true,
                      leftOut.isEmpty() ? nullptr : leftOutName.constData(), components, visit, stopped);
}

// The data directory's files by category, or why the walk had to stop. The trash holds what was
// deleted: it is no longer stored.
Result<StorageInfo, QString> measureDataDirectory(const QString& root, const QSet<QString>& profileSha256s) {
    StorageInfo info;
    QString failure;
    const std::error_code error =
        forEachFile(root, [&](const QStringList& components, qint64 size, const std::error_code& sizeError) {
            // Gone between the listing and the size (the store retires a box's frame index on its
            // first write, attachments are moved into place): it is no longer stored.
            if (sizeError == std::errc::no_such_file_or_directory) return true;
            if (sizeError) {
                failure = QStringLiteral("cannot read the size of %1: %2")
                              .arg(root + QLatin1Char('/') + components.join(QLatin1Char('/')), describe(sizeError));
                return false;
            }
            add(info, classifyAppDataFile(components, profileSha256s), size);
            return true;
        },
        app_data_folder::trash);
    if (error) return Failure{QStringLiteral("cannot list %1: %2").arg(root, describe(error))};
    if (!failure.isEmpty()) return Failure{failure};
    return Success{info};
}

// What could be measured: unreadable files are skipped, and a listing failure ends the walk.
qint64 calculateDirectorySize(const QString& root) {
    qint64 total = 0;
    forEachFile(root, [&](const QStringList&, qint64 size, const std::error_code& sizeError) {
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

    const auto measured = measureDataDirectory(measurement.dataDirectory, measurement.profileAttachmentSha256s);
    if (measured.isFailure()) {
        log(QStringLiteral("storage not measured"), component, LogLevel::warning, measured.error());
        return {};
    }
    StorageInfo info = measured.value();
    if (!measurement.temporaryDirectory.isEmpty())
        info.otherBytes += calculateDirectorySize(measurement.temporaryDirectory);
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
