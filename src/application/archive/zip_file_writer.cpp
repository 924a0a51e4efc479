/*
 * Collects members as bytes or file paths and has libzip build the archive from them. finish and
 * measure share writeAndClose and differ only in the target: a file on disk, or a CountingTarget
 * that drops what is written and keeps its length. Adding a member only registers a source; libzip
 * reads, deflates and writes when the archive is closed, so the members' bytes and files must last
 * until then. Two callbacks serve libzip during that time: readMemberFile supplies a file's
 * content and countWrites stands in for the output.
 */
#include "application/archive/zip_file_writer.h"

#include "application/archive/libzip_library.h"
#include "application/archive/zip_entry_time.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>

namespace sk {
namespace {

ZipError failed(const QString& entry, const QString& detail) { return {ZipError::Kind::failed, entry, detail}; }

// A member's file, read in the pieces libzip asks for. libzip's own file source would lend the
// member the file's permissions, and so bytes other than a member from memory gets; this one
// tells libzip no more of the file than a memory buffer would: its size.
struct MemberFile {
    QFile file;
    // Taken once, when the member is added to the archive, and reported to libzip as the member's
    // size; a file that changes length afterwards would no longer match it.
    qint64 size = 0;
    // Holds the last failure between the command that returned -1 and the ZIP_SOURCE_ERROR command
    // with which libzip fetches it.
    zip_error_t error;

