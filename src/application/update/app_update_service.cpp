/*
 * Asks the hosted backend for the published release and boils the answer down to one
 * AppUpdateStatus. checkForUpdates reads the running version and hands it to askManifest, which
 * sends one GET and passes a 200 body to appUpdateStatusFromManifest. A refused address, a missing
 * answer or a body that is not JSON travels as an exception up to checkForUpdates, which logs a
 * warning and answers with a general sentence. A status other than 200 or a manifest of the wrong
 * shape becomes an `unavailable` status directly, with a sentence of its own.
 */
#include "application/update/app_update_service.h"

#include "application/account/hosted_http.h"
#include "application/update/app_versions.h"
#include "core/logging/log.h"
#include "domain/common/json_reader.h"

#include <QUrlQuery>

#include <exception>
#include <stdexcept>

namespace sk {
namespace {

const QString kUnreachableMessage = QStringLiteral("Unable to reach the update service right now.");

// The reader comes from outside and may be empty or throw; both give an empty list, so the check
// goes on without the ABI parameter.
QStringList safelySupportedAbis(const SupportedAbisReader& reader) {
    if (!reader) return {};
    try {
        return reader();
    } catch (...) {
        return {};
    }
}

// "sizeBytes": an integer as it is, another number truncated, a decimal text parsed; else none.
std::optional<std::int64_t> manifestSizeBytes(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    // The cast drops the fraction, so 1048576.9 counts as 1048576.
    if (value.is_number_float()) return static_cast<std::int64_t>(value.get<double>());
    if (value.is_string()) {
        bool ok = false;
        // The whole trimmed text must be one base-10 number: " 42 " gives 42, while "42 MB" or a
        // number too large for 64 bits gives none.
        const qlonglong parsed = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok, 10);
        if (ok) return parsed;
    }
    return std::nullopt;
}

// The reason a failed answer gives in its "error", if any.
std::optional<QString> failureReason(const QByteArray& body) {
    // A body that is not a JSON object, such as an HTML error page, gives no reason, and the
    // caller falls back to its own sentence.
    const std::optional<Json> json = parseJson(QString::fromUtf8(body));
    if (!json || !json->is_object()) return std::nullopt;
    return JsonReader(*json).textForm("error");
}

}  // namespace

AppUpdateService::AppUpdateService(HostedBackendSettings backend, TimerSource& timers, PackageInfoLoader packageInfo,
                                   SupportedAbisReader supportedAbis, QString platform,
                                   std::chrono::milliseconds timeLimit)
    : backend_(std::move(backend)),
      timers_(timers),
      packageInfo_(std::move(packageInfo)),
      supportedAbis_(std::move(supportedAbis)),
      platform_(std::move(platform)),
      timeLimit_(timeLimit) {}

QCoro::Task<AppUpdateStatus> AppUpdateService::checkForUpdates() {
    const PackageInfo info = loadPackageInfoSafely(packageInfo_);
    const QString currentVersion = composeAppVersion(info.version, info.buildNumber);
    // The await has to stay inside the try: an exception thrown in askManifest surfaces here, and
    // this is what keeps the promise that a check never fails.
    try {
        QCoro::Task<AppUpdateStatus> asking = askManifest(currentVersion);
        AppUpdateStatus status = co_await std::move(asking);
        co_return status;
    } catch (...) {
        log(QStringLiteral("Update check failed."), QStringLiteral("AppUpdateService"), LogLevel::warning);
    }
    co_return AppUpdateStatus::unavailableStatus(currentVersion, kUnreachableMessage);
}

