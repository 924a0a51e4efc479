#pragma once

#include "application/account/hosted_backend_client.h"
#include "application/connections/http_client.h"
#include "application/update/app_update_status.h"
#include "application/update/package_info.h"
#include "core/time/timer_source.h"

#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace sk {

// The device's supported Android processor ABIs; empty on every desktop.
using SupportedAbisReader = std::function<QStringList()>;

// The platform a desktop build asks the update manifest for.
inline const QString kDesktopUpdatePlatform = QStringLiteral("linux");

// Asks the hosted backend's update manifest ("app-update-manifest", GET with the publishable key
// alone, never a signed-in teacher's token) whether a newer build is published for this platform
// on the "stable" channel, and turns the answer into one AppUpdateStatus. The manifest is asked
// only over https (http only to this computer), and a download address of any other scheme is
// left out of the status. Keeps no state between calls; owns its HTTP client. `timers` must
// outlive it. Main thread only.
class AppUpdateService {
public:
    AppUpdateService(HostedBackendSettings backend, TimerSource& timers, PackageInfoLoader packageInfo = {},
                     SupportedAbisReader supportedAbis = {}, QString platform = kDesktopUpdatePlatform,
                     std::chrono::milliseconds timeLimit = std::chrono::seconds(20));

    // One request, within the time limit. Never fails: every problem gives availability
    // `unavailable` with its sentence, and the running version in the three version fields.
    QCoro::Task<AppUpdateStatus> checkForUpdates();

private:
    QCoro::Task<AppUpdateStatus> askManifest(QString currentVersion);

    HostedBackendSettings backend_;
    TimerSource& timers_;
    PackageInfoLoader packageInfo_;
    SupportedAbisReader supportedAbis_;
    QString platform_;
    std::chrono::milliseconds timeLimit_;
    HttpClient http_;
};

// The status a 200 answer's JSON gives for the running version (the rules of the check, after
// the request): malformed or release-less answers give `unavailable`.
AppUpdateStatus appUpdateStatusFromManifest(const Json& manifest, const QString& currentVersion);

}  // namespace sk
