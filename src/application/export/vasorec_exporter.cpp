#include "application/export/vasorec_exporter.h"

#include "application/archive/vasorec_package_codec.h"
#include "application/records/saved_record_sync_payload.h"
#include "application/support/side_work_threads.h"
#include "domain/common/json_fields.h"

#include <QFile>
#include <QFuture>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

#include <optional>
#include <tuple>
#include <vector>

namespace sk {
namespace {

// One exported link as the package names it; a second link with the same six texts (only its
// order or caption differing) adds nothing a reader could tell apart.
struct LinkSignature {
    QString recordId;
    QString fieldId;
    QString sha256;
    QString mimeType;
    std::optional<QString> originalFilename;
    std::optional<QString> thumbnailSha256;

    bool operator==(const LinkSignature&) const = default;
};

size_t qHash(const LinkSignature& signature, size_t seed = 0) {
    return qHashMulti(seed, signature.recordId, signature.fieldId, signature.sha256, signature.mimeType,
                      signature.originalFilename.value_or(QString()), signature.originalFilename.has_value(),
                      signature.thumbnailSha256.value_or(QString()));
}

Json optionalText(const std::optional<QString>& text) { return text ? toJson(*text) : Json(); }

Json linkObject(const QString& recordId, const AttachmentWithBlob& attachment) {
    Json link = Json::object();
    link["recordId"] = toJson(recordId);
    link["fieldId"] = toJson(attachment.link.fieldId);
    link["sha256"] = toJson(attachment.blob.sha256);
    link["mimeType"] = toJson(attachment.blob.mimeType);
    link["originalFilename"] = optionalText(attachment.link.originalFilename);
    link["order"] = attachment.link.order;
    putOptional(link, "thumbnailSha256", attachment.blob.thumbnailSha256);
    putOptional(link, "caption", attachment.link.caption);
    return link;
}

// The link objects of every record and the bytes they name, each blob and thumbnail read once;
// when `byFile`, only the paths of their files, for a writer that streams them.
class AttachmentPayload {
public:
    AttachmentPayload(const AttachmentService& attachments, bool byFile) : attachments_(attachments), byFile_(byFile) {}

    void addRecord(const QString& recordId, QStringList& warnings) {
        const auto listed = attachments_.getAttachmentsForRecord(recordId);
        if (listed.isFailure()) {
            warnings.append(QStringLiteral("Attachments for record %1 could not be exported.").arg(recordId));
            return;
        }
        for (const AttachmentWithBlob& attachment : listed.value()) {
            const LinkSignature signature{recordId,
                                          attachment.link.fieldId,
                                          attachment.blob.sha256,
                                          attachment.blob.mimeType,
                                          attachment.link.originalFilename,
                                          attachment.blob.thumbnailSha256};
            if (seen_.contains(signature)) continue;
            seen_.insert(signature);
            links_.push_back(linkObject(recordId, attachment));
            addBlob(attachment.blob.sha256, warnings);
            if (attachment.blob.thumbnailSha256) addThumbnail(*attachment.blob.thumbnailSha256);
        }
    }

    bool hasLinks() const { return !links_.empty(); }
    Json attachmentsObject() const { return Json{{"links", links_}}; }
    const QMap<QString, QByteArray>& files() const { return files_; }
    const QMap<QString, QString>& filePaths() const { return filePaths_; }

private:
    // A blob whose read failed is tried again for the next link that names it.
    void addBlob(const QString& sha256, QStringList& warnings) {
        const QString path = QStringLiteral("blobs/") + sha256;
        if (files_.contains(path) || filePaths_.contains(path)) return;
        const bool added = byFile_ ? addPath(path, attachments_.blobFilePath(sha256))
                                   : addBytes(path, attachments_.readBlobBytes(sha256));
        if (!added) warnings.append(QStringLiteral("Attachment blob %1 was missing during export.").arg(sha256));
    }