QCoro::Task<AppUpdateStatus> AppUpdateService::askManifest(QString currentVersion) {
    QUrl address(backend_.endpoint.trimmed() + QStringLiteral("/functions/v1/app-update-manifest"));
    // Checked before the request is built, so the key is never sent to a refused address.
    if (!isAllowedHostedAddress(address)) throw std::runtime_error("the update service address is not https");
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("channel"), QStringLiteral("stable"));
    query.addQueryItem(QStringLiteral("platform"), platform_);
    if (const QStringList abis = safelySupportedAbis(supportedAbis_); !abis.isEmpty())
        query.addQueryItem(QStringLiteral("androidAbis"), abis.join(u','));
    address.setQuery(query);
    HttpRequest request;
    request.url = address;
    const QByteArray key = backend_.publishableKey.toUtf8();
    request.addHeader("apikey", key);
    request.addHeader("Authorization", "Bearer " + key);
    QCoro::Task<HttpOutcome> exchange = exchangeHttp(http_, std::move(request), timers_, timeLimit_);
    const HttpOutcome outcome = co_await std::move(exchange);
    if (!outcome.answer) throw std::runtime_error("no answer from the update service");
    const HttpAnswer& answer = *outcome.answer;
    // The backend's own reason, when it gives one, becomes the message in the status.
    if (answer.status != 200)
        co_return AppUpdateStatus::unavailableStatus(
            currentVersion, failureReason(answer.body).value_or(QStringLiteral("Unable to fetch update information right now.")));
    const std::optional<Json> manifest = parseJson(QString::fromUtf8(answer.body));
    if (!manifest) throw std::runtime_error("the update manifest is not JSON");
    co_return appUpdateStatusFromManifest(*manifest, currentVersion);
}

AppUpdateStatus appUpdateStatusFromManifest(const Json& manifest, const QString& currentVersion) {
    if (!manifest.is_object())
        return AppUpdateStatus::unavailableStatus(currentVersion, QStringLiteral("Update information is malformed."));
    const auto releaseMember = manifest.find("release");
    if (releaseMember == manifest.end() || !releaseMember->is_object())
        return AppUpdateStatus::unavailableStatus(currentVersion,
                                                  QStringLiteral("Update information is missing a release payload."));
    const JsonReader top(manifest);
    const JsonReader release(*releaseMember);
    AppUpdateStatus status;
    status.currentVersion = currentVersion;
    // Without a version or build number in the release, the latest version is the running one, so
    // the comparison below finds nothing newer.
    status.latestVersion = composeAppVersion(release.textForm("version").value_or(currentVersion),
                                             release.textForm("buildNumber").value_or(QString()));
    // With no minimum given, the latest version serves as the minimum, so a newer release then
    // counts as required, not optional.
    status.minimumSupportedVersion = release.textForm("minimumSupportedVersion").value_or(status.latestVersion);
    status.channel = top.textForm("channel").value_or(QStringLiteral("stable"));
    status.platform = top.textForm("platform").value_or(QStringLiteral("windows"));
    // Only a download over https (http only to this computer) counts; any other is absent.
    status.downloadUrl = release.textForm("downloadUrl");
    // A blank address skips this test and stays as it is, because canDownload already treats it as
    // absent. A refused one is reset, which makes canDownload false as well.
    if (status.downloadUrl && !status.downloadUrl->trimmed().isEmpty() &&
        !isAllowedHostedAddress(QUrl(status.downloadUrl->trimmed())))
        status.downloadUrl.reset();
    status.downloadFileName = release.textForm("downloadFileName");
    status.sha256 = release.textForm("checksumSha256");
    if (!status.sha256) status.sha256 = release.textForm("sha256");
    // A missing member is read as null, which manifestSizeBytes turns into none.
    status.sizeBytes = manifestSizeBytes((*releaseMember).value("sizeBytes", Json()));
    status.installMode = release.textForm("installMode").value_or(kWindowsInstallerLaunchMode);
    status.releaseNotes = release.textForm("releaseNotes");
    // The minimum is tested first, because a version below it is usually below the latest too and
    // would otherwise be reported as merely optional. Running 2.1.0+212 with latest 2.2.0: a
    // minimum of 2.1.5 gives required, a minimum of 2.1.0 gives optional.
    if (compareAppVersions(currentVersion, status.minimumSupportedVersion) < 0) {
        status.availability = AppUpdateAvailability::required;
    } else if (compareAppVersions(currentVersion, status.latestVersion) < 0) {
        status.availability = AppUpdateAvailability::optional;
    } else {
        status.availability = AppUpdateAvailability::upToDate;
    }
    // An update that can be downloaded leaves the message unset.
    if (status.availability == AppUpdateAvailability::upToDate) {
        status.message = QStringLiteral("This device is up to date.");
    } else if (!status.canDownload()) {
        status.message = QStringLiteral("An update is published, but a download URL is not configured for this platform yet.");
    }
    return status;
}

}  // namespace sk
