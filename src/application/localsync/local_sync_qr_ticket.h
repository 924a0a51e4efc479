#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sk {

// Which side of a Local Sync transfer a QR code invites the scanner to: download from a sharing
// device, or offer a package to a receiving one.
enum class LocalSyncQrTicketRole { receive, share };

// "share" and "receive": the role's JSON name and the host of its QR payload.
QString payloadHost(LocalSyncQrTicketRole role);

// An argument that a call refuses, named as the caller spelled it.
struct LocalSyncArgumentError {
    QString argument;
    QString message;

    bool operator==(const LocalSyncArgumentError&) const = default;
};

// "Invalid argument (userId): User id cannot be empty."
QString toText(const LocalSyncArgumentError& error);

// What a Local Sync QR code carries. A share ticket (role share) names a sharing session with
// its pairing code, file name and size; a receive ticket names a receiving session and leaves
// the three out. Times are written in UTC.
struct LocalSyncQrTicket {
    LocalSyncQrTicketRole role = LocalSyncQrTicketRole::share;
    std::int64_t version = 1;
    QString sessionId;
    QString nonce;
    QString accountFingerprint;
    QStringList addresses;
    std::int64_t port = 0;
    Json deviceId;  // as the session was given it, normally a text
    QString deviceLabel;
    Timestamp issuedAt;
    Timestamp expiresAt;
    std::optional<QString> pairingCode;
    std::optional<QString> filename;
    std::optional<std::int64_t> sizeBytes;

    // {"v", "role", "sid", "n", "fp", "a", "p", "did", "dlabel", "iat", "exp"} in this order,
    // then "pc" and "fn" when they are present and not blank after trimming (written as they
    // are, untrimmed), and "sb" when present. Times as "2026-03-05T08:30:12.345Z", with six
    // fraction digits when the microseconds are not zero.
    Json toJson() const;
    // "qnet-sync://" + the role's payload host + "?payload=" + the base64url text of toJson's
    // compact UTF-8 JSON, with its "=" fill, percent-encoded as a query value ("=" as "%3D").
    QString toQrPayload() const;

    bool operator==(const LocalSyncQrTicket&) const = default;
};

// The fixed text the account fingerprint is digested under; every device must use the same.
inline const QString kLocalSyncFingerprintPrefix = QStringLiteral("quennet-local-sync:");

// The first 24 lower-case hexadecimal digits of the SHA-256 of the prefix followed by the
// trimmed user id: equal ids give equal fingerprints on every device, and a ticket never carries
// the id itself. A blank id fails for "userId" with "User id cannot be empty.".
Result<QString, LocalSyncArgumentError> createLocalSyncAccountFingerprint(const QString& userId);

}  // namespace sk
