#pragma once

#include "test-backend/backend_auth.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk::testbackend {

class TestBackend;
struct FunctionCall;

// One mutation in a user's log, as the server numbered it.
struct LoggedMutation {
    std::int64_t revision = 0;
    QString deviceId;
    Json mutation;  // the pushed entry: "clientMutationId", "entityKind", "entityId", "mutationKind",
                    // "payload", ...
    // The entry's text as a pull answers it, up to where "revision" and "createdAt" are added, and
    // the text of its "clientUpdatedAt" (empty without one): written once, when logged. Empty for
    // an entry that has either member already, which a pull rewrites.
    std::string pulledHead;
    std::string clientTimeText;
};

// The backend's online sync: per user, a log of pushed mutations numbered by increasing revisions,
// the devices that synced and the telemetry records they sent. Every route comes twice, as the
// edge function ("functions.online-sync-delta-status", "-push", "-pull", "functions.online-sync-telemetry")
// and as the worker's route under "/workers/online-sync" ("worker.online-sync.status", ".push",
// ".pull", ".telemetry"), so the route table's switches fail, hold or 404 either road alone. Both
// serve the user of the request's bearer token only (401 without a valid one). Main thread only.
//   push: {"mutations": [...]} appends each entry with a "clientMutationId" not yet logged and
//         answers {"accepted": [{"clientMutationId", "revision"}]} (an entry logged before is
//         acknowledged again with its revision);
//   pull: {"sinceRevision", "limit", "deviceId"} answers the mutations after the revision that other
//         devices pushed, at most `limit`, with "latestRevision" (up to where the page is complete)
//         and "hasMore";
//   status: {"status": {"latestRevision", "storageBudgetBytes", "storageUsedBytes", "lastPushAt",
//         "lastPullAt", "devices", "latestSnapshot": null}}.
class BackendOnlineSync {
public:
    static inline const QString kWorkerPath = QStringLiteral("/workers/online-sync");

    explicit BackendOnlineSync(TestBackend& backend);

    // The user's log, oldest first.
    QList<LoggedMutation> log(const QString& userId) const { return users_.value(userId).log; }
    // Appends a mutation as if `deviceId` had pushed it; answers its revision.
    std::int64_t append(const QString& userId, const QString& deviceId, Json mutation);
    // The telemetry bodies the user's devices sent, oldest first.
    QList<Json> telemetry(const QString& userId) const { return users_.value(userId).telemetry; }
    void setStorageBudget(std::int64_t bytes) { storageBudget_ = bytes; }

private:
    struct UserState {
        QList<LoggedMutation> log;
        QHash<QString, std::int64_t> revisionOf;  // by client mutation id
        QList<Json> telemetry;
        QList<QString> deviceOrder;
        QHash<QString, Json> devices;
        QString lastPushAt;
        QString lastPullAt;
    };

    void addRoute(const QString& name, const QByteArray& method, const QString& route,
                  std::optional<HttpResponse> (BackendOnlineSync::*serve)(const QString& userId,
                                                                          const Json& body));
    std::optional<HttpResponse> push(const QString& userId, const Json& body);
    std::optional<HttpResponse> pull(const QString& userId, const Json& body);
    std::optional<HttpResponse> status(const QString& userId, const Json& body);
    std::optional<HttpResponse> recordTelemetry(const QString& userId, const Json& body);
    void noteDevice(UserState& user, const Json& body, const char* revisionKey, std::int64_t revision);

    TestBackend& backend_;
    QHash<QString, UserState> users_;
    std::int64_t storageBudget_ = 1024 * 1024 * 1024;
};

}  // namespace sk::testbackend
