/*
 * Keeps one prepared response per file path and answers each GET under the base path with a copy
 * of it, or with a 404 when the path has none.
 */
#include "test-backend/backend_catalog.h"

#include "test-backend/test_backend.h"

#include <memory>

namespace sk::testbackend {

BackendCatalog::BackendCatalog(TestBackend& backend) : backend_(backend) {
    serveUnder(QStringLiteral("/workers/professional-shop"));
}

// basePath_ and the route must change together, because answer() cuts the request path by the
// length of basePath_.
void BackendCatalog::serveUnder(const QString& basePath) {
    basePath_ = basePath;
    backend_.routes().add(kRouteName, "GET", basePath_ + u'/',
                          [this](const HttpRequest& request) { return answer(request); });
}

QString BackendCatalog::baseUrl() const { return backend_.url() + basePath_; }

void BackendCatalog::setFile(const QString& path, QByteArray bytes, int status, QByteArray contentType) {
    files_.insert(path, HttpResponse::text(status, bytes, contentType));
}

void BackendCatalog::setStreamedFile(const QString& path, std::int64_t length, std::optional<std::int64_t> stopAfter) {
    auto stream = std::make_shared<StreamedBody>();
    stream->length = length;
    stream->stopAfter = stopAfter;
    // The bytes are made on request from the count alone, so a very long body needs no buffer of
    // that size.
    stream->bytesAt = [](std::int64_t, std::int64_t count) { return QByteArray(qsizetype(count), 'k'); };
    HttpResponse response = HttpResponse::text(200, {}, "application/octet-stream");
    response.stream = std::move(stream);
    files_.insert(path, std::move(response));
}

void BackendCatalog::setRedirect(const QString& path, const QByteArray& location) {
    files_.insert(path, HttpResponse::redirect(location));
}

std::optional<HttpResponse> BackendCatalog::answer(const HttpRequest& request) {
    // The extra 1 skips the slash: "/workers/professional-shop/manifest.json" gives
    // "manifest.json".
    const QString path = request.path.mid(basePath_.size() + 1);
    // Counted before the lookup, so requests that end in a 404 count too.
    counts_[path] += 1;
    const auto found = files_.constFind(path);
    if (found == files_.cend()) return HttpResponse::json(404, R"({"error":"Not found"})");
    return *found;
}

}  // namespace sk::testbackend
