/*
 * Builds a package from payload members and a manifest, and reads one back, each either in memory
 * or through a file. Both writers pass through packageLayout, which settles duplicates, checksums
 * and member order, and then differ only in the ZIP writer they feed. Both readers follow one
 * sequence: open the ZIP, require and parse the manifest, then compare the digests listed in the
 * checksums with the members found. A failure at any step ends the call with an
 * ArchiveFormatError, and no state is kept between calls.
 */
#include "application/archive/archive_package_codec.h"

#include "application/archive/zip_file_writer.h"
#include "domain/common/digest.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace sk {
namespace {

const QString kManifestPath = QStringLiteral("manifest.json");
const QString kChecksumsPath = QStringLiteral("checksums.json");

ArchiveFormatError formatError(const QString& message) { return ArchiveFormatError{message}; }

// Every way a write can fail gives this one text; the cause is not passed on.
ArchiveFormatError encodeFailure() { return formatError(QStringLiteral("Failed to encode archive package")); }

// The digest comes from the cheapest source: one already supplied, then the bytes in memory, then
// the file on disk. A supplied digest goes into the checksums as it is, so it must be spelled
// exactly as sha256Hex would spell it, or reading the package reports a mismatch. None comes only
// from the file branch.
std::optional<QString> sha256Of(const ArchivePackageMember& member) {
    if (!member.sha256.isEmpty()) return member.sha256;
    if (member.filePath.isEmpty()) return sha256Hex(member.bytes);
    return fileSha256(member.filePath);
}

// The members as the package holds them: "manifest.json" first, then the payload and
// "checksums.json" in ascending order of their paths. A later member of a path replaces an
// earlier one where it stood.
std::optional<std::vector<ArchivePackageMember>> packageLayout(const std::vector<ArchivePackageMember>& payload,
                                                               const Json& manifest) {
    std::vector<ArchivePackageMember> members;
    for (const ArchivePackageMember& member : payload) {
        // Both documents are generated below; a payload member under either name would put a
        // second member of that path into the package.
        if (member.path == kManifestPath || member.path == kChecksumsPath) continue;
        // Replacing in place keeps the builder's order: paths b, a, b with contents 1, 2, 3 become
        // b with 3, then a with 2.
        const auto same = std::find_if(members.begin(), members.end(),
                                       [&member](const ArchivePackageMember& held) { return held.path == member.path; });
        if (same != members.end())
            *same = member;
        else
            members.push_back(member);
    }
    Json checksums = Json::object();
    // This runs before the sort, so digests are entered in the builder's order, and before the two
    // generated documents are added, so neither of them is listed.
    for (const ArchivePackageMember& member : members) {
        const std::optional<QString> digest = sha256Of(member);
        if (!digest) return std::nullopt;
        checksums[member.path.toStdString()] = digest->toStdString();
    }
    members.push_back({kChecksumsPath, ArchivePackageCodec::encodeJson(checksums), {}, {}});
    // Paths are unique by now. QString compares UTF-16 code units, so "Z" sorts before "a"
    // whatever the locale.
    std::stable_sort(members.begin(), members.end(),
                     [](const ArchivePackageMember& a, const ArchivePackageMember& b) { return a.path < b.path; });
    // Inserted only after the sort, which would otherwise place "assets/..." and "checksums.json"
    // ahead of the manifest.
    members.insert(members.begin(), {kManifestPath, ArchivePackageCodec::encodeJson(manifest), {}, {}});
    return members;
}

// The checksum's value as text; none for null.
std::optional<QString> checksumText(const Json& value) {
    // None equals no digest, so a null entry ends as a checksum mismatch.
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    // Reading a non-string value as a string would throw; its JSON text is compared instead, so a
    // listed 5 becomes "5" and is reported as a mismatch.
    return QString::fromStdString(value.dump());
}

// Every member "checksums.json" lists, in its order, must be there with that SHA-256; `digestOf`
// answers a member's digest, none when it is not there.
template <class DigestOf>
Result<Unit, ArchiveFormatError> verifyChecksums(const Json& checksums, DigestOf digestOf) {
    // Stops at the first entry that fails. The answer of digestOf has three cases: a failure when
    // the member could not be read, a success holding none when it is absent, and a success
    // holding the digest to compare.
    for (const auto& [path, expected] : checksums.items()) {
        const QString entry = QString::fromStdString(path);
        auto digest = digestOf(entry);
        if (digest.isFailure()) return Failure(digest.error());
        if (!digest.value()) return Failure(formatError(QStringLiteral("Archive is missing ") + entry));
        // The comparison is exact, letter case included.
        if (checksumText(expected) != *digest.value())
            return Failure(formatError(QStringLiteral("Checksum mismatch for ") + entry));
    }
    return Success(Unit{});
}

ArchiveFormatError zipFailure(const ZipError& error) { return formatError(toText(error)); }

}  // namespace

