/*
 * Keeps a log of mutations per user and serves it in two ways, as edge functions and as worker
 * routes, with the same handlers behind both. Each way first settles the user and the JSON body,
 * so the handlers start from a user id and an object. push() numbers new mutations through
 * append() and broadcasts a hint; another device can then pull what lies past the revision it
 * knows. append() numbers upwards, and the binary search in pull() depends on that order.
 */
#include "test-backend/backend_online_sync.h"

#include "test-backend/test_backend.h"

#include <QDateTime>

#include <algorithm>

namespace sk::testbackend {
namespace {

std::string syncNowIso() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString(); }

QString bodyText(const Json& body, const char* key) {
    const auto found = body.find(key);
    return found != body.end() && found->is_string() ? QString::fromStdString(found->get<std::string>())
                                                     : QString();
}

// A fraction or a number in quotes counts as missing and gives the fallback.
std::int64_t bodyInteger(const Json& body, const char* key, std::int64_t fallback) {
    const auto found = body.find(key);
    return found != body.end() && found->is_number_integer() ? found->get<std::int64_t>() : fallback;
}

HttpResponse syncError(int status, const char* message) {
    return HttpResponse::json(status, jsonText({{"error", message}}));
}

}  // namespace

BackendOnlineSync::BackendOnlineSync(TestBackend& backend) : backend_(backend) {
    addRoute(QStringLiteral("status"), "GET", QStringLiteral("/v1/status"), &BackendOnlineSync::status);
    addRoute(QStringLiteral("push"), "POST", QStringLiteral("/v1/sync/push"), &BackendOnlineSync::push);
    addRoute(QStringLiteral("pull"), "POST", QStringLiteral("/v1/sync/pull"), &BackendOnlineSync::pull);
    addRoute(QStringLiteral("telemetry"), "POST", QStringLiteral("/v1/sync/telemetry"),
             &BackendOnlineSync::recordTelemetry);
}

// Registers one handler twice. The edge function takes the user from the call, while the worker
// route finds it from the bearer token.
void BackendOnlineSync::addRoute(const QString& name, const QByteArray& method, const QString& route,
                                 std::optional<HttpResponse> (BackendOnlineSync::*serve)(const QString&,
                                                                                         const Json&)) {
    // An empty body stands for {}, which lets a status request without a body through. Handlers
    // with required fields still refuse it, as the fields are missing.
    const auto bodyOf = [](const HttpRequest& request) -> std::optional<Json> {
        if (request.body.trimmed().isEmpty()) return Json::object();
        return jsonObjectBody(request);
    };
    // "push" becomes the function "online-sync-delta-push" and the route
    // "worker.online-sync.push"; telemetry alone lacks "delta" in its function name.
    const QString function = name == u"telemetry" ? QStringLiteral("online-sync-telemetry")
                                                  : QStringLiteral("online-sync-delta-") + name;
    // The edge function is always called with POST, the status without a body.
    backend_.addFunction(function,
                         [this, serve, bodyOf](const FunctionCall& call) -> std::optional<HttpResponse> {
                             const std::optional<Json> body = bodyOf(call.request);
                             if (!body) return syncError(400, "Send a JSON object.");
                             return (this->*serve)(call.userId, *body);
                         });
    backend_.routes().add(QStringLiteral("worker.online-sync.") + name, method, kWorkerPath + route,
                          [this, serve, bodyOf](const HttpRequest& request) -> std::optional<HttpResponse> {
                              const std::optional<QString> user =
                                  backend_.auth().userOfAccessToken(request.bearerToken());
                              if (!user) return syncError(401, "Invalid session token.");
                              const std::optional<Json> body = bodyOf(request);
                              if (!body) return syncError(400, "Send a JSON object.");
                              return (this->*serve)(*user, *body);
                          });
}

