#pragma once

#include "test-backend/backend_auth.h"
#include "test-backend/backend_catalog.h"
#include "test-backend/backend_online_sync.h"
#include "test-backend/backend_profiles.h"
#include "test-backend/backend_realtime.h"
#include "test-backend/backend_support.h"
#include "test-backend/backend_updates.h"
#include "test-backend/http_server.h"
#include "test-backend/route_table.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace sk::testbackend {

// A call of an edge function, as its handler sees it: the request and the signed-in caller.
struct FunctionCall {
    HttpRequest request;
    QString userId;
};
using FunctionHandler = std::function<std::optional<HttpResponse>(const FunctionCall&)>;
// A remote procedure: its JSON arguments and the caller's user id (empty without a valid
// sign-in) give its answer.
using RpcHandler = std::function<HttpResponse(const Json& arguments, const QString& userId)>;
// Who may call an edge function: signed-in callers only, or anyone with the publishable key
// (the user id is then empty without a sign-in).
enum class FunctionAccess { signedIn, anyCaller };

// The program's local stand-in for the hosted backend: one HTTP server on 127.0.0.1 with the
// routes of the backend's authentication ("/auth/v1/", BackendAuth), tables ("/rest/v1/<table>",
// selects with "eq." filters and column lists), remote procedures ("/rest/v1/rpc/<name>"), edge
// functions ("/functions/v1/<name>", signed-in callers only), signed storage uploads
// ("/storage/v1/object/upload/sign/<bucket>/<path>?token=..."), plain files to download
// ("/files/<path>"), the update manifest with its packages (BackendUpdates) and online sync's
// routes (BackendOnlineSync) and the template catalog worker (BackendCatalog). Every route has a name in `routes()`, where later parts of the
// backend and tests add theirs. State in memory; each request is capped in size (64 MiB) and in time (30 s
// by default). Main thread only; tests make one per test and start it on a free port.
class TestBackend {
public:
    explicit TestBackend(std::chrono::milliseconds requestTimeLimit = std::chrono::seconds(30));
    ~TestBackend();

    // Listens on 127.0.0.1 (port 0: a free one). False when it cannot.
    bool start(quint16 port = 0);
    // "http://127.0.0.1:<port>"
    QString url() const;
    // The publishable key every request but the browser's pages must carry as "apikey".
    QString publishableKey() const { return key_; }

    RouteTable& routes() { return routes_; }
    BackendAuth& auth() { return *auth_; }
    // The "profiles" table with its public user ids and procedures, and the e-mail status.
    BackendProfiles& profiles() { return *profiles_; }
    // The problem report functions and their table.
    BackendSupport& support() { return *support_; }
    // The update manifest and the update packages.
    BackendUpdates& updates() { return *updates_; }
    // Online sync's log, devices and telemetry, as edge functions and as the worker's routes.
    BackendOnlineSync& onlineSync() { return *onlineSync_; }
    // The template catalog worker's manifest and packages.
    BackendCatalog& catalog() { return *catalog_; }
    // The realtime service's private channels (WebSocket upgrades at "/realtime/v1/websocket").
    BackendRealtime& realtime() { return *realtime_; }

    // Tables: the rows a select reads.
    void setRows(const QString& table, Json rows) { tables_.insert(table, std::move(rows)); }
    Json rows(const QString& table) const { return tables_.value(table, Json::array()); }
    // Adds (or replaces) a remote procedure or an edge function.
    void addRpc(const QString& name, RpcHandler handler) { rpcs_.insert(name, std::move(handler)); }
    void addFunction(const QString& name, FunctionHandler handler, FunctionAccess access = FunctionAccess::signedIn);

    // Storage: the address of a signed upload of one object, and what was uploaded there.
    QString signUpload(const QString& bucket, const QString& path);
    std::optional<QByteArray> storedObject(const QString& bucket, const QString& path) const;
    // A file to download at url() + "/files/" + path.
    QString addFile(const QString& path, QByteArray bytes, QByteArray contentType = "application/octet-stream");

private:
    std::optional<HttpResponse> select(const HttpRequest& request) const;
    std::optional<HttpResponse> rpc(const HttpRequest& request);
    std::optional<HttpResponse> upload(const HttpRequest& request);
    std::optional<HttpResponse> download(const HttpRequest& request) const;

    QString key_;
    RouteTable routes_;
    std::unique_ptr<BackendAuth> auth_;
    HttpServer server_;
    std::unique_ptr<BackendProfiles> profiles_;
    std::unique_ptr<BackendSupport> support_;
    std::unique_ptr<BackendUpdates> updates_;
    std::unique_ptr<BackendOnlineSync> onlineSync_;
    std::unique_ptr<BackendCatalog> catalog_;
    std::unique_ptr<BackendRealtime> realtime_;
    QHash<QString, Json> tables_;
    QHash<QString, RpcHandler> rpcs_;
    QHash<QString, QByteArray> uploadTokens_;  // "bucket/path" to its token
    QHash<QString, QByteArray> objects_;
    QHash<QString, QPair<QByteArray, QByteArray>> files_;  // path to bytes and content type
};

}  // namespace sk::testbackend