QByteArray ArchivePackageCodec::encodeJson(const Json& value) {
    // The false leaves non-ASCII characters unescaped; the replace handler writes U+FFFD for
    // invalid UTF-8, where the default handler would throw.
    return QByteArray::fromStdString(value.dump(2, ' ', false, Json::error_handler_t::replace));
}

Result<Json, ArchiveFormatError> ArchivePackageCodec::decodeJsonObject(const QByteArray& bytes) {
    // The decoded text is thrown away, since only the error flag matters; converting to QString is
    // what makes the decoder run. Stateless makes a sequence cut off at the end of the bytes an
    // error, instead of being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8.decode(bytes));
    if (utf8.hasError()) return Failure(formatError(QStringLiteral("Invalid UTF-8 in a package document")));
    try {
        // Empty bytes are no JSON document either: the parser throws and the handler below returns
        // its text.
        Json document = Json::parse(bytes.constBegin(), bytes.constEnd());
        if (!document.is_object()) return Failure(formatError(QStringLiteral("Archive JSON root must be an object")));
        return Success(std::move(document));
    } catch (const Json::exception& error) {
        return Failure(formatError(QString::fromUtf8(error.what())));
    }
}

Result<QByteArray, ArchiveFormatError> ArchivePackageCodec::encode(const ArchivePackageEntries& entries,
                                                                   const Json& manifest) {
    std::vector<ArchivePackageMember> payload;
    payload.reserve(entries.size());
    // With neither file path nor digest set, packageLayout hashes the bytes and cannot fail on
    // reading a file.
    for (const auto& [path, bytes] : entries) payload.push_back({path, bytes, {}, {}});
    const auto members = packageLayout(payload, manifest);
    if (!members) return Failure(encodeFailure());
    ZipWriter writer;
    for (const ArchivePackageMember& member : *members) writer.add(member.path, member.bytes);
    auto bytes = writer.finish();
    // An empty result counts as a failure too, since even a package without payload holds the
    // manifest and the checksums.
    if (bytes.isFailure() || bytes.value().isEmpty()) return Failure(encodeFailure());
    return Success(std::move(bytes.value()));
}

Result<Unit, ArchiveFormatError> ArchivePackageCodec::encodeToFile(const std::vector<ArchivePackageMember>& members,
                                                                   const Json& manifest, const QString& targetPath) {
    const auto layout = packageLayout(members, manifest);
    if (!layout) return Failure(encodeFailure());
    ZipFileWriter writer;
    for (const ArchivePackageMember& member : *layout) {
        // A member with both a file path and bytes is written from the file. That file was hashed
        // earlier, by packageLayout or by whoever supplied the digest, so it must stay unchanged
        // until finish returns, or the listed digest no longer fits the content.
        if (member.filePath.isEmpty())
            writer.addMemberBytes(member.path, member.bytes);
        else
            writer.addMemberFile(member.path, member.filePath);
    }
    if (writer.finish(targetPath).isFailure()) return Failure(encodeFailure());
    return Success(Unit{});
}

