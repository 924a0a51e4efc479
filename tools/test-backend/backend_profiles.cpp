/*
 * Keeps public user ids as rows of one backend table and answers the procedures and the edge
 * function that read or claim them. The table is the only state: lookups scan a fetched set of
 * rows, and a change edits a copy and stores it back whole. Claims and test set-up both end in
 * setProfile, but the checks for form, blocked prefix and duplicates sit in claim, so setProfile
 * stores whatever it is given.
 */
#include "test-backend/backend_profiles.h"

#include "test-backend/test_backend.h"

#include <QRegularExpression>
#include <QUuid>

namespace sk::testbackend {
namespace {

const QString kProfiles = QStringLiteral("profiles");

// A missing member, a null and any other non-string all read as empty text, so callers test for
// emptiness alone.
QString memberText(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

// The backend's own rule for prefixes kept from users.
bool isBlockedPrefix(const QString& prefix) {
    // Neither test is anchored, so "myquenn" and "halvoxrix" are blocked as well as the bare
    // words.
    static const QRegularExpression halvoRix(QStringLiteral("halvo.*rix"));
    return prefix.contains(QStringLiteral("quenn")) || halvoRix.match(prefix).hasMatch();
}

HttpResponse postgrestError(int status, const char* code, const char* message) {
    return HttpResponse::json(status, jsonText({{"code", code}, {"details", nullptr}, {"hint", nullptr}, {"message", message}}));
}

}  // namespace

// The handlers capture this object's address, so it has to stay alive and in place while the
// backend can call them.
BackendProfiles::BackendProfiles(TestBackend& backend) : backend_(backend) {
    backend_.setRows(kProfiles, Json::array());
    backend_.addRpc(QStringLiteral("check_profile_user_id_availability"),
                    [this](const Json& arguments, const QString&) { return checkAvailability(arguments); });
    backend_.addRpc(QStringLiteral("claim_profile_user_id"),
                    [this](const Json& arguments, const QString& userId) { return claim(arguments, userId); });
    backend_.addFunction(
        QStringLiteral("auth-email-status"), [this](const FunctionCall& call) { return emailStatus(call.request); },
        FunctionAccess::anyCaller);
}

void BackendProfiles::setProfile(const QString& userId, const std::optional<QString>& publicUserId) {
    Json rows = backend_.rows(kProfiles);
    // No id is stored as a JSON null, which publicUserIdOf reads as none.
    const Json value = publicUserId ? Json(publicUserId->toStdString()) : Json(nullptr);
    for (Json& row : rows) {
        if (memberText(row, "id") != userId) continue;
        // Replaces this one member, so other columns of the row survive.
        row["user_id"] = value;
        backend_.setRows(kProfiles, std::move(rows));
        return;
    }
    rows.push_back({{"id", userId.toStdString()}, {"user_id", value}});
    backend_.setRows(kProfiles, std::move(rows));
}

std::optional<QString> BackendProfiles::publicUserIdOf(const QString& userId) const {
    for (const Json& row : backend_.rows(kProfiles))
        if (memberText(row, "id") == userId) {
            const QString id = memberText(row, "user_id");
            // A row without an id counts as none, which lets its user still claim one.
            return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
        }
    return std::nullopt;
}

void BackendProfiles::takePublicUserId(const QString& publicUserId) {
    // The fresh UUID matches no existing row, so setProfile appends rather than overwrites.
    setProfile(QUuid::createUuid().toString(QUuid::WithoutBraces), publicUserId);
}

// Compares exactly, case included; callers pass lowercased ids.
bool BackendProfiles::isTaken(const QString& publicUserId) const {
    for (const Json& row : backend_.rows(kProfiles))
        if (memberText(row, "user_id") == publicUserId) return true;
    return false;
}

HttpResponse BackendProfiles::checkAvailability(const Json& arguments) const {
    static const QRegularExpression form(QStringLiteral("^([a-z]{3,9})_([0-9]{4})$"));
    const QString candidate = memberText(arguments, "candidate_user_id").trimmed().toLower();
    const QRegularExpressionMatch match = form.match(candidate);
    if (!match.hasMatch()) return postgrestError(400, "P0001", "invalid_profile_user_id");
    Json answer = {{"candidate", candidate.toStdString()}, {"available", false}, {"suggestions", Json::array()},
                   {"blocked", false}};
    // Tested before availability: suggestions would share the blocked prefix, so none are offered.
    if (isBlockedPrefix(match.captured(1))) {
        answer["blocked"] = true;
        return HttpResponse::json(200, jsonText(answer));
    }
    if (!isTaken(candidate)) {
        answer["available"] = true;
        return HttpResponse::json(200, jsonText(answer));
    }
    const int digits = match.captured(2).toInt();
    // Counts upwards from the wanted number and wraps at 10000: with "anna_9998" taken and the
    // rest free, the answers are 9999, 0000, 0001, 0002 and 0003 after "anna_". Stopping at step
    // 9999 tries every other number once and never the candidate itself; if all are taken the list
    // stays empty.
    for (int step = 1; step < 10000 && answer["suggestions"].size() < 5; ++step) {
        const QString suggestion = match.captured(1) + QStringLiteral("_%1").arg((digits + step) % 10000, 4, 10, QChar(u'0'));
        if (!isTaken(suggestion)) answer["suggestions"].push_back(suggestion.toStdString());
    }
    return HttpResponse::json(200, jsonText(answer));
}

HttpResponse BackendProfiles::claim(const Json& arguments, const QString& userId) {
    if (userId.isEmpty()) return postgrestError(401, "42501", "permission denied for function claim_profile_user_id");
    const QString candidate = memberText(arguments, "candidate_user_id").trimmed().toLower();
    // Comes before the form check, so a user with an id gets this code even for a malformed
    // candidate.
    if (publicUserIdOf(userId)) return postgrestError(400, "P0001", "profile_user_id_already_set");
    if (!QRegularExpression(QStringLiteral("^[a-z]{3,9}_[0-9]{4}$")).match(candidate).hasMatch())
        return postgrestError(400, "P0001", "invalid_profile_user_id");
    // A blocked prefix is reported as taken here, whereas checkAvailability tells the two apart.
    if (isTaken(candidate) || isBlockedPrefix(candidate.section(u'_', 0, 0)))
        return postgrestError(409, "23505", "profile_user_id_taken");
    setProfile(userId, candidate);
    return HttpResponse::json(200, jsonText({{"user_id", candidate.toStdString()}}));
}

std::optional<HttpResponse> BackendProfiles::emailStatus(const HttpRequest& request) const {
    const std::optional<Json> body = jsonObjectBody(request);
    if (!body) return HttpResponse::json(400, R"({"error":"Send a JSON object with the email."})");
    const std::optional<QString> id = backend_.auth().userIdOfEmail(memberText(*body, "email"));
    // An unknown address is a normal answer with status 200, and returning here keeps userRecord
    // to ids that were found.
    if (!id) return HttpResponse::json(200, R"({"exists":false,"emailConfirmed":false})");
    const bool confirmed = !backend_.auth().userRecord(*id)["email_confirmed_at"].is_null();
    return HttpResponse::json(200, jsonText({{"exists", true}, {"emailConfirmed", confirmed}}));
}

}  // namespace sk::testbackend
