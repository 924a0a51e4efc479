#pragma once

#include "application/archive/zip_archive.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct zip;

namespace sk {

// Writes a ZIP archive to a file, with the members of ZipWriter's form: in the order they were
// added, each deflated at the fastest level, named in UTF-8, all with one fixed modification time
// (1 January 2026, 00:00), ZIP64 records only where a member or the archive needs them. The same
// members give the same bytes as ZipWriter does, whether they were given as bytes or as files.
// A member given as a file is read from disk while the archive is written, in pieces, so that a
// package of gigabytes takes little memory. Main thread or any one thread.
class ZipFileWriter {
public:
    // A member whose bytes are held until `finish`.
    void addMemberBytes(const QString& path, QByteArray bytes);
    // A member read from the file at `filePath` when the archive is written; the file must stay
    // unchanged until then.
    void addMemberFile(const QString& path, QString filePath);

    // Writes the archive to `targetPath`: to a temporary file beside it first, renamed over it
    // once complete, so that a failure leaves whatever was there before. `failed` naming the
    // member whose file could not be read, or the archive when it could not be written.
    [[nodiscard]] Result<Unit, ZipError> finish(const QString& targetPath) const;
    // The byte length of the archive that finish would write, counted as libzip writes it and
    // kept nowhere: the members' files are read in pieces as for finish, so that measuring a
    // package holds none of it. The same errors as finish.
    [[nodiscard]] Result<std::int64_t, ZipError> measure() const;

private:
    // The first member given as a file that is not there, named before anything is written.
    std::optional<ZipError> missingMemberFile() const;
    // Adds the members to the opened archive and writes it, freeing `archive` whatever happens.
    [[nodiscard]] Result<Unit, ZipError> writeAndClose(::zip* archive) const;

    struct Member {
        QString path;
        QByteArray bytes;
        QString filePath;  // empty: the member is `bytes`
    };
    std::vector<Member> members_;
};

}  // namespace sk
