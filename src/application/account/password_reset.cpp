/*
 * Checks email addresses, reads the backend's answer about an address, and decides from a stored
 * log whether another password reset may be requested. The stored text is first turned into
 * entries with normalised addresses; the rate limit then weighs those entries against the current
 * time. Nothing here writes the log or keeps state between calls.
 */
#include "application/account/password_reset.h"

#include "application/account/hosted_json.h"

#include <QRegularExpression>

#include <algorithm>

namespace sk {
namespace {

// A missing member or one of another type gives false instead of making get<bool>() throw.
bool isJsonTrue(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace

std::optional<QString> validateEmail(const QString& email) {
    static const QRegularExpression form(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("Enter your email address.");
    if (!form.match(trimmed).hasMatch()) return QStringLiteral("Enter a valid email address.");
    return std::nullopt;
}

AccountEmailStatus AccountEmailStatus::fromJson(const Json& answer) {
    const bool exists = answer.is_object() && isJsonTrue(answer, "exists");
    return {exists, exists && isJsonTrue(answer, "emailConfirmed")};
}

PasswordResetRequestLogEntry PasswordResetRequestLogEntry::fromJson(const Json& entry) {
    // An unreadable time becomes the epoch, which lies far outside the window, so such an entry
    // holds nothing back.
    const std::optional<Timestamp> at = Timestamp::parseIso8601(jsonMemberTextForm(entry, "requestedAt"));
    return {jsonMemberTextForm(entry, "email").trimmed().toLower(),
            at ? at->toUtc() : Timestamp::fromMicrosecondsSinceEpoch(0)};
}

Json PasswordResetRequestLogEntry::toJson() const {
    return {{"email", email.toStdString()}, {"requestedAt", requestedAt.toUtc().toIso8601().toStdString()}};
}

PasswordResetRateLimitDecision evaluatePasswordResetRateLimit(const QString& email,
                                                              const QList<PasswordResetRequestLogEntry>& log,
                                                              Timestamp now) {
    const std::int64_t nowMicros = now.microsecondsSinceEpoch();
    const std::int64_t window = std::chrono::duration_cast<std::chrono::microseconds>(kPasswordResetWindow).count();
    const QString address = email.trimmed().toLower();
    // A time after now (the clock was set back) counts as now, so it never holds back for ever.
    const auto madeAt = [nowMicros](const PasswordResetRequestLogEntry& entry) {
        return std::min(entry.requestedAt.microsecondsSinceEpoch(), nowMicros);
    };
    PasswordResetRateLimitDecision decision;
    std::optional<std::int64_t> latestOwn;
    std::optional<std::int64_t> earliest;
    for (const PasswordResetRequestLogEntry& entry : log) {
        const std::int64_t at = madeAt(entry);
        // The window is half open: an entry exactly 120 s old no longer counts.
        if (nowMicros - at >= window) continue;
        decision.recentRequests.append(entry);
        earliest = std::min(earliest.value_or(at), at);
        // The comparison is exact, so entries must already hold trimmed, lower-case addresses, as
        // fromJson makes them.
        if (entry.email == address) latestOwn = std::max(latestOwn.value_or(at), at);
    }
    std::optional<std::int64_t> unlock;
    // Own requests 90 s and 30 s ago leave 90 s to wait; with none of its own, two others 100 s
    // and 10 s ago leave 20 s, and a single other one leaves none. Two recent entries guarantee
    // that earliest is set.
    if (latestOwn) unlock = *latestOwn + window;
    else if (decision.recentRequests.size() >= 2) unlock = *earliest + window;
    const std::int64_t remaining = unlock ? *unlock - nowMicros : 0;
    decision.allowed = remaining <= 0;
    decision.retryAfter = std::chrono::microseconds(std::max<std::int64_t>(remaining, 0));
    return decision;
}

QList<PasswordResetRequestLogEntry> readPasswordResetRequestLog(const std::optional<QString>& stored) {
    QList<PasswordResetRequestLogEntry> log;
    if (!stored) return log;
    const std::optional<Json> list = parseJson(*stored);
    if (!list || !list->is_array()) return log;
    for (const Json& element : *list) {
        if (!element.is_object()) continue;
        PasswordResetRequestLogEntry entry = PasswordResetRequestLogEntry::fromJson(element);
        if (!entry.email.isEmpty()) log.append(std::move(entry));
    }
    return log;
}

}  // namespace sk
