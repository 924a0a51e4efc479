#pragma once

#include "test-backend/backend_auth.h"

#include <QString>

#include <optional>

namespace sk::testbackend {

class TestBackend;

// The backend's public user ids: the table "profiles" ({"id": user id, "user_id": public id}),
// the procedures "check_profile_user_id_availability" (a taken id answers with up to five free
// suggestions of the same prefix, a blocked prefix with "blocked") and "claim_profile_user_id"
// (signed-in callers; an id of its own already, or a taken one, fail with the backend's codes),
// and the edge function "auth-email-status", which anyone with the key may call. Main thread only.
class BackendProfiles {
public:
    explicit BackendProfiles(TestBackend& backend);

    // The profile row of the user, with this public id (none: a row without one).
    void setProfile(const QString& userId, const std::optional<QString>& publicUserId);
    // The public id of the user's row; none without a row or without an id in it.
    std::optional<QString> publicUserIdOf(const QString& userId) const;
    // Marks an id taken by somebody else (a row of a user the tests never sign in).
    void takePublicUserId(const QString& publicUserId);

private:
    HttpResponse checkAvailability(const Json& arguments) const;
    HttpResponse claim(const Json& arguments, const QString& userId);
    std::optional<HttpResponse> emailStatus(const HttpRequest& request) const;
    bool isTaken(const QString& publicUserId) const;

    TestBackend& backend_;
};

}  // namespace sk::testbackend
