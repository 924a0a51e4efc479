/*
 * Holds what the account operations share: turning failures into sentences for the user, accepting
 * only JSON objects as answers, and describing this device to the server. The request headers
 * bring together the stored device id and the application version.
 */
#include "application/account/account_service.h"

#include "application/errors/user_facing_error.h"

namespace sk {

AccountService::AccountService(HostedBackendClient& client, AppSettingsStore& settings, TimerSource& timers,
                               UuidSource& ids, const Clock& clock, PackageInfoLoader packageInfo)
    : client_(client),
      settings_(settings),
      timers_(timers),
      ids_(ids),
      clock_(clock),
      packageInfo_(std::move(packageInfo)) {}

// Always leaves by throwing, so a coroutine may end on this call without returning a value. Call
// it with a real exception, as rethrowing a null pointer is undefined.
void AccountService::rethrowActionError(const std::exception_ptr& error, const QString& fallback) {
    try {
        std::rethrow_exception(error);
    } catch (const AccountActionException&) {
        throw;
    } catch (...) {
        throw AccountActionException(userFacingErrorMessage(std::current_exception(), fallback));
    }
}

std::optional<Json> AccountService::normalizeMap(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    return value;
}

QString AccountService::readOrCreateDeviceId() {
    const Result<SettingValue, RepositoryError> stored = settings_.read(kDeviceIdSetting);
    // An id that cannot be read is never replaced: the stored one may still be there.
    if (stored.isFailure())
        throw AccountActionException(QStringLiteral("Unable to read this device's id: ") + toText(stored.error()));
    const std::optional<QString> text = stored.value().text();
    // A blank stored id counts as none and is replaced.
    if (text && !text->trimmed().isEmpty()) return *text;
    const QString id = ids_.next();
    // The new id is returned only once it is stored; otherwise the next call would produce a
    // different one for the same device.
    const Result<Unit, RepositoryError> written = settings_.write(kDeviceIdSetting, SettingValue::ofText(id));
    if (written.isFailure())
        throw AccountActionException(QStringLiteral("Unable to store this device's id: ") + toText(written.error()));
    return id;
}

QString AccountService::applicationVersion() const {
    // A loader that fails gives the release's own information; a loader that answers blanks gives
    // the fallback version too.
    const PackageInfo info = loadPackageInfoSafely(packageInfo_);
    if (info.version.isEmpty() && info.buildNumber.isEmpty()) return kFallbackAppVersion;
    // Version 1.4.0 with build 12 gives "1.4.0+12", and without a build number just "1.4.0".
    return info.buildNumber.isEmpty() ? info.version : info.version + u'+' + info.buildNumber;
}

QCoro::Task<QList<QPair<QString, QString>>> AccountService::buildRemoteDeviceRequestHeaders() {
    // A device id that cannot be read or stored throws here, so the caller gets no headers at all
    // instead of a set without the id.
    co_return QList<QPair<QString, QString>>{
        {QStringLiteral("x-qnet-device-id"), readOrCreateDeviceId()},
        {QStringLiteral("x-qnet-device-label"), QStringLiteral("Linux device")},
        {QStringLiteral("x-qnet-platform"), QStringLiteral("linux")},
        {QStringLiteral("x-qnet-app-version"), applicationVersion()},
    };
}

}  // namespace sk
