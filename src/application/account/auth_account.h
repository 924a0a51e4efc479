#pragma once

#include "application/account/hosted_session.h"
#include "core/time/timestamp.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// The program's view of the signed-in user of the hosted backend. The signed-out account has
// every text absent, `emailConfirmed` false and no linked providers.
struct AuthAccount {
    std::optional<QString> userId;
    std::optional<QString> email;
    bool emailConfirmed = false;
    std::optional<QString> primaryProvider;  // normalised: trimmed, lower-cased
    QStringList linkedProviders;             // normalised, without repeats, in order of discovery
    std::optional<QString> publicUserId;     // in its normal form
    std::optional<QString> onlineProfilePhotoUrl;  // http or https
    std::optional<Timestamp> pendingDeletionAt;    // UTC

    bool operator==(const AuthAccount&) const = default;

    // Reads the backend's user record: providers from the app metadata and the identities (and
    // "email" where a password hint says so), the public user id and pending deletion from the
    // user metadata, the photo from the identities and metadata.
    static AuthAccount fromUser(const HostedUser& user);

    bool isSignedIn() const { return userId && !userId->isEmpty(); }
    bool supportsPasswordCredentials() const { return linkedProviders.contains(QStringLiteral("email")); }
    bool hasOnlineProfilePhoto() const { return onlineProfilePhotoUrl && !onlineProfilePhotoUrl->isEmpty(); }
    bool requiresPublicUserId() const { return isSignedIn() && (!publicUserId || publicUserId->isEmpty()); }
    QStringList linkedProviderLabels() const;
    std::optional<QString> primaryProviderLabel() const;
};

// The display name of a sign-in provider: "Email", "Google", "Apple", "GitHub"; any other name
// split at "_", each part capitalised, joined with blanks ("azure_ad" gives "Azure Ad").
std::optional<QString> providerDisplayName(const std::optional<QString>& provider);

// A date or date-time in a JSON value's text form, in UTC (a time without offset counts as local
// time); none for null or text that is not such a time.
std::optional<Timestamp> tryParseAccountDate(const Json& value);

}  // namespace sk
