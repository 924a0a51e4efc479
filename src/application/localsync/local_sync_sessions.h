#pragma once

#include "application/localsync/local_sync_qr_ticket.h"
#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sk {

class Clock;

// How long a ticket of either side stays good: a share ticket from the moment it is built, a
// receive session from its start.
inline constexpr std::int64_t kLocalSyncTicketLifetimeMicroseconds = 100'000'000;

// A running sharing session: the full backup this device offers, where it is served and who
// owns it. Only the Local Sync service starts one.
struct LocalSyncHostSession {
    QString sessionId;
    QString nonce;  // a second random identifier, proving a scanned ticket
    QString pairingCode;
    Timestamp expiresAt;
    QStringList addresses;  // LAN IPv4 addresses, without port
    std::int64_t port = 0;
    QString filename;
    std::int64_t sizeBytes = 0;
    Json deviceId;  // as the caller passed it, normally a text
    QString deviceLabel;
    QString ownerUserId;

    // The clock's time is after `expiresAt`.
    bool isExpired(const Clock& clock) const;
    // Each address followed by ":" and the port, in order.
    QStringList endpoints() const;
    // A share ticket issued now and good for 100 s, with the owner's account fingerprint; the
    // session itself (its pairing code and expiry) stays as it is. Fails as the fingerprint does
    // for a blank owner.
    Result<LocalSyncQrTicket, LocalSyncArgumentError> buildQrTicket(const Clock& clock) const;

    bool operator==(const LocalSyncHostSession&) const = default;
};

enum class LocalSyncReceiveSessionStatus { active, consumed, expired };

// A receiving session: where this device takes offers of a package, for 100 s from its start.
// Only the Local Sync service starts one.
struct LocalSyncReceiveSession {
    QString receiveSessionId;
    QString receiveNonce;
    QString accountFingerprint;  // of the receiving user's id
    QStringList addresses;
    std::int64_t port = 0;
    Json deviceId;
    QString deviceLabel;
    Timestamp createdAt;
    Timestamp expiresAt;
    std::int64_t version = 1;
    LocalSyncReceiveSessionStatus status = LocalSyncReceiveSessionStatus::active;
    std::optional<Timestamp> consumedAt;  // when an offer was accepted

    // The status is `expired`, or the clock's time is after `expiresAt`.
    bool isExpired(const Clock& clock) const;
    // Active and not expired.
    bool acceptsConnections(const Clock& clock) const;
    // The same session with the status, and `consumedAt` when given (otherwise the old one).
    LocalSyncReceiveSession withStatus(LocalSyncReceiveSessionStatus nextStatus,
                                       std::optional<Timestamp> nextConsumedAt = std::nullopt) const;
    // The receive ticket: the session's ids, fingerprint, addresses, port, device, its start as
    // "iat" and its end as "exp"; no pairing code, file name or size.
    LocalSyncQrTicket qrTicket() const;
    QString qrPayload() const { return qrTicket().toQrPayload(); }

    bool operator==(const LocalSyncReceiveSession&) const = default;
};

// An offer a receiving session accepted: who sends, where to fetch from and with which code.
struct LocalSyncReceiveOffer {
    QString offerId;  // the receive session's id, ":", the sender's session id
    QString senderDeviceLabel;
    QStringList senderEndpoints;  // a host, optionally ":" and a port
    QString pairingCode;          // normalised
    std::int64_t sizeBytes = 0;
    Timestamp senderExpiresAt;

    // The clock's time is after `senderExpiresAt`.
    bool senderExpired(const Clock& clock) const;

    bool operator==(const LocalSyncReceiveOffer&) const = default;
};

// The receiving side as the Sync screen follows it.
struct LocalSyncReceiveState {
    std::optional<LocalSyncReceiveSession> session;
    std::optional<LocalSyncReceiveOffer> pendingOffer;

    bool operator==(const LocalSyncReceiveState&) const = default;
};

}  // namespace sk
