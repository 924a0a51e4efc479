#pragma once

#include "application/account/account_action_exception.h"
#include "application/account/hosted_backend_client.h"
#include "application/account/remote_time_limit.h"
#include "application/update/package_info.h"
#include "core/ids/uuid_source.h"
#include "core/time/timer_source.h"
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

// The account operations' frame: the hosted backend client, the settings box (keys beginning
// "account."), the time limit of each remote step and the one way failures reach the user, and
// the device descriptor sent with hosted requests. Made once by the provider graph; borrows
// everything it is given, which must outlive it. Main thread only.
class AccountService {
public:
    AccountService(HostedBackendClient& client, AppSettingsStore& settings, TimerSource& timers, UuidSource& ids,
                   PackageInfoLoader packageInfo = {});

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

private:
    HostedBackendClient& client_;
    AppSettingsStore& settings_;
    TimerSource& timers_;
    UuidSource& ids_;
    PackageInfoLoader packageInfo_;
    QSet<QString> interactive_;
};

}  // namespace sk
