#pragma once

#include <QString>

namespace sk {

// The two halves of a proof key for a sign-in that comes back by a link: the verifier this
// program keeps to itself, and its challenge (the verifier's SHA-256, base64url without
// padding) that goes out with the request.
struct PkcePair {
    QString verifier;
    QString challenge;
};

// A new pair from the system's random source; the verifier has 64 characters.
PkcePair newPkcePair();
// The challenge of a verifier.
QString pkceChallengeOf(const QString& verifier);
// A random text for the `state` of a provider sign-in: 32 random bytes, base64url.
QString newSignInState();

}  // namespace sk
