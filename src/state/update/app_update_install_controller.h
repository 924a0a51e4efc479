#pragma once

#include "application/update/app_update_installer_service.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <memory>

namespace sk {

// Runs one in-app update install at a time and publishes its states to the update prompt. A
// request while a run is downloading, verifying or handing over is ignored; from idle, failed or
// awaitingSystemInstall a new run starts from the idle state. Reports that arrive after the
// controller is gone are dropped. `installer` must outlive the controller's runs. Main thread only.
class AppUpdateInstallController final : public QObject {
    Q_OBJECT
public:
    explicit AppUpdateInstallController(AppUpdateInstallerService& installer, QObject* parent = nullptr);

    const AppUpdateInstallState& state() const { return state_; }

    // Downloads and installs the status's package. On a failure publishes the failed state with
    // the teacher's sentence ("Unable to prepare the update installer right now." when the error
    // has none) and throws the error again.
    QCoro::Task<void> downloadAndInstall(AppUpdateStatus status);

signals:
    void changed();

private:
    void setState(AppUpdateInstallState next);

    AppUpdateInstallerService& installer_;
    AppUpdateInstallState state_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sk
