#pragma once

#include "domain/common/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFuture>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace sk {

// Why a file of a content-addressed folder could not be used.
struct ContentFileError {
    enum Kind {
        invalidHash,  // the hash is not 64 characters of 0-9a-f; no folder was touched
        missing,      // no file is stored under the hash
        ioError,      // a folder could not be made, or the file not read, written or removed
    };

    Kind kind = ioError;
    QString detail;  // the path and the system's reason, for the log

    bool operator==(Kind other) const { return kind == other; }
};

// "ContentFileError." followed by the kind's name, then ": " and the detail when there is one.
QString toText(const ContentFileError& error);

// Files named by the SHA-256 of their bytes: the file of hash h is <root>/<first two characters
// of h>/h, without extension, holding exactly the stored bytes. A hash becomes a path only
// through `pathFor`, which takes 64 characters of 0-9a-f and nothing else, so a hash from outside
// (sync, packages) can never point outside the folder. Finding a path makes the root and the
// two-character folder when they are missing, also for reads; removing a file makes none. No state beyond the root: several
// objects over one root see the same files. Main thread or workers alike; nothing is shared.
class ContentAddressedFolder {
public:
    // `root` is an absolute folder; it is made on first use.
    explicit ContentAddressedFolder(QString root) : root_(std::move(root)) {}

    const QString& root() const { return root_; }

    // The file's path, after making its folders. `invalidHash` (touching nothing) or `ioError`.
    Result<QString, ContentFileError> pathFor(QStringView sha256) const;

    // The file's bytes as stored, not hashed again; `missing` when there is no file.
    Result<QByteArray, ContentFileError> read(QStringView sha256) const;
    // True when the file exists and its bytes hash to `sha256`; false when it is missing or its
    // content differs (a damaged or foreign file).
    Result<bool, ContentFileError> holdsContent(QStringView sha256) const;
    // Writes the bytes as the file of `sha256` (the caller vouches that they hash to it) through
    // a temporary file beside it that is flushed to disk and renamed over it, so the file holds
    // either its old content or all of the new bytes, never a part.
    Result<Unit, ContentFileError> write(QStringView sha256, QByteArrayView bytes) const;
    // A file to write with writeAll.
    struct NewFile {
        QString sha256;
        QByteArray bytes;
    };
    // write for each file, answered in the same order, with the files written and flushed to disk
    // side by side on worker threads (a few dozen files at a time) rather than one after another:
    // making the files and waiting for the disk is most of what a flushed file costs, and the
    // disk takes many at once.
    // Each file is renamed into place only once its bytes are on disk, so when this returns, every
    // file it answers written is durably there.
    std::vector<Result<Unit, ContentFileError>> writeAll(const std::vector<NewFile>& files) const;
    // Writes only when no file exists under the hash; an existing file is left as it is.
    Result<Unit, ContentFileError> writeIfMissing(QStringView sha256, QByteArrayView bytes) const;
    // Whether a file is stored under the hash, making nothing and reading nothing.
    bool holdsFile(QStringView sha256) const;
    // Removes the file; success also when there was none.
    Result<Unit, ContentFileError> remove(QStringView sha256) const;
    // One file of removeAll, and why it could not be removed once it is answered.
    struct FileRemoval {
        QString sha256;
        std::optional<ContentFileError> error;
    };
    // remove for each file, its answer kept in it, by moving the file into `place` (a folder of
    // the same file system, DataFolderTrash) on worker threads: one rename, which never waits
    // for the disk, where a removal waits for it on a disk that gives freed blocks back as they
    // are freed. Once answered a file is no longer found under its hash; emptying the place is
    // the caller's. A file that cannot be moved is removed in place. The future ends when every
    // file is answered; `removals` must stay in place and untouched until then.
    QFuture<void> moveAllInto(const QString& place, std::vector<FileRemoval>& removals) const;
    // remove for each file in the calling thread, one after another.
    void removeEach(std::vector<FileRemoval>& removals) const;

private:
    void removeInto(FileRemoval& removal) const;
    // The file's path, making nothing; `invalidHash` for anything but 64 characters of 0-9a-f.
    Result<QString, ContentFileError> placeOf(QStringView sha256) const;

    QString root_;
};

}  // namespace sk
