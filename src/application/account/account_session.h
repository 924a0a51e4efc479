#pragma once

#include <QString>

#include <optional>

namespace sk {

// Who is signed in to the hosted account right now. The account services keep it current; the
// services that key their data by user (the sync outbox) ask it each time they need to know.
// Main thread only.
class AccountSession {
public:
    virtual ~AccountSession() = default;

    // The id of the signed-in user; none when nobody is signed in or no hosted backend is set up.
    // May be an empty text, which callers treat as signed out.
    virtual std::optional<QString> currentUserId() const = 0;
};

}  // namespace sk
