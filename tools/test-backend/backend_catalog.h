#pragma once

#include "test-backend/http_message.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk::testbackend {

class TestBackend;

// The template catalog worker: "manifest.json" and the packages it lists, as files under a base
// path ("/workers/professional-shop" by default), all through the route "catalog.files" (GET),
// whose requests the route table counts and can hold or fail. Test controls per file: its bytes
// and status, a body streamed to a given length that may stop short and stall, and a redirect.
// Main thread only.
class BackendCatalog {
public:
    static inline const QString kRouteName = QStringLiteral("catalog.files");

    explicit BackendCatalog(TestBackend& backend);

    // Serves the catalog under this path from now on (no final "/").
    void serveUnder(const QString& basePath);
    // The worker's address: the backend's address and the base path.
    QString baseUrl() const;

    // The answer to a GET of the file at `path` (relative to the base path, "manifest.json").
    void setFile(const QString& path, QByteArray bytes, int status = 200,
                 QByteArray contentType = "application/octet-stream");
    // A body of `length` bytes that stops after `stopAfter` of them, the connection held open.
    void setStreamedFile(const QString& path, std::int64_t length, std::optional<std::int64_t> stopAfter = std::nullopt);
    // A 302 to `location` (taken as given: absolute or relative).
    void setRedirect(const QString& path, const QByteArray& location);
    void removeFile(const QString& path) { files_.remove(path); }

    // The GETs of the file so far.
    int requestCount(const QString& path) const { return counts_.value(path); }

private:
    std::optional<HttpResponse> answer(const HttpRequest& request);

    TestBackend& backend_;
    QString basePath_;
    QHash<QString, HttpResponse> files_;
    QHash<QString, int> counts_;
};

}  // namespace sk::testbackend
