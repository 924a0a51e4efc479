/*
 * Answers two GET routes of the test backend: the release manifest a test has set, and packages
 * whose bytes are computed on request instead of stored. The constructor registers both, and the
 * route table runs them later. A package is kept only as its size and its wanted faults; the
 * content comes from one seeded pattern, repeated as often as needed. The checksum reads the same
 * pattern, so a package served without faults matches the hash for its size.
 */
#include "test-backend/backend_updates.h"

#include "test-backend/test_backend.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>
#include <memory>

namespace sk::testbackend {
namespace {

const QString kPackagesPath = QStringLiteral("/updates/");

// The pattern repeats after an odd number of bytes, so no two blocks of a package are alike.
constexpr std::int64_t kPatternPeriod = (1 << 20) - 3;

// The fixed seed gives the same bytes in each run, so checksums can be repeated. They are made
// once, at the first call.
const QByteArray& patternBytes() {
    static const QByteArray bytes = [] {
        QByteArray made(kPatternPeriod, Qt::Uninitialized);
        QRandomGenerator seeded(20240611);
        for (char& byte : made) byte = char(seeded.bounded(256));
        return made;
    }();
    return bytes;
}

}  // namespace

// Both handlers capture this object, so it must stay in place for as long as the routes can run.
BackendUpdates::BackendUpdates(TestBackend& backend)
    : backend_(backend), manifest_({{"error", "No release is published."}}) {
    backend_.routes().add(QStringLiteral("functions.app-update-manifest"), "GET",
                          QStringLiteral("/functions/v1/app-update-manifest"),
                          [this](const HttpRequest& request) { return manifest(request); });
    backend_.routes().add(QStringLiteral("updates.package"), "GET", kPackagesPath,
                          [this](const HttpRequest& request) { return package(request); });
}

void BackendUpdates::setManifest(nlohmann::ordered_json manifest, int status) {
    manifest_ = std::move(manifest);
    manifestStatus_ = status;
}

QString BackendUpdates::addPackage(const QString& name, UpdatePackage package) {
    packages_.insert(name, package);
    return backend_.url() + kPackagesPath + name;
}

QByteArray BackendUpdates::packageBytes(std::int64_t offset, std::int64_t count) {
    const QByteArray& pattern = patternBytes();
    QByteArray out;
    out.reserve(count);
    // Copies up to the end of the pattern, then goes on from its start: offset 1048570 with count
    // 10 takes 3 bytes at 1048570 and then 7 at 0.
    while (count > 0) {
        const std::int64_t at = offset % kPatternPeriod;
        const std::int64_t piece = std::min(count, kPatternPeriod - at);
        out.append(pattern.constData() + at, piece);
        offset += piece;
        count -= piece;
    }
    return out;
}

QString BackendUpdates::packageSha256(std::int64_t size) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashes one period at a time, so a large package is never whole in memory.
    for (std::int64_t at = 0; at < size; at += kPatternPeriod)
        hash.addData(packageBytes(at, std::min(kPatternPeriod, size - at)));
    return QString::fromLatin1(hash.result().toHex());
}

std::optional<HttpResponse> BackendUpdates::manifest(const HttpRequest& request) const {
    if (!backend_.auth().hasKey(request)) return HttpResponse::json(401, R"({"message":"Invalid API key"})");
    return HttpResponse::json(manifestStatus_, QByteArray::fromStdString(manifest_.dump()));
}

std::optional<HttpResponse> BackendUpdates::package(const HttpRequest& request) const {
    const auto found = packages_.constFind(request.path.mid(kPackagesPath.size()));
    if (found == packages_.cend()) return HttpResponse::error(404, "not_found", QStringLiteral("Object not found"));
    // A copy, because the stream outlives this call and a later addPackage may replace or move the
    // entry.
    const UpdatePackage served = *found;
    auto stream = std::make_shared<StreamedBody>();
    stream->length = served.size;
    stream->stopAfter = served.stopAfter;
    stream->bytesAt = [served](std::int64_t offset, std::int64_t count) {
        QByteArray bytes = packageBytes(offset, count);
        // Inverting the byte makes sure that it differs. With damagedAt 300000, the block at
        // offset 262144 has its byte 37856 changed.
        if (served.damagedAt && *served.damagedAt >= offset && *served.damagedAt < offset + count)
            bytes[qsizetype(*served.damagedAt - offset)] = char(~bytes[qsizetype(*served.damagedAt - offset)]);
        return bytes;
    };
    HttpResponse response = HttpResponse::text(200, {}, "application/octet-stream");
    response.stream = std::move(stream);
    return response;
}

}  // namespace sk::testbackend