// Revisions count per user from 1, each one above the last in the log. That leaves 0 free to mean
// "not logged" in push().
std::int64_t BackendOnlineSync::append(const QString& userId, const QString& deviceId, Json mutation) {
    UserState& user = users_[userId];
    const std::int64_t revision = user.log.isEmpty() ? 1 : user.log.last().revision + 1;
    // Must come before the next line, which moves the mutation away.
    user.revisionOf.insert(bodyText(mutation, "clientMutationId"), revision);
    LoggedMutation entry{revision, deviceId, std::move(mutation), {}, {}};
    const Json& logged = entry.mutation;
    // Prepares the text pull() will send, so that a page need not serialize each entry again. An
    // empty object would give "{," and a member of the same name would appear twice, so those
    // cases are left to the slower branch in pull().
    if (logged.is_object() && !logged.empty() && !logged.contains("revision") &&
        !logged.contains("createdAt")) {
        // {"a":1} is kept as {"a":1 without its brace; pull() then adds
        // ,"revision":7,"createdAt":...} to it.
        entry.pulledHead = logged.dump();
        entry.pulledHead.pop_back();  // the closing brace
        // Kept as JSON text, quotes included. An empty text means that the mutation has no time of
        // its own, and pull() uses the current time.
        if (const auto clientTime = logged.find("clientUpdatedAt"); clientTime != logged.end())
            entry.clientTimeText = clientTime->dump();
    }
    user.log.append(std::move(entry));
    return revision;
}

// Updates the device's entry and just the one revision named by `revisionKey`, so a pull leaves
// the last pushed revision alone. The label, version and platform are overwritten each time, with
// empty text if the body lacks them. A body without a device id is ignored.
void BackendOnlineSync::noteDevice(UserState& user, const Json& body, const char* revisionKey,
                                   std::int64_t revision) {
    const QString deviceId = bodyText(body, "deviceId");
    if (deviceId.isEmpty()) return;
    // Tested before operator[] below creates the entry. deviceOrder keeps the order of first
    // contact, which a QHash does not.
    if (!user.devices.contains(deviceId)) user.deviceOrder.append(deviceId);
    Json& device = user.devices[deviceId];
    device["deviceId"] = deviceId.toStdString();
    device["deviceLabel"] = bodyText(body, "deviceLabel").toStdString();
    device["appVersion"] = bodyText(body, "appVersion").toStdString();
    device["platform"] = bodyText(body, "platform").toStdString();
    device["lastSeenAt"] = syncNowIso();
    device[revisionKey] = revision;
}

std::optional<HttpResponse> BackendOnlineSync::push(const QString& userId, const Json& body) {
    const auto mutations = body.find("mutations");
    if (mutations == body.end() || !mutations->is_array())
        return syncError(400, "Missing required field: mutations");
    Json accepted = Json::array();
    for (const Json& mutation : *mutations) {
        const QString id = mutation.is_object() ? bodyText(mutation, "clientMutationId") : QString();
        // A mutation without a usable id is passed over and does not appear in "accepted"; the
        // rest of the push goes on.
        if (id.isEmpty()) continue;
        // Makes a repeated push harmless to the log: a known id gets its first revision back.
        // Pushing a, b, a to an empty log answers 1, 2, 1 and logs two entries.
        std::int64_t revision = users_[userId].revisionOf.value(id, 0);
        if (revision == 0) revision = append(userId, bodyText(body, "deviceId"), mutation);
        accepted.push_back({{"clientMutationId", id.toStdString()}, {"revision", revision}});
    }
    UserState& user = users_[userId];
    user.lastPushAt = QString::fromStdString(syncNowIso());
    // The end of the log, which can lie past the accepted revisions when the push held only
    // repeats.
    const std::int64_t latest = user.log.isEmpty() ? 0 : user.log.last().revision;
    noteDevice(user, body, "lastPushedRevision", latest);
    // The user's other devices hear of the new revision on the user's private channel.
    if (!accepted.empty())
        backend_.realtime().broadcast(QStringLiteral("online_sync:user:") + userId, QStringLiteral("sync_hint"),
                                      Json{{"userId", userId.toStdString()},
                                           {"latestRevision", latest},
                                           {"sourceDeviceId", bodyText(body, "deviceId").toStdString()}});
    return HttpResponse::json(200, jsonText({{"accepted", accepted}}));
}

