// AccountService: the e-mail check and status, and password reset under the local rate limit.
#include "application/account/account_service.h"
#include "application/account/auth_redirect_registration.h"

namespace sk {

// Throws the validator's own sentence for a bad address. A good one comes back trimmed but with
// its case kept, so callers that compare or store it lower the case themselves.
QString AccountService::requireValidEmail(const QString& email) const {
    if (const std::optional<QString> message = validateEmail(email)) throw AccountActionException(*message);
    return email.trimmed();
}

QCoro::Task<AccountEmailStatus> AccountService::lookupEmailStatus(QString email) {
    const QString address = requireValidEmail(email).toLower();
    Json body = Json::object();
    body["email"] = address.toStdString();
    try {
        const Json answer = co_await withRemoteTimeout(
            client_.invokeFunction(QStringLiteral("auth-email-status"), std::move(body)),
            QStringLiteral("Checking that email took too long. Check your connection and try again."));
        const std::optional<Json> map = normalizeMap(answer);
        // Thrown inside the try, yet the sentence arrives unchanged, because rethrowActionError
        // lets an AccountActionException through as it is.
        if (!map) throw AccountActionException(QStringLiteral("Unable to verify that email right now."));
        co_return AccountEmailStatus::fromJson(*map);
    } catch (...) {
        rethrowActionError(std::current_exception(), QStringLiteral("Unable to verify that email right now."));
    }
}

// A log that cannot be read is treated like a setting without text, so a storage failure by itself
// does not stop a password reset.
PasswordResetRateLimitDecision AccountService::passwordResetRateLimitFor(const QString& email) const {
    const Result<SettingValue, RepositoryError> stored = settings_.read(kPasswordResetRequestLogSetting);
    const QList<PasswordResetRequestLogEntry> log =
        readPasswordResetRequestLog(stored.isSuccess() ? stored.value().text() : std::nullopt);
    return evaluatePasswordResetRateLimit(email, log, clock_.now());
}

// The steps go from validation through the account's status and the local limit to the request
// itself. Requests are logged only after the send has succeeded, so refused or failed attempts do
// not use up the limit.
QCoro::Task<void> AccountService::sendPasswordReset(QString email) {
    const QString address = requireValidEmail(email);
    const AccountEmailStatus status = co_await lookupEmailStatus(address);
    if (!status.exists) throw AccountActionException(QStringLiteral("This email does not exist."));
    if (!status.emailConfirmed)
        throw AccountActionException(QStringLiteral(
            "This email exists, but it still needs email confirmation before password reset is available."));
    const PasswordResetRateLimitDecision limit = passwordResetRateLimitFor(address);
    if (!limit.allowed) {
        // The cast cuts off fractions, so a wait of 400 ms would read as 0 seconds. The lower
        // bound makes that 1, while 59.9 seconds are shown as 59.
        const auto seconds = std::max<std::int64_t>(1, std::chrono::duration_cast<std::chrono::seconds>(limit.retryAfter).count());
        throw AccountActionException(QStringLiteral("Please wait for %1 seconds before you can try again.").arg(seconds));
    }
    try {
        co_await withRemoteTimeout(
            client_.resetPasswordForEmail(address, kAuthRedirectUrl),
            QStringLiteral("Sending password reset instructions took too long. Check your connection and try again."));
    } catch (...) {
        rethrowActionError(std::current_exception(), QStringLiteral("Unable to send password reset instructions."));
    }
    // The e-mail is on its way: failures to record it change nothing for the teacher.
    const Timestamp now = clock_.now().toUtc();
    const QString normalized = address.toLower();
    const Json pending = {{"email", normalized.toStdString()}, {"sentAt", now.toIso8601().toStdString()}};
    (void)settings_.write(kPasswordResetPendingSetting, SettingValue::ofText(dumpJson(pending)));
    // The new log is built from the decision's recent requests plus this one, not from the whole
    // stored log. With two recent entries, three are written, and entries the decision left out
    // disappear, which keeps the log from growing without end.
    Json log = Json::array();
    for (const PasswordResetRequestLogEntry& entry : limit.recentRequests) log.push_back(entry.toJson());
    log.push_back(PasswordResetRequestLogEntry{normalized, now}.toJson());
    (void)settings_.write(kPasswordResetRequestLogSetting, SettingValue::ofText(dumpJson(log)));
}

void AccountService::clearPasswordResetPending() { (void)settings_.remove(kPasswordResetPendingSetting); }

}  // namespace sk
