/*
 * Converts between a package's bytes and its JSON document plus member files. Reading accepts
 * either bare JSON or a zip holding export.json, and both routes end in the same UTF-8 and
 * root-object checks. Writing puts export.json first and then the other members in key order, from
 * memory or from files on disk. The size count repeats the in-memory write's order and document
 * bytes, so a change to one has to be made in the other.
 */
#include "application/archive/vasorec_package_codec.h"

#include "application/archive/zip_file_writer.h"

#include <QStringDecoder>

namespace sk {
namespace {

const QString kExportDocument = QStringLiteral("export.json");

Result<Json, VasoRecFormatError> decodeJson(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the input count as an error instead of
    // being held back for a next chunk. The decoder works lazily, so the conversion to QString is
    // what runs it; without it hasError() would have nothing to report.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8.decode(bytes));
    if (utf8.hasError()) return Failure(VasoRecFormatError{QStringLiteral("Invalid UTF-8 in the package document")});
    try {
        Json document = Json::parse(bytes.constBegin(), bytes.constEnd());
        // Valid JSON such as [] or 42 parses but is refused here, so callers can rely on having an
        // object.
        if (!document.is_object()) return Failure(VasoRecFormatError{QStringLiteral("Root must be a JSON object")});
        return Success(std::move(document));
    } catch (const Json::exception& error) {
        return Failure(VasoRecFormatError{QString::fromUtf8(error.what())});
    }
}

// The package's document as both the writer and the size count put it in the package, so that a
// counted size is the written one.
QByteArray exportDocumentBytes(const Json& exportData) {
    // With the replace handler, invalid UTF-8 inside a string is written as U+FFFD; the default
    // handler would throw.
    return QByteArray::fromStdString(exportData.dump(2, ' ', false, Json::error_handler_t::replace));
}

}  // namespace

// Input shorter than four bytes gives false and is then read as JSON by decode().
bool VasoRecPackageCodec::isZip(const QByteArray& bytes) { return bytes.startsWith(QByteArrayLiteral("PK\x03\x04")); }

Result<VasoRecDecodedPackage, VasoRecFormatError> VasoRecPackageCodec::decode(const QByteArray& bytes) {
    VasoRecDecodedPackage package;
    if (!isZip(bytes)) {
        auto document = decodeJson(bytes);
        if (document.isFailure()) return Failure(document.error());
        package.exportData = std::move(document.value());
        return Success(std::move(package));
    }
    auto archive = ZipArchive::open(bytes, kVasoRecZipLimits);
    if (archive.isFailure()) return Failure(VasoRecFormatError{toText(archive.error())});
    auto entries = archive.value().readAll();
    if (entries.isFailure()) return Failure(VasoRecFormatError{toText(entries.error())});
    // A later member of the same path replaces an earlier one.
    for (ZipEntry& entry : entries.value()) package.files.insert(entry.path, std::move(entry.bytes));
    // export.json also stays in files after it is parsed, so a decoded package holds it twice.
    const auto document = package.files.constFind(kExportDocument);
    if (document == package.files.constEnd())
        return Failure(VasoRecFormatError{QStringLiteral("Archive is missing export.json")});
    auto exportData = decodeJson(*document);
    if (exportData.isFailure()) return Failure(exportData.error());
    package.exportData = std::move(exportData.value());
    return Success(std::move(package));
}

Result<QByteArray, VasoRecFormatError> VasoRecPackageCodec::encodeArchive(const Json& exportData,
                                                                          const QMap<QString, QByteArray>& files) {
    ZipWriter writer;
    writer.add(kExportDocument, exportDocumentBytes(exportData));
    // QMap keeps its keys in ascending order of their UTF-16 code units.
    for (auto file = files.constBegin(); file != files.constEnd(); ++file) {
        // The document built from exportData wins over an export.json in files, which is skipped.
        // Keys a.bin and export.json thus give two members: export.json, then a.bin.
        if (file.key() != kExportDocument) writer.add(file.key(), file.value());
    }
    auto bytes = writer.finish();
    // The failure test has to come first, as value() is meaningful only on success.
    if (bytes.isFailure() || bytes.value().isEmpty())
        return Failure(VasoRecFormatError{QStringLiteral("Failed to encode VasoRec archive")});
    return Success(std::move(bytes.value()));
}

Result<std::int64_t, VasoRecFormatError> VasoRecPackageCodec::encodedArchiveSize(
    const Json& exportData, const QMap<QString, QString>& memberFiles) {
    ZipFileWriter writer;
    writer.addMemberBytes(kExportDocument, exportDocumentBytes(exportData));
    for (auto file = memberFiles.constBegin(); file != memberFiles.constEnd(); ++file) {
        // Here the map's values are paths of source files, not contents.
        if (file.key() != kExportDocument) writer.addMemberFile(file.key(), file.value());
    }
    auto size = writer.measure();
    if (size.isFailure() || size.value() == 0)
        return Failure(VasoRecFormatError{QStringLiteral("Failed to encode VasoRec archive")});
    return Success(size.value());
}

Result<Unit, VasoRecFormatError> VasoRecPackageCodec::encodeArchiveToFile(const QMap<QString, QString>& memberFiles,
                                                                        const QString& targetPath) {
    // The document comes from a file too, so its bytes are not re-serialised, and a map without it
    // fails before the writer is created.
    const auto document = memberFiles.constFind(kExportDocument);
    if (document == memberFiles.constEnd())
        return Failure(VasoRecFormatError{QStringLiteral("Failed to encode VasoRec archive")});
    ZipFileWriter writer;
    writer.addMemberFile(kExportDocument, *document);
    for (auto file = memberFiles.constBegin(); file != memberFiles.constEnd(); ++file) {
        if (file.key() != kExportDocument) writer.addMemberFile(file.key(), file.value());
    }
    if (writer.finish(targetPath).isFailure())
        return Failure(VasoRecFormatError{QStringLiteral("Failed to encode VasoRec archive")});
    return Success(Unit{});
}

}  // namespace sk
