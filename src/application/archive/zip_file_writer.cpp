#include "application/archive/zip_file_writer.h"

#include "application/archive/zip_entry_time.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace sk {
namespace {

ZipError failed(const QString& entry, const QString& detail) { return {ZipError::Kind::failed, entry, detail}; }

// A member's file, read in the pieces libzip asks for. libzip's own file source would lend the
// member the file's permissions, and so bytes other than a member from memory gets; this one
// tells libzip no more of the file than a memory buffer would: its size.
struct MemberFile {
    QFile file;
    qint64 size = 0;
    zip_error_t error;

    explicit MemberFile(const QString& path) : file(path), size(QFileInfo(path).size()) { zip_error_init(&error); }
    ~MemberFile() { zip_error_fini(&error); }
};

zip_int64_t readMemberFile(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* member = static_cast<MemberFile*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            if (member->file.open(QIODevice::ReadOnly)) return 0;
            zip_error_set(&member->error, ZIP_ER_OPEN, 0);
            return -1;
        case ZIP_SOURCE_READ: {
            const qint64 got = member->file.read(static_cast<char*>(data), static_cast<qint64>(length));
            if (got >= 0) return got;
            zip_error_set(&member->error, ZIP_ER_READ, 0);
            return -1;
        }
        case ZIP_SOURCE_CLOSE:
            member->file.close();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = static_cast<zip_uint64_t>(member->size);
            stat->comp_size = stat->size;
            stat->comp_method = ZIP_CM_STORE;
            stat->encryption_method = ZIP_EM_NONE;
            stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&member->error, data, length);
        case ZIP_SOURCE_FREE:
            delete member;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_READABLE;
        default:
            zip_error_set(&member->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

}  // namespace

void ZipFileWriter::addMemberBytes(const QString& path, QByteArray bytes) {
    members_.push_back({path, std::move(bytes), {}});
}

void ZipFileWriter::addMemberFile(const QString& path, QString filePath) {
    members_.push_back({path, {}, std::move(filePath)});
}

Result<Unit, ZipError> ZipFileWriter::finish(const QString& targetPath) const {
    // A file member that is not there is named before anything is written.
    for (const Member& member : members_) {
        if (!member.filePath.isEmpty() && !QFileInfo(member.filePath).isFile())
            return Failure(failed(member.path, QStringLiteral("no file at ") + member.filePath));
    }
    const QByteArray nativeTarget = QFile::encodeName(targetPath);
    int code = 0;
    zip_t* zip = zip_open(nativeTarget.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString detail = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return Failure(failed({}, detail));
    }
    const auto abandon = [zip](const QString& entry) {
        const QString detail = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        return Failure(failed(entry, detail));
    };
    for (const Member& member : members_) {
        zip_source_t* source = nullptr;
        if (member.filePath.isEmpty()) {
            source = zip_source_buffer(zip, member.bytes.constData(), static_cast<zip_uint64_t>(member.bytes.size()), 0);
        } else {
            auto* file = new MemberFile(member.filePath);
            source = zip_source_function(zip, readMemberFile, file);
            if (!source) delete file;  // freeing the source frees the file from here on
        }
        const zip_int64_t index =
            source ? zip_file_add(zip, member.path.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            return abandon(member.path);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(zip, at, ZIP_CM_DEFLATE, 1) != 0 ||
            zip_file_set_dostime(zip, at, kZipEntryDosTime, kZipEntryDosDate, 0) != 0)
            return abandon(member.path);
    }
    if (zip_close(zip) != 0) return abandon({});
    return Success(Unit{});
}

}  // namespace sk
