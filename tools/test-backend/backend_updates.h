#pragma once

#include "test-backend/http_message.h"

#include <QHash>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace sk::testbackend {

class TestBackend;

// A package the backend serves for download: `size` bytes of a fixed pattern (packageBytes),
// optionally with the byte at `damagedAt` changed, or cut short after `stopAfter` bytes with the
// connection held open (a download that stalls).
struct UpdatePackage {
    std::int64_t size = 0;
    std::optional<std::int64_t> damagedAt;
    std::optional<std::int64_t> stopAfter;
};

// The backend's updates: the edge function "app-update-manifest" (GET, with the publishable key;
// it answers the manifest a test set, by default 404 with {"error": "No release is published."}),
// and packages at "/updates/<name>", streamed as the socket drains. Main thread only.
class BackendUpdates {
public:
    explicit BackendUpdates(TestBackend& backend);

    // What the manifest answers from now on.
    void setManifest(nlohmann::ordered_json manifest, int status = 200);
    // Serves the package; gives its address.
    QString addPackage(const QString& name, UpdatePackage package);

    // The pattern's bytes at `offset`, and the SHA-256 (lower-case hex) of its first `size` bytes.
    static QByteArray packageBytes(std::int64_t offset, std::int64_t count);
    static QString packageSha256(std::int64_t size);

private:
    std::optional<HttpResponse> manifest(const HttpRequest& request) const;
    std::optional<HttpResponse> package(const HttpRequest& request) const;

    TestBackend& backend_;
    int manifestStatus_ = 404;
    nlohmann::ordered_json manifest_;
    QHash<QString, UpdatePackage> packages_;
};

}  // namespace sk::testbackend
