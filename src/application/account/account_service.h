#pragma once

#include "application/account/account_action_exception.h"
#include "application/account/account_user_id.h"
#include "application/account/auth_account.h"
#include "application/account/hosted_backend_client.h"
#include "application/account/password_reset.h"
#include "application/account/remote_time_limit.h"
#include "application/update/package_info.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"
#include "data/common/watch_stream.h"
#include "data/repositories/app_settings_store.h"
#include "domain/common/json.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <optional>

namespace sk {

// The settings key of this installation's device id.
inline const QString kDeviceIdSetting = QStringLiteral("account.device_id");
// The version sent when the program cannot tell its own.
inline const QString kFallbackAppVersion = QStringLiteral("2.1.0+212");
inline constexpr std::chrono::milliseconds kRemoteActionTimeLimit = std::chrono::seconds(20);
// The prefix of the settings key that hints that a user has linked a password; the user id follows.
inline const QString kPasswordLinkedSettingPrefix = QStringLiteral("account.password_linked.");
// How many automatic ids are tried before giving up.
inline constexpr int kAutomaticPublicUserIdAttempts = 12;

// What reading a user's public user id from the profile table gave: whether the read completed
// (with or without a row), and the id in its normal form when the row held a well-formed one.
struct ProfileUserIdLookup {
    bool succeeded = false;
    std::optional<QString> publicUserId;
};

// The account operations' frame: the hosted backend client, the settings box (keys beginning
// "account."), the time limit of each remote step and the one way failures reach the user, and
// the device descriptor sent with hosted requests. Made once by the provider graph; borrows
// everything it is given, which must outlive it. Main thread only.
class AccountService {
public:
    AccountService(HostedBackendClient& client, AppSettingsStore& settings, TimerSource& timers, UuidSource& ids,
                   const Clock& clock, PackageInfoLoader packageInfo = {});

    HostedBackendClient& client() { return client_; }

    // Runs the remote step within 20 s; at the limit fails with AccountActionException(message)
    // while the step runs on, its late outcome ignored. Other failures pass unchanged.
    template <class T>
    QCoro::Task<T> withRemoteTimeout(QCoro::Task<T> action, QString message) {
        return withTimeLimit(timers_, kRemoteActionTimeLimit, std::move(action),
                             [message] { return AccountActionException(message); });
    }

    // Never returns: an AccountActionException again as it is, any other failure as an
    // AccountActionException with userFacingErrorMessage's sentence for it (the fallback when it
    // gives none).
    [[noreturn]] static void rethrowActionError(const std::exception_ptr& error, const QString& fallback);

    // A JSON object as it is; none for any other value. (JSON maps are always keyed by text.)
    static std::optional<Json> normalizeMap(const Json& value);

    // The four device descriptor headers, in order: "x-qnet-device-id", "x-qnet-device-label"
    // ("Linux device"), "x-qnet-platform" ("linux"), "x-qnet-app-version". Throws
    // AccountActionException only when the device id cannot be read or a new one stored.
    QCoro::Task<QList<QPair<QString, QString>>> buildRemoteDeviceRequestHeaders();
    // The stored device id when its trimmed form is not empty (as stored, untrimmed); otherwise a
    // new UUID v4, stored first. Synchronous on the main thread, so two first callers can never
    // make two ids. Throws AccountActionException when the stored id cannot be read or a new one
    // cannot be stored.
    QString readOrCreateDeviceId();
    // The package version, "+" and the build number when there is one; kFallbackAppVersion when
    // the program cannot tell or both are empty.
    QString applicationVersion() const;

    // Whether an interactive sign-in of the user is still being completed (none yet).
    bool isInteractiveBootstrapInProgressFor(const QString& userId) const { return interactive_.contains(userId); }

    // --- Who is signed in, signing up, in and out. Every action fails with AccountActionException
    // carrying the sentence the teacher reads; checks that need no request fail before anything is
    // sent. The e-mail is sent trimmed, the password exactly as typed; neither is logged or kept.