    void addThumbnail(const QString& sha256) {
        const QString path = QStringLiteral("thumbnails/") + sha256;
        if (files_.contains(path) || filePaths_.contains(path)) return;
        if (byFile_)
            addPath(path, attachments_.thumbnailFilePath(sha256));
        else
            addBytes(path, attachments_.readThumbnailBytes(sha256));
    }

    bool addBytes(const QString& path, Result<QByteArray, AttachmentError> bytes) {
        if (bytes.isFailure()) return false;
        files_.insert(path, std::move(bytes.value()));
        return true;
    }

    bool addPath(const QString& path, Result<QString, AttachmentError> file) {
        if (file.isFailure()) return false;
        filePaths_.insert(path, std::move(file.value()));
        return true;
    }

    const AttachmentService& attachments_;
    const bool byFile_;
    QSet<LinkSignature> seen_;
    Json links_ = Json::array();
    QMap<QString, QByteArray> files_;
    QMap<QString, QString> filePaths_;
};

const QString kPackageDocumentMember = QStringLiteral("export.json");

// JSON of a value written at `depth` of a document indented by two spaces: its inner lines moved in
// by the depth's indentation, as a dump of the whole document places them.
QByteArray nestedJson(const Json& value, int depth) {
    QByteArray text = QByteArray::fromStdString(value.dump(2, ' ', false, Json::error_handler_t::replace));
    return text.replace('\n', QByteArray("\n") + QByteArray(2 * depth, ' '));
}

// The package document of the records as `records` hands them out, written into `path` one
// record at a time while `attachments` gathers their links: the same bytes as the whole
// document's two-space dump. Counts the records into `count`; false when the file cannot be
// written or the records cannot be read.
bool writePackageDocument(const QString& path, const VasoRecExporter::RecordBatches& records,
                          AttachmentPayload& attachments, const Timestamp& now,
                          const std::optional<QString>& exportedFrom, std::int64_t& count, QStringList& warnings) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    Json head = Json::object();
    head["version"] = 2;
    head["exportedAt"] = timeToJson(now);
    putOptional(head, "exportedFrom", exportedFrom);
    QByteArray text = nestedJson(head, 0);
    text.chop(2);  // the closing "\n}": the records follow
    text += ",\n  \"records\": [";
    bool written = file.write(text) == text.size();
    const bool read = written && records([&](const SavedRecordList& batch) {
        for (const SharedSavedRecord& record : batch) {
            attachments.addRecord(record->id, warnings);
            const QByteArray json = (count == 0 ? QByteArray("\n    ") : QByteArray(",\n    ")) +
                                    nestedJson(savedRecordSyncPayload(*record), 2);
            written = file.write(json) == json.size();
            if (!written) return false;
            ++count;
        }
        return true;
    });
    if (!written || !read) return false;
    QByteArray tail = "\n  ]";
    if (attachments.hasLinks()) tail += ",\n  \"attachments\": " + nestedJson(attachments.attachmentsObject(), 1);
    tail += "\n}";
    return file.write(tail) == tail.size() && file.flush();
}

// The package document of the records, whose attachments `attachments` gathers.
Json packageDocument(const QList<SavedRecord>& records, AttachmentPayload& attachments, const Clock& clock,
                     const std::optional<QString>& exportedFrom, QStringList& warnings) {
    for (const SavedRecord& record : records) attachments.addRecord(record.id, warnings);
    Json document = Json::object();
    document["version"] = 2;
    document["exportedAt"] = timeToJson(clock.now().toUtc());
    putOptional(document, "exportedFrom", exportedFrom);
    Json recordObjects = Json::array();
    for (const SavedRecord& record : records) recordObjects.push_back(savedRecordSyncPayload(record));
    document["records"] = std::move(recordObjects);
    if (attachments.hasLinks()) document["attachments"] = attachments.attachmentsObject();
    return document;
}

}  // namespace

