/*
 * Stores, reads and removes files named by their SHA-256. placeOf checks a hash and builds its
 * path without touching the disk, and pathFor also makes the folder for reads and writes. Writes
 * go through writeAll in rounds: temporary files are set up on the calling thread, written and
 * flushed, then renamed on the calling thread. Removals delete in the caller or, through
 * moveAllInto, rename files away on worker threads. Failures come back as values, so one bad file
 * does not stop the others of a batch.
 */
#include "application/attachments/content_addressed_folder.h"

#include "domain/common/digest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentMap>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace sk {
namespace {

Failure<ContentFileError> ioError(const QString& path, const QString& reason) {
    return Failure(ContentFileError{ContentFileError::ioError, path + QStringLiteral(": ") + reason});
}

}  // namespace

QString toText(const ContentFileError& error) {
    // Picked by the enum's number, so the names must keep the order of ContentFileError::Kind, and
    // a new kind needs its name here or the index runs past the end.
    static const char* const names[] = {"invalidHash", "missing", "ioError"};
    QString text = QStringLiteral("ContentFileError.") + QLatin1String(names[error.kind]);
    if (!error.detail.isEmpty()) text += QStringLiteral(": ") + error.detail;
    return text;
}

Result<QString, ContentFileError> ContentAddressedFolder::placeOf(QStringView sha256) const {
    if (!isSha256Hex(sha256)) {
        // At most 80 characters of the input go into the detail: a hash a little too long still
        // shows whole, a huge one does not.
        return Failure(ContentFileError{ContentFileError::invalidHash, sha256.left(80).toString()});
    }
    return Success(root_ + QLatin1Char('/') + sha256.left(2).toString() + QLatin1Char('/') + sha256.toString());
}

Result<QString, ContentFileError> ContentAddressedFolder::pathFor(QStringView sha256) const {
    auto path = placeOf(sha256);
    if (path.isFailure()) return path;
    // Cuts the slash and the hash off the end. With root "/d" and a hash starting "ab" the path
    // has 70 characters, and the first 70 - 64 - 1 = 5 are "/d/ab".
    const QString shard = path.value().left(path.value().size() - sha256.size() - 1);
    if (!QDir().mkpath(shard)) return ioError(shard, QStringLiteral("the folder could not be made"));
    return path;
}

Result<QByteArray, ContentFileError> ContentAddressedFolder::read(QStringView sha256) const {
    const auto path = pathFor(sha256);
    if (path.isFailure()) return Failure(path.error());
    QFile file(path.value());
    // Asked before opening, so that an absent file is answered as missing and not as ioError;
    // holdsContent depends on the difference.
    if (!file.exists()) return Failure(ContentFileError{ContentFileError::missing, path.value()});
    if (!file.open(QIODevice::ReadOnly)) return ioError(path.value(), file.errorString());
    QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading fails, so without this check a part of the
    // file would pass for the whole.
    if (file.error() != QFileDevice::NoError) return ioError(path.value(), file.errorString());
    return Success(std::move(bytes));
}

Result<bool, ContentFileError> ContentAddressedFolder::holdsContent(QStringView sha256) const {
    const auto bytes = read(sha256);
    if (bytes.isSuccess()) return Success(sha256Hex(bytes.value()) == sha256);
    // Only an absent file means "not held". An invalid hash or a failed read stays an error.
    if (bytes.error() == ContentFileError::missing) return Success(false);
    return Failure(bytes.error());
}

Result<Unit, ContentFileError> ContentAddressedFolder::write(QStringView sha256, QByteArrayView bytes) const {
    // A list of one gives exactly one result, so front() is there.
    return writeAll({NewFile{sha256.toString(), bytes.toByteArray()}}).front();
}

namespace {

// How many files one round of writeAll keeps open and flushes side by side.
constexpr std::size_t kFilesFlushedTogether = 32;

// One file of writeAll on its way: written to a temporary file beside its place, then flushed,
// then renamed over it.
struct FileInFlight {
    QString path;
    // Only a view into the caller's list, which stays valid because writeAll waits for its workers
    // before returning.
    QByteArrayView bytes;
    std::unique_ptr<QTemporaryFile> file;
    // Set by the first step that fails. The later steps then skip this file, so its place is not
    // replaced.
    std::optional<ContentFileError> error;