std::optional<HttpResponse> BackendOnlineSync::pull(const QString& userId, const Json& body) {
    const std::int64_t since = bodyInteger(body, "sinceRevision", 0);
    // At least 1: with 0 the page would be full before its first entry, and the client would be
    // told of more without getting any.
    const std::int64_t limit = std::max<std::int64_t>(1, bodyInteger(body, "limit", 250));
    const QString deviceId = bodyText(body, "deviceId");
    UserState& user = users_[userId];
    const std::int64_t latest = user.log.isEmpty() ? 0 : user.log.last().revision;
    // The page is written as text: each entry's text was made when it was logged.
    std::string page;
    std::int64_t pageSize = 0;
    std::int64_t completeUpTo = std::max(since, latest);
    bool hasMore = false;
    const std::string now = syncNowIso();
    const std::string nowText = Json(now).dump();
    // The log is in increasing revisions: the page starts after the first one past `since`.
    const auto first = std::upper_bound(user.log.cbegin(), user.log.cend(), since,
                                        [](std::int64_t revision, const LoggedMutation& entry) {
                                            return revision < entry.revision;
                                        });
    for (auto entry = first; entry != user.log.cend(); ++entry) {
        // A device does not get its own mutations back, and they take no room in the page.
        if (entry->deviceId == deviceId) continue;
        // Tested when a further entry for this device is at hand, so hasMore is true only if one
        // is left. With revisions 1 to 5, since 1, limit 2 and revision 3 the caller's own, the
        // page holds 2 and 4, and 5 sets hasMore; the next pull starts from 4.
        if (pageSize == limit) {
            hasMore = true;
            break;
        }
        if (pageSize++ > 0) page += ',';
        if (!entry->pulledHead.empty()) {
            page += entry->pulledHead;
            page += ",\"revision\":";
            page += std::to_string(entry->revision);
            page += ",\"createdAt\":";
            page += entry->clientTimeText.empty() ? nowText : entry->clientTimeText;
            page += '}';
        } else {
            // A copy, because the log must keep the mutation as it was pushed. The assigned
            // revision replaces one the client may have sent.
            Json mutation = entry->mutation;
            mutation["revision"] = entry->revision;
            const auto clientTime = mutation.find("clientUpdatedAt");
            // The time is copied out before "createdAt" is added: ordered_json keeps its members
            // in a vector, and adding one can invalidate `clientTime`.
            Json createdAt = clientTime != mutation.end() ? *clientTime : Json(now);
            mutation["createdAt"] = std::move(createdAt);
            page += mutation.dump();
        }
        completeUpTo = entry->revision;
    }
    // With nothing left to send, the client may move to the end of the log, past its own skipped
    // entries. The larger value keeps it from going back: since 9 with a log that ends at 5 stays
    // 9.
    if (!hasMore) completeUpTo = std::max(since, latest);
    user.lastPullAt = QString::fromStdString(syncNowIso());
    noteDevice(user, body, "lastPulledRevision", completeUpTo);
    // As the JSON object {"sinceRevision", "latestRevision", "hasMore", "mutations"} writes itself.
    QByteArray answer;
    answer.reserve(qsizetype(page.size()) + 96);
    answer += "{\"sinceRevision\":";
    answer += QByteArray::number(qlonglong(since));
    answer += ",\"latestRevision\":";
    answer += QByteArray::number(qlonglong(completeUpTo));
    answer += hasMore ? ",\"hasMore\":true" : ",\"hasMore\":false";
    answer += ",\"mutations\":[";
    answer.append(page.data(), qsizetype(page.size()));
    answer += "]}";
    return HttpResponse::json(200, answer);
}

// A user seen for the first time gets an empty state here and so revision 0, null times and no
// devices.
std::optional<HttpResponse> BackendOnlineSync::status(const QString& userId, const Json&) {
    const UserState& user = users_[userId];
    std::int64_t used = 0;
    // Usage is the total size of the mutations as compact JSON, added up anew for each request.
    // The budget is only reported beside it; push() does not compare the two.
    for (const LoggedMutation& entry : user.log) used += std::int64_t(jsonText(entry.mutation).size());
    Json devices = Json::array();
    for (const QString& id : user.deviceOrder) devices.push_back(user.devices.value(id));
    const auto timeOrNull = [](const QString& time) {
        return time.isEmpty() ? Json(nullptr) : Json(time.toStdString());
    };
    Json status = {{"latestRevision", user.log.isEmpty() ? 0 : user.log.last().revision},
                   {"storageBudgetBytes", storageBudget_},
                   {"storageUsedBytes", used},
                   {"lastPushAt", timeOrNull(user.lastPushAt)},
                   {"lastPullAt", timeOrNull(user.lastPullAt)},
                   {"devices", std::move(devices)},
                   {"latestSnapshot", nullptr}};
    return HttpResponse::json(200, jsonText({{"status", std::move(status)}}));
}

std::optional<HttpResponse> BackendOnlineSync::recordTelemetry(const QString& userId, const Json& body) {
    // The outcome must be a string that is not empty; otherwise nothing is stored. An accepted
    // body is kept whole, with whatever other members it has.
    if (bodyText(body, "outcome").isEmpty()) return syncError(400, "Missing required field: outcome");
    users_[userId].telemetry.append(body);
    return HttpResponse::json(200, R"({"ok":true})");
}

}  // namespace sk::testbackend
