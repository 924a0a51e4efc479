#pragma once

#include "application/update/app_update_status.h"
#include "state/providers/kit/async_value.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace sk {

class AppUpdateInstallController;
class ProviderContainer;

// The availability's name as the logs write it: "unavailable", "upToDate", "optional", "required".
QString appUpdateAvailabilityName(AppUpdateAvailability availability);

// What the update card shows and starts, followed for as long as this object lives: the shared
// update status (the one the update prompt read after start-up), the install controller, and the
// teacher's own check, one at a time. Made by the program's wiring over the provider container, so
// that the card never sees it. Main thread only; the container must outlive this object.
class AppUpdateSources final : public QObject {
    Q_OBJECT
public:
    explicit AppUpdateSources(ProviderContainer& providers, QObject* parent = nullptr);
    ~AppUpdateSources() override;

    // Loading while a check runs (the first one after start-up included), then its status or
    // the error it ended in.
    AsyncValue<AppUpdateStatus> status() const;
    AppUpdateInstallController& installs() const;
    // Whether a check started by checkNow() runs.
    bool checking() const { return checking_; }

    // Asks the update service again and answers the status it gave, or the error the check ended
    // in. A check that still runs (the first one after start-up) is awaited, never asked twice.
    // Answers none, doing nothing, while a check started here runs, and when this object went
    // meanwhile. Logs under "SettingsAppInfo".
    QCoro::Task<std::optional<AsyncValue<AppUpdateStatus>>> checkNow();

signals:
    // The status, the install state or checking() changed.
    void changed();

private:
    struct Followed;
    std::unique_ptr<Followed> followed_;
    bool checking_ = false;
};

}  // namespace sk