    void fail(const QString& reason) {
        error = ContentFileError{ContentFileError::ioError, path + QStringLiteral(": ") + reason};
    }
};

// Made on the calling thread, which owns and renames it; written on a worker.
void prepare(FileInFlight& flight) {
    // Qt replaces the X's to make a free name. Being in the target's own folder keeps both on one
    // file system, which rename needs.
    flight.file = std::make_unique<QTemporaryFile>(flight.path + QStringLiteral(".XXXXXX"));
    flight.file->setAutoRemove(true);
}

// Runs on a worker thread; touches nothing but its own file: creating, writing and flushing it
// are the file system's slow part.
void writeToDisk(FileInFlight& flight) {
    if (flight.error) return;
    QTemporaryFile& file = *flight.file;
    if (!file.open()) return flight.fail(file.errorString());
    // flush hands Qt's buffer to the system; it has to come before fdatasync, which only covers
    // what the system already holds.
    if (file.write(flight.bytes.data(), flight.bytes.size()) != flight.bytes.size() || !file.flush())
        return flight.fail(file.errorString());
    if (::fdatasync(file.handle()) != 0) flight.fail(QString::fromLocal8Bit(std::strerror(errno)));
}

void renameIntoPlace(FileInFlight& flight) {
    if (flight.error) return;
    // rename(2) replaces the target in one step, as QSaveFile does; QFile::rename would refuse an
    // existing target.
    if (::rename(QFile::encodeName(flight.file->fileName()).constData(), QFile::encodeName(flight.path).constData()) != 0)
        return flight.fail(QString::fromLocal8Bit(std::strerror(errno)));
    // The file now belongs to its place. After a failed step auto-removal stays on, and the
    // temporary file goes when the round is destroyed.
    flight.file->setAutoRemove(false);
}

}  // namespace

std::vector<Result<Unit, ContentFileError>> ContentAddressedFolder::writeAll(const std::vector<NewFile>& files) const {
    std::vector<Result<Unit, ContentFileError>> results;
    results.reserve(files.size());
    for (std::size_t first = 0; first < files.size(); first += kFilesFlushedTogether) {
        // 70 files make rounds of 32, 32 and 6.
        const std::size_t end = std::min(files.size(), first + kFilesFlushedTogether);
        std::vector<FileInFlight> round(end - first);
        for (std::size_t i = first; i < end; ++i) {
            FileInFlight& flight = round[i - first];
            const auto path = pathFor(files[i].sha256);
            if (path.isFailure()) {
                // A file without a path keeps its entry in the round, so the results stay in the
                // order of the input.
                flight.error = path.error();
                continue;
            }
            flight.path = path.value();
            flight.bytes = files[i].bytes;
            prepare(flight);
        }
        if (round.size() == 1) {
            writeToDisk(round.front());
        } else {
            // Returns only when the whole round is written, so no worker still uses an entry when
            // the renames begin.
            QtConcurrent::blockingMap(round, writeToDisk);
        }
        for (FileInFlight& flight : round) {
            renameIntoPlace(flight);
            if (flight.error) {
                results.push_back(Failure(*flight.error));
            } else {
                results.push_back(Success(Unit{}));
            }
        }
    }
    return results;
}

Result<Unit, ContentFileError> ContentAddressedFolder::writeIfMissing(QStringView sha256,
                                                                      QByteArrayView bytes) const {
    const auto path = pathFor(sha256);
    if (path.isFailure()) return Failure(path.error());
    // Goes by the file's presence alone; its content is not compared with the hash.
    if (QFileInfo::exists(path.value())) return Success(Unit{});
    return write(sha256, bytes);
}

void ContentAddressedFolder::removeInto(FileRemoval& removal) const {
    const auto removed = remove(removal.sha256);
    if (removed.isFailure()) removal.error = removed.error();
}

QFuture<void> ContentAddressedFolder::moveAllInto(const QString& place, std::vector<FileRemoval>& removals) const {
    // Each worker touches its own entries and copies of the root and the place alone.
    return QtConcurrent::map(removals, [folder = ContentAddressedFolder(root_), place](FileRemoval& removal) {
        const auto path = folder.placeOf(removal.sha256);
        if (path.isFailure()) {
            removal.error = path.error();
            return;
        }
        const QByteArray target = QFile::encodeName(place + QLatin1Char('/') + removal.sha256);
        // The file lands directly in the place, without the two-character folder. An empty place
        // skips the move, so each file is removed instead.
        if (!place.isEmpty() && ::rename(QFile::encodeName(path.value()).constData(), target.constData()) == 0) return;
        folder.removeInto(removal);  // also when there was no file to move
    });
}

void ContentAddressedFolder::removeEach(std::vector<FileRemoval>& removals) const {
    for (FileRemoval& removal : removals) removeInto(removal);
}

bool ContentAddressedFolder::holdsFile(QStringView sha256) const {
    const auto path = placeOf(sha256);
    return path.isSuccess() && QFileInfo::exists(path.value());
}

Result<Unit, ContentFileError> ContentAddressedFolder::remove(QStringView sha256) const {
    // Nothing is made to remove a file: a missing folder holds no file either.
    const auto path = placeOf(sha256);
    if (path.isFailure()) return Failure(path.error());
    QFile file(path.value());
    // A failed remove counts as an error only while the file is still there, which makes removing
    // an absent file a success.
    if (!file.remove() && file.exists()) return ioError(path.value(), file.errorString());
    return Success(Unit{});
}

}  // namespace sk
