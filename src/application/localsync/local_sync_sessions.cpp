/*
 * Answers whether a sharing or receiving session is still open and turns either one into the
 * ticket the other device scans. Both ticket builders copy the session's address, identity and
 * nonce fields, but a share ticket takes its times from the clock while a receive ticket takes
 * them from the session. The functions here are const, so a change of status comes back as a new
 * session that the caller has to store.
 */
#include "application/localsync/local_sync_sessions.h"

#include "core/time/clock.h"

namespace sk {

// The limit itself still counts as valid: a session becomes expired only once the clock has passed
// `expiresAt`.
bool LocalSyncHostSession::isExpired(const Clock& clock) const { return clock.now() > expiresAt; }

QStringList LocalSyncHostSession::endpoints() const {
    QStringList endpoints;
    endpoints.reserve(addresses.size());
    for (const QString& address : addresses) endpoints << address + QLatin1Char(':') + QString::number(port);
    return endpoints;
}

Result<LocalSyncQrTicket, LocalSyncArgumentError> LocalSyncHostSession::buildQrTicket(const Clock& clock) const {
    auto fingerprint = createLocalSyncAccountFingerprint(ownerUserId);
    // A blank owner ends the call here, before any ticket field is filled.
    if (fingerprint.isFailure()) return Failure(fingerprint.error());
    LocalSyncQrTicket ticket;
    ticket.role = LocalSyncQrTicketRole::share;
    ticket.sessionId = sessionId;
    ticket.nonce = nonce;
    ticket.accountFingerprint = fingerprint.value();
    ticket.addresses = addresses;
    ticket.port = port;
    ticket.deviceId = deviceId;
    ticket.deviceLabel = deviceLabel;
    ticket.issuedAt = clock.now().toUtc();
    // The lifetime is 100,000,000 microseconds, so a ticket issued at 12:00:00 ends at 12:01:40,
    // whatever the session's own `expiresAt` says.
    ticket.expiresAt =
        Timestamp::fromMicrosecondsSinceEpoch(ticket.issuedAt.microsecondsSinceEpoch() + kLocalSyncTicketLifetimeMicroseconds);
    ticket.pairingCode = pairingCode;
    ticket.filename = filename;
    ticket.sizeBytes = sizeBytes;
    return Success(std::move(ticket));
}

bool LocalSyncReceiveSession::isExpired(const Clock& clock) const {
    return status == LocalSyncReceiveSessionStatus::expired || clock.now() > expiresAt;
}

// A consumed session is turned away even with time left.
bool LocalSyncReceiveSession::acceptsConnections(const Clock& clock) const {
    return status == LocalSyncReceiveSessionStatus::active && !isExpired(clock);
}

LocalSyncReceiveSession LocalSyncReceiveSession::withStatus(LocalSyncReceiveSessionStatus nextStatus,
                                                            std::optional<Timestamp> nextConsumedAt) const {
    LocalSyncReceiveSession next = *this;
    next.status = nextStatus;
    // Leaving the time out keeps the earlier one, so this call cannot clear `consumedAt`.
    if (nextConsumedAt) next.consumedAt = nextConsumedAt;
    return next;
}

LocalSyncQrTicket LocalSyncReceiveSession::qrTicket() const {
    LocalSyncQrTicket ticket;
    ticket.role = LocalSyncQrTicketRole::receive;
    ticket.version = version;
    ticket.sessionId = receiveSessionId;
    ticket.nonce = receiveNonce;
    ticket.accountFingerprint = accountFingerprint;
    ticket.addresses = addresses;
    ticket.port = port;
    ticket.deviceId = deviceId;
    ticket.deviceLabel = deviceLabel;
    // Since the times are the session's, building the ticket again gives the same one and never
    // extends the session.
    ticket.issuedAt = createdAt;
    ticket.expiresAt = expiresAt;
    return ticket;
}

bool LocalSyncReceiveOffer::senderExpired(const Clock& clock) const { return clock.now() > senderExpiresAt; }

}  // namespace sk