Result<ExportedFile, ExportError> VasoRecExporter::exportRecords(const QList<SavedRecord>& given) const {
    if (given.isEmpty()) return Failure(ExportError::noRecords());
    ExportedFile exported;
    const QList<SavedRecord> records = limitExportedRecords(given, exported.warnings);

    AttachmentPayload attachments(attachments_, false);
    const Json document = packageDocument(records, attachments, clock_, exportedFrom_, exported.warnings);
    auto bytes = VasoRecPackageCodec::encodeArchive(document, attachments.files());
    if (bytes.isFailure())
        return Failure(ExportError::fileCreation(QStringLiteral("VasoRec archive encoding failed: ") +
                                                 bytes.error().message));
    exported.bytes = std::move(bytes.value());
    return Success(std::move(exported));
}

Result<VasoRecExporter::WrittenRecords, ExportError> VasoRecExporter::exportAllRecordsToFile(
    const RecordBatches& records, const QString& targetPath) const {
    WrittenRecords result;
    AttachmentPayload attachments(attachments_, true);
    const QString documentPath = targetPath + QStringLiteral(".export.json");
    const auto failed = [&](ExportError error) {
        QFile::remove(documentPath);
        return Failure(std::move(error));
    };
    const auto encodingFailed = [](const QString& why) {
        return ExportError::fileCreation(QStringLiteral("VasoRec archive encoding failed: ") + why);
    };
    if (!writePackageDocument(documentPath, records, attachments, clock_.now().toUtc(), exportedFrom_, result.count,
                              result.warnings))
        return failed(encodingFailed(QStringLiteral("Failed to write the package document")));
    if (result.count == 0) return failed(ExportError::noRecords());
    QMap<QString, QString> members = attachments.filePaths();
    members.insert(kPackageDocumentMember, documentPath);
    const auto written = VasoRecPackageCodec::encodeArchiveToFile(members, targetPath);
    if (written.isFailure()) return failed(encodingFailed(written.error().message));
    QFile::remove(documentPath);
    return Success(std::move(result));
}

std::vector<Result<std::int64_t, ExportError>> VasoRecExporter::packageSizesBytes(const QList<SavedRecord>& records) const {
    return startPackageSizes(records)();
}

RecordPackageSizer::PendingSizes VasoRecExporter::startPackageSizes(const QList<SavedRecord>& records) const {
    // The attachment store is read here, on its thread, for the paths of the files alone; the
    // packages are encoded (their blobs read from their files and deflated, most of the cost) side
    // by side on worker threads, and only counted: no package nor blob is held whole.
    struct Unencoded {
        Json document;
        QMap<QString, QString> files;
    };
    std::vector<Unencoded> packages;
    packages.reserve(std::size_t(records.size()));
    for (const SavedRecord& record : records) {
        AttachmentPayload attachments(attachments_, true);
        QStringList ignored;  // a package's warnings do not change what its size is
        Json document = packageDocument({record}, attachments, clock_, exportedFrom_, ignored);
        packages.push_back({std::move(document), attachments.filePaths()});
    }
    using Size = Result<std::int64_t, ExportError>;
    const auto sizeOf = [](const Unencoded& package) -> Size {
        const auto size = VasoRecPackageCodec::encodedArchiveSize(package.document, package.files);
        if (size.isFailure())
            return Failure(ExportError::fileCreation(QStringLiteral("VasoRec archive encoding failed: ") +
                                                     size.error().message));
        return Success<std::int64_t>{size.value()};
    };
    if (packages.size() <= 1) {
        std::vector<Size> sizes;
        for (const Unencoded& package : packages) sizes.push_back(sizeOf(package));
        return [sizes = std::move(sizes)] { return sizes; };
    }
    // A few at a time, each deflating with its own buffers, on the threads that read an import's
    // records: a restore measures the packages of the records it stored while it reads the next.
    // (A future's results are default-constructed first, which an answer is not.)
    QFuture<std::optional<Size>> encoding = QtConcurrent::mapped(
        &sideWorkThreads(), std::move(packages), [sizeOf](const Unencoded& package) { return std::optional<Size>(sizeOf(package)); });
    return [encoding]() mutable {
        std::vector<Size> sizes;
        for (const std::optional<Size>& size : encoding.results()) sizes.push_back(*size);
        return sizes;
    };
}

}  // namespace sk