Result<ArchiveDecodedPackage, ArchiveFormatError> ArchivePackageCodec::decode(const QByteArray& bytes, ZipLimits limits) {
    auto archive = ZipArchive::open(bytes, limits);
    if (archive.isFailure()) return Failure(zipFailure(archive.error()));
    auto entries = archive.value().readAll();
    if (entries.isFailure()) return Failure(zipFailure(entries.error()));
    ArchiveDecodedPackage package;
    for (ZipEntry& entry : entries.value()) {
        // Repeated paths follow the rule of packageLayout: the last content wins, at the position
        // of the first.
        const auto same = std::find_if(package.files.begin(), package.files.end(),
                                       [&entry](const auto& held) { return held.first == entry.path; });
        if (same != package.files.end())
            same->second = std::move(entry.bytes);
        else
            package.files.emplace_back(entry.path, std::move(entry.bytes));
    }
    // The pointer leads into package.files, which must not change while it is in use.
    const QByteArray* manifest = package.file(kManifestPath);
    if (!manifest) return Failure(formatError(QStringLiteral("Archive is missing manifest.json")));
    // Parsed before the checksums are looked at, so a broken manifest is reported first, and kept
    // aside until they have passed.
    auto manifestObject = decodeJsonObject(*manifest);
    if (manifestObject.isFailure()) return Failure(manifestObject.error());
    // A package without this member is accepted with nothing verified.
    if (const QByteArray* checksums = package.file(kChecksumsPath)) {
        auto listed = decodeJsonObject(*checksums);
        if (listed.isFailure()) return Failure(listed.error());
        auto verified = verifyChecksums(listed.value(), [&package](const QString& path) {
            using Digest = Result<std::optional<QString>, ArchiveFormatError>;
            // The bytes are already in memory, so this lookup knows only present or absent and
            // never fails.
            const QByteArray* member = package.file(path);
            if (!member) return Digest(Success(std::optional<QString>()));
            return Digest(Success(std::optional<QString>(
                sha256Hex(*member))));
        });
        if (verified.isFailure()) return Failure(verified.error());
    }
    package.manifest = std::move(manifestObject.value());
    return Success(std::move(package));
}

// Follows the steps of decode, but inflates members one by one from the file and returns a reader
// in place of their contents.
Result<ArchivePackageFile, ArchiveFormatError> ArchivePackageCodec::openFile(const QString& filePath, ZipLimits limits) {
    auto opened = ZipFileReader::open(filePath, limits);
    if (opened.isFailure()) return Failure(zipFailure(opened.error()));
    ZipFileReader& members = opened.value();
    // Asked first so that an absent manifest gets its own message rather than the reader's error.
    if (!members.contains(kManifestPath)) return Failure(formatError(QStringLiteral("Archive is missing manifest.json")));
    auto manifestBytes = members.read(kManifestPath);
    if (manifestBytes.isFailure()) return Failure(zipFailure(manifestBytes.error()));
    auto manifest = decodeJsonObject(manifestBytes.value());
    if (manifest.isFailure()) return Failure(manifest.error());
    if (members.contains(kChecksumsPath)) {
        auto checksumBytes = members.read(kChecksumsPath);
        if (checksumBytes.isFailure()) return Failure(zipFailure(checksumBytes.error()));
        auto listed = decodeJsonObject(checksumBytes.value());
        if (listed.isFailure()) return Failure(listed.error());
        auto verified = verifyChecksums(listed.value(), [&members](const QString& path) {
            using Digest = Result<std::optional<QString>, ArchiveFormatError>;
            // Absence must be told apart from a read error: none becomes "Archive is missing ",
            // while a failure below carries the reader's text.
            if (!members.contains(path)) return Digest(Success(std::optional<QString>()));
            Sha256Stream hash;
            // Hashing piece by piece means a large member need not be held whole.
            const auto read = members.readPieces(path, [&hash](const char* data, std::int64_t size) {
                hash.addData(QByteArrayView(data, static_cast<qsizetype>(size)));
                return true;
            });
            if (read.isFailure()) return Digest(Failure(zipFailure(read.error())));
            return Digest(Success(std::optional<QString>(hash.hexResult())));
        });
        if (verified.isFailure()) return Failure(verified.error());
    }
    // Opened afresh, so that what the checks inflated does not count against what the caller reads.
    auto reopened = ZipFileReader::open(filePath, limits);
    if (reopened.isFailure()) return Failure(zipFailure(reopened.error()));
    return Success(ArchivePackageFile{std::move(manifest.value()), std::move(reopened.value())});
}

}  // namespace sk
