/*
 * Reads the backend's user record from JSON: a non-empty text id decides whether there is a user
 * at all, and the other fields may be missing.
 */
#include "application/account/hosted_session.h"

namespace sk {
namespace {

std::optional<QString> userRecordText(const Json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_string()) return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

Json memberOrNull(const Json& record, const char* key) {
    const auto found = record.find(key);
    return found == record.end() ? Json(nullptr) : *found;
}

}  // namespace

std::optional<HostedUser> HostedUser::fromJson(const Json& record) {
    if (!record.is_object()) return std::nullopt;
    const std::optional<QString> id = userRecordText(record, "id");
    if (!id || id->isEmpty()) return std::nullopt;
    HostedUser user;
    user.id = *id;
    user.email = userRecordText(record, "email");
    user.emailConfirmedAt = userRecordText(record, "email_confirmed_at");
    const Json app = memberOrNull(record, "app_metadata");
    // App metadata that is missing or no object becomes an empty object, so readers can look up
    // members directly; the two fields below are taken as they come, whatever their JSON type.
    user.appMetadata = app.is_object() ? app : Json::object();
    user.userMetadata = memberOrNull(record, "user_metadata");
    user.identities = memberOrNull(record, "identities");
    return user;
}

}  // namespace sk