    // The session user's account with the password-link hint applied; the signed-out account
    // without a session. Makes no request.
    AuthAccount currentAccount() const;
    // The current account first, then one for every sign-in change of the client, each with the
    // public user id as the profile table holds it (the metadata's when that read fails). Events
    // are taken one at a time, in order; every delivery goes through the event loop. Dropping the
    // subscription ends the stream.
    [[nodiscard]] WatchSubscription watchAccount(WatchHandlers<AuthAccount> handlers);
    // The user's account as watchAccount delivers it: the password-link hint applied, and the
    // public user id the profile table holds (absent when its row has none), or the metadata's when
    // that read fails.
    QCoro::Task<AuthAccount> resolveAccountFor(HostedUser user);
    // A new e-mail and password account with an automatic public user id. Without a session
    // afterwards (the e-mail must be confirmed first) no id is claimed yet.
    QCoro::Task<void> signUp(QString email, QString password);
    QCoro::Task<void> signIn(QString email, QString password);
    // Opens Google's sign-in in the browser; the session comes back by the sign-in link.
    QCoro::Task<void> signInWithGoogle();
    // Forgets the pending password reset, then signs out of the backend.
    QCoro::Task<void> signOut();

    // --- Public user ids.

    // The sentence of the input's first validation error; none for a valid input.
    static std::optional<QString> validatePublicUserId(const AccountUserIdInput& input);
    QCoro::Task<AccountUserIdAvailability> checkPublicUserIdAvailability(AccountUserIdInput input);
    // Claims the id for the signed-in account (checking its availability first) and copies it into
    // the user metadata; gives the id now held.
    QCoro::Task<QString> claimPublicUserId(AccountUserIdInput input);
    QCoro::Task<QString> claimAutomaticPublicUserId();
    // An automatic id that the backend reports available, after at most 12 tries.
    QCoro::Task<QString> createAutomaticAvailablePublicUserId();
    // "acct", five letters, "_" and four digits, from a new UUID.
    QString generateAutomaticPublicUserIdCandidate();
    // Never fails: a failed read (or time-out) answers `succeeded` false.
    QCoro::Task<ProfileUserIdLookup> readPublicUserIdForUser(QString userId);
    // Copies the id into the session user's metadata "user_id"; every failure is ignored.
    QCoro::Task<void> syncCurrentUserMetadataUserId(QString publicUserId);

    // --- E-mail status and password reset.

    // Whether the address has an account; needs no sign-in.
    QCoro::Task<AccountEmailStatus> lookupEmailStatus(QString email);
    // Sends reset instructions under the local rate limit, then records the request (failures of
    // that recording are ignored: the e-mail was requested).
    QCoro::Task<void> sendPasswordReset(QString email);
    // The rate limit for the address now, from the stored log.
    PasswordResetRateLimitDecision passwordResetRateLimitFor(const QString& email) const;
    // Deletes the pending marker; never fails.
    void clearPasswordResetPending();

    // Whether a failed sign-up may have created the account all the same (a time-out or a
    // connection failure), so that the teacher should try signing in first.
    static bool shouldSuggestSigningInAfterSignUpFailure(const AccountActionException& error);

private:
    AuthAccount withPasswordLinkHint(AuthAccount account) const;
    bool readLocalPasswordLinkHint(const QString& userId) const;
    QCoro::Task<void> finalizeSignedUpPublicUserId(QString chosenId);
    QCoro::Task<QString> requireAvailablePublicUserId(AccountUserIdInput input);
    QString requireValidEmail(const QString& email) const;
    std::optional<QString> currentUserId() const;


    HostedBackendClient& client_;
    AppSettingsStore& settings_;
    TimerSource& timers_;
    UuidSource& ids_;
    const Clock& clock_;
    PackageInfoLoader packageInfo_;
    QSet<QString> interactive_;
};

}  // namespace sk