    explicit MemberFile(const QString& path) : file(path), size(QFileInfo(path).size()) {
        libZip().zip_error_init(&error);
    }
    ~MemberFile() { libZip().zip_error_fini(&error); }
};

// libzip's source callback for one MemberFile. Commands answer with 0, a byte count or a size on
// success; on failure they store an error and return -1.
zip_int64_t readMemberFile(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* member = static_cast<MemberFile*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            if (member->file.open(QIODevice::ReadOnly)) return 0;
            libZip().zip_error_set(&member->error, ZIP_ER_OPEN, 0);
            return -1;
        case ZIP_SOURCE_READ: {
            const qint64 got = member->file.read(static_cast<char*>(data), static_cast<qint64>(length));
            // 0 is a valid answer and tells libzip that the file has ended; only a negative count
            // is an error.
            if (got >= 0) return got;
            libZip().zip_error_set(&member->error, ZIP_ER_READ, 0);
            return -1;
        }
        case ZIP_SOURCE_CLOSE:
            member->file.close();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            libZip().zip_stat_init(stat);
            stat->size = static_cast<zip_uint64_t>(member->size);
            stat->comp_size = stat->size;
            // Describes what this callback hands over, not what ends up in the archive: plain
            // bytes, as long stored as they are inflated. The deflating is asked for separately in
            // writeAndClose.
            stat->comp_method = ZIP_CM_STORE;
            stat->encryption_method = ZIP_EM_NONE;
            // libzip looks only at fields whose bit is set here, so a field filled without its bit
            // would be ignored.
            stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return libZip().zip_error_to_data(&member->error, data, length);
        case ZIP_SOURCE_FREE:
            // The source owns its MemberFile: this is where the `new` in writeAndClose is undone,
            // once libzip lets the source go.
            delete member;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // Offers reading from front to back only, with no seeking, so no seek command needs a
            // case here.
            return ZIP_SOURCE_SUPPORTS_READABLE;
        default:
            libZip().zip_error_set(&member->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

// Where measure has libzip write the archive: an empty archive to start from, whose writes are
// counted and dropped. libzip goes back to a member's local header once its data is written, so
// the length is how far the writes reached, not their sum.
struct CountingTarget {
    zip_uint64_t committed = 0;  // the length of the archive last committed
    zip_uint64_t reading = 0;    // the read position over the committed archive, which holds no bytes
    zip_uint64_t position = 0;   // the write position
    zip_uint64_t reached = 0;    // how far this write has reached
    zip_error_t error;

    CountingTarget() { libZip().zip_error_init(&error); }
    ~CountingTarget() { libZip().zip_error_fini(&error); }
};

// Moves `position` within an archive of `length` bytes as libzip's seek arguments say.
zip_int64_t seek(zip_uint64_t& position, zip_uint64_t length, void* data, zip_uint64_t size, zip_error_t& error) {
    // libzip packs the offset and its origin into `data`; this call decodes them and refuses a
    // target outside the archive. On refusal `position` stays as it was and the reason is left in
    // `error`.
    const zip_int64_t to = libZip().zip_source_seek_compute_offset(position, length, data, size, &error);
    if (to < 0) return -1;
    position = static_cast<zip_uint64_t>(to);
    return 0;
}

// libzip's source callback for the counted archive. If 30 header bytes and 100 data bytes are
// written, then the header again from offset 0, `position` ends at 30 but `reached` stays at 130,
// and 130 is what a commit records; a plain sum would give 160.
zip_int64_t countWrites(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* target = static_cast<CountingTarget*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            target->reading = 0;
            return 0;
        case ZIP_SOURCE_READ:
            return 0;
        // None of these has anything to release: the target belongs to measure, not to the source,
        // and a rollback simply leaves `committed` at its earlier value.
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            libZip().zip_stat_init(stat);
            // Zero before the first commit, which presents the target as an empty archive.
            stat->size = target->committed;
            stat->valid = ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_SEEK:
            return seek(target->reading, target->committed, data, length, target->error);
        case ZIP_SOURCE_TELL:
            return static_cast<zip_int64_t>(target->reading);
        case ZIP_SOURCE_BEGIN_WRITE:
            target->position = 0;
            target->reached = 0;
            return 0;
        case ZIP_SOURCE_WRITE:
            target->position += length;
            target->reached = std::max(target->reached, target->position);
            return static_cast<zip_int64_t>(length);
        case ZIP_SOURCE_SEEK_WRITE:
            // Bounded by `reached`, not by `committed`, because libzip goes back within what it is
            // writing now, before any commit.
            return seek(target->position, target->reached, data, length, target->error);
        case ZIP_SOURCE_TELL_WRITE:
            return static_cast<zip_int64_t>(target->position);
        case ZIP_SOURCE_COMMIT_WRITE:
            target->committed = target->reached;
            return 0;
        case ZIP_SOURCE_REMOVE:
            // libzip may remove an archive that has no members instead of writing one; the length
            // is then 0.
            target->committed = 0;
            return 0;
        case ZIP_SOURCE_ERROR:
            return libZip().zip_error_to_data(&target->error, data, length);
        case ZIP_SOURCE_SUPPORTS:
            // libzip relies on this set to learn what the source can do; without the write
            // commands it could not write to it. Each command listed has its own case above, and a
            // new one needs both. The -1 ends the argument list.
            return libZip().zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
                ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
                ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE,
                ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
        default:
            libZip().zip_error_set(&target->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

}  // namespace

// An empty file path is what marks a member as held in memory, so a member with no bytes still
// counts as one.
void ZipFileWriter::addMemberBytes(const QString& path, QByteArray bytes) {
    members_.push_back({path, std::move(bytes), {}});
}

void ZipFileWriter::addMemberFile(const QString& path, QString filePath) {
    members_.push_back({path, {}, std::move(filePath)});
}

std::optional<ZipError> ZipFileWriter::missingMemberFile() const {
    for (const Member& member : members_) {
        if (!member.filePath.isEmpty() && !QFileInfo(member.filePath).isFile())
            return failed(member.path, QStringLiteral("no file at ") + member.filePath);
    }
    return std::nullopt;
}

// Opening creates no archive content yet; that happens when writeAndClose closes it. ZIP_TRUNCATE
// makes libzip ignore the members of an archive already at the target.
Result<Unit, ZipError> ZipFileWriter::finish(const QString& targetPath) const {
    // A file member that is not there is named before anything is written.
    if (const auto missing = missingMemberFile()) return Failure(*missing);
    const QByteArray nativeTarget = QFile::encodeName(targetPath);
    int code = 0;
    zip_t* zip = libZip().zip_open(nativeTarget.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        zip_error_t error;
        // zip_open reports a bare code, which has to be put into a zip_error_t before libzip can
        // give its text.
        libZip().zip_error_init_with_code(&error, code);
        const QString detail = QString::fromUtf8(libZip().zip_error_strerror(&error));
        libZip().zip_error_fini(&error);
        return Failure(failed({}, detail));
    }
    return writeAndClose(zip);
}

Result<std::int64_t, ZipError> ZipFileWriter::measure() const {
    if (const auto missing = missingMemberFile()) return Failure(*missing);
    // Must outlive the archive, whose source points at it. writeAndClose closes or discards the
    // archive before it returns, so the local is enough.
    CountingTarget counted;
    zip_error_t error;
    libZip().zip_error_init(&error);
    zip_source_t* target = libZip().zip_source_function_create(countWrites, &counted, &error);
    zip_t* zip = target ? libZip().zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, &error) : nullptr;
    if (!zip) {
        const QString detail = QString::fromUtf8(libZip().zip_error_strerror(&error));
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it.
        if (target) libZip().zip_source_free(target);
        libZip().zip_error_fini(&error);
        return Failure(failed({}, detail));
    }
    libZip().zip_error_fini(&error);
    const auto written = writeAndClose(zip);
    if (written.isFailure()) return Failure(written.error());
    return Success(static_cast<std::int64_t>(counted.committed));
}

Result<Unit, ZipError> ZipFileWriter::writeAndClose(zip_t* zip) const {
    // The text is copied first because discarding frees the archive that holds it. Discarding also
    // drops the sources already added, without writing anything.
    const auto abandon = [zip](const QString& entry) {
        const QString detail = QString::fromUtf8(libZip().zip_strerror(zip));
        libZip().zip_discard(zip);
        return Failure(failed(entry, detail));
    };
    for (const Member& member : members_) {
        zip_source_t* source = nullptr;
        if (member.filePath.isEmpty()) {
            // The final 0 keeps the buffer ours: libzip reads `member.bytes` in place at closing
            // and does not free it, so `members_` must not change until then.
            source = libZip().zip_source_buffer(zip, member.bytes.constData(),
                                                static_cast<zip_uint64_t>(member.bytes.size()), 0);
        } else {
            auto* file = new MemberFile(member.filePath);
            source = libZip().zip_source_function(zip, readMemberFile, file);
            if (!source) delete file;  // freeing the source frees the file from here on
        }
        const zip_int64_t index =
            source ? libZip().zip_file_add(zip, member.path.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8)
                   : -1;
        if (index < 0) {
            // zip_file_add takes the source over only when it succeeds. On failure it is still
            // ours, and freeing it also deletes a MemberFile behind it.
            if (source) libZip().zip_source_free(source);
            return abandon(member.path);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // Both settings apply to the member just added, so they need its index. The fixed time
        // replaces the current one, which would make the bytes differ from run to run.
        if (libZip().zip_set_file_compression(zip, at, ZIP_CM_DEFLATE, 1) != 0 ||
            libZip().zip_file_set_dostime(zip, at, kZipEntryDosTime, kZipEntryDosDate, 0) != 0)
            return abandon(member.path);
    }
    // The actual work happens here, errors of the members' sources included. A failed close leaves
    // the archive open, so it still has to be discarded.
    if (libZip().zip_close(zip) != 0) return abandon({});
    return Success(Unit{});
}

}  // namespace sk
