#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace sk {

// The settings keys of the password reset: the log of recent requests (a JSON list of
// {"email", "requestedAt"}) and the marker of the last one sent ({"email", "sentAt"}).
inline const QString kPasswordResetRequestLogSetting = QStringLiteral("account.password_reset_request_log");
inline const QString kPasswordResetPendingSetting = QStringLiteral("account.password_reset_pending");
// How long a request holds back the next one.
inline constexpr std::chrono::seconds kPasswordResetWindow{120};

// The sentence for an empty or malformed address (checked trimmed); none for a good one.
std::optional<QString> validateEmail(const QString& email);

// Whether an address has an account at the backend, and whether that account's address is
// confirmed (never when there is no account).
struct AccountEmailStatus {
    bool exists = false;
    bool emailConfirmed = false;

    bool operator==(const AccountEmailStatus&) const = default;

    // Only the JSON booleans true count: "exists": "true" is no account.
    static AccountEmailStatus fromJson(const Json& answer);
};

// One reset request of this installation: the address trimmed and lower-cased, and when (UTC).
struct PasswordResetRequestLogEntry {
    QString email;
    Timestamp requestedAt;

    bool operator==(const PasswordResetRequestLogEntry&) const = default;

    // A missing or unreadable time counts as 1970-01-01T00:00:00Z.
    static PasswordResetRequestLogEntry fromJson(const Json& entry);
    Json toJson() const;
};

struct PasswordResetRateLimitDecision {
    bool allowed = true;
    std::chrono::microseconds retryAfter{0};
    QList<PasswordResetRequestLogEntry> recentRequests;  // younger than 120 s, in stored order

    bool operator==(const PasswordResetRateLimitDecision&) const = default;
};

// The local rate limit at `now`: a recent request for the same address holds it back until 120 s
// after the latest of them; otherwise two or more recent requests in all hold it back until 120 s
// after the earliest. An entry dated after `now` (a clock set back) counts as made at `now`.
PasswordResetRateLimitDecision evaluatePasswordResetRateLimit(const QString& email,
                                                              const QList<PasswordResetRequestLogEntry>& log,
                                                              Timestamp now);

// The stored log: entries that are not objects or have no address are dropped; anything that is
// not a list reads as the empty log.
QList<PasswordResetRequestLogEntry> readPasswordResetRequestLog(const std::optional<QString>& stored);

}  // namespace sk
