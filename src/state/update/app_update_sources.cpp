/*
 * Joins two providers, the shared update status and the install controller, into one `changed`
 * signal and runs the teacher's check on top. checkNow() marks itself running, restarts the status
 * provider unless it is already loading, waits for the settled value and answers it. The wait can
 * outlast this object, so no member is touched afterwards until that is ruled out.
 */
#include "state/update/app_update_sources.h"

#include "core/logging/log.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/kit/settled_value.h"
#include "state/providers/update_providers.h"

#include <QPointer>

namespace sk {
namespace {

const QString kLogName = QStringLiteral("SettingsAppInfo");

}  // namespace

QString appUpdateAvailabilityName(AppUpdateAvailability availability) {
    switch (availability) {
        case AppUpdateAvailability::unavailable: return QStringLiteral("unavailable");
        case AppUpdateAvailability::upToDate: return QStringLiteral("upToDate");
        case AppUpdateAvailability::optional: return QStringLiteral("optional");
        case AppUpdateAvailability::required: return QStringLiteral("required");
    }
    // A value outside the four cases ends here; with no default label the compiler can warn of an
    // enumerator left out.
    return QStringLiteral("unavailable");
}

struct AppUpdateSources::Followed {
    ProviderContainer& providers;
    ProviderSubscription status;
};

AppUpdateSources::AppUpdateSources(ProviderContainer& providers, QObject* parent)
    : QObject(parent), followed_(std::make_unique<Followed>(Followed{providers, {}})) {
    // `followed_` must be made before this body runs, as status() and installs() read through it.
    followed_->status = providers.listen(appUpdateStatusProvider, [this] { Q_EMIT changed(); });
    connect(&installs(), &AppUpdateInstallController::changed, this, &AppUpdateSources::changed);
}

// Defined here because the unique_ptr needs the whole of Followed to delete it.
AppUpdateSources::~AppUpdateSources() = default;

AsyncValue<AppUpdateStatus> AppUpdateSources::status() const {
    return followed_->providers.read(appUpdateStatusProvider).value();
}

AppUpdateInstallController& AppUpdateSources::installs() const {
    return followed_->providers.read(appUpdateInstallControllerProvider);
}

QCoro::Task<std::optional<AsyncValue<AppUpdateStatus>>> AppUpdateSources::checkNow() {
    if (checking_) co_return std::nullopt;
    log(QStringLiteral("Manual update check requested"), kLogName);
    // Set before the signal and the invalidation, so a listener that calls checkNow() again is
    // answered none at once.
    checking_ = true;
    Q_EMIT changed();
    const QPointer<AppUpdateSources> alive(this);
    ProviderContainer& providers = followed_->providers;
    // The first check after start-up may still run: its answer is the one awaited.
    if (!status().isLoading()) providers.invalidate(appUpdateStatusProvider);
    QCoro::Task<AsyncValue<AppUpdateStatus>> settling = settledValue(providers, appUpdateStatusProvider);
    const AsyncValue<AppUpdateStatus> settled = co_await std::move(settling);
    if (!alive) co_return std::nullopt;
    if (settled.hasData())
        log(QStringLiteral("Manual update check completed: ") + appUpdateAvailabilityName(settled.data().availability),
            kLogName);
    else
        log(QStringLiteral("Manual update check failed"), kLogName, LogLevel::warning,
            settled.hasError() ? settled.errorMessage() : QStringLiteral("no answer"));
    checking_ = false;
    Q_EMIT changed();
    // A value still loading is no outcome, so the caller gets none.
    if (settled.isLoading()) co_return std::nullopt;
    co_return settled;
}

}  // namespace sk
