#pragma once

#include "application/archive/archive_package_types.h"
#include "application/export/export_error.h"
#include "application/maintenance/data_section_delete_result.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace sk {

// How the teacher settles the data already on a device they sign in on.
enum class LoginDataCollisionChoice { backup, sync, wipe };

// What a choice ended with, for the notification the dialog shows.
enum class LoginDataCollisionOutcome {
    backupSaved,
    backupFailed,
    syncPrepared,
    syncFailed,
    wiped,
    wipeFailed,  // with the sentences of the failure
};

// What the choices work with, all outliving the controller.
struct LoginDataCollisionParts {
    // A full backup without deleted items, and the save dialog for it (a cancel is a failure).
    std::function<QCoro::Task<Result<ArchiveExportResult, ExportError>>()> buildBackup;
    std::function<Result<QString, ExportError>(const ArchiveExportResult&)> saveBackup;
    // Everything on the device into the signed-in user's outbox (ExistingDataUpload).
    std::function<Result<int, RepositoryError>()> uploadExistingData;
    // Whether the outbox holds changes that have not reached the account yet.
    std::function<bool()> hasUnsyncedChanges;
    // The wipe's confirmation; `warnUnsynced` adds the line that unsent changes will be lost.
    std::function<bool(bool warnUnsynced)> confirmWipe;
    // DataManagementService::deleteAll, putting the example class back (none when it is back, else
    // why not), and what the program shows brought in line with the emptied store.
    std::function<QCoro::Task<Result<DataSectionDeleteResult, RepositoryError>>()> deleteAll;
    std::function<QCoro::Task<std::optional<QString>>()> restoreExampleClass;
    std::function<void()> refreshAfterWipe;
};

// The three choices of the login data collision dialog. One choice runs at a time: a choice asked
// for while another runs is ignored. A choice that succeeds reports its outcome and finishes with
// the choice (the dialog closes); one that fails reports its outcome and returns to idle, so that
// another choice can be made. Each step after a wait stops silently once the controller is gone.
// Logs under "LoginDataCollisionDialog". Main thread only.
class LoginDataCollisionController final : public QObject {
    Q_OBJECT
public:
    struct State {
        std::optional<LoginDataCollisionChoice> running;  // busy while set
        std::optional<LoginDataCollisionChoice> finishedWith;
        bool busy() const { return running.has_value(); }
        bool operator==(const State&) const = default;
    };

    explicit LoginDataCollisionController(LoginDataCollisionParts parts, QObject* parent = nullptr);

    const State& state() const { return state_; }

    QCoro::Task<void> backup();
    QCoro::Task<void> sync();
    QCoro::Task<void> wipe();

signals:
    void changed();
    // `detail` carries the sentences of a failed wipe; empty otherwise.
    void reported(LoginDataCollisionOutcome outcome, const QString& detail);
    void finished(LoginDataCollisionChoice choice);

private:
    bool start(LoginDataCollisionChoice choice);
    void fail(LoginDataCollisionOutcome outcome, const QString& detail = {});
    void succeed(LoginDataCollisionChoice choice, LoginDataCollisionOutcome outcome);
    void setState(State next);

    LoginDataCollisionParts parts_;
    State state_;
};

}  // namespace sk
