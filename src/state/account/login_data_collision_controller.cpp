/*
 * Runs the backup, upload or wipe a teacher picks when a device already holds data at sign-in.
 * Each choice takes the controller through start, works through the callbacks in parts_, and ends
 * in fail or succeed, which change the state before emitting reported. Errors arrive as failed
 * Results or as exceptions, and both kinds lead to the failure outcome of that choice.
 */
#include "state/account/login_data_collision_controller.h"

#include "core/logging/log.h"
#include "data/common/repository_guard.h"

#include <QPointer>

namespace sk {
namespace {

const QString kCollisionLog = QStringLiteral("LoginDataCollisionDialog");

}  // namespace

LoginDataCollisionController::LoginDataCollisionController(LoginDataCollisionParts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {}

QCoro::Task<void> LoginDataCollisionController::backup() {
    if (!start(LoginDataCollisionChoice::backup)) co_return;
    QPointer<LoginDataCollisionController> self(this);
    try {
        const Result<ArchiveExportResult, ExportError> built = co_await parts_.buildBackup();
        if (!self) co_return;
        if (built.isFailure()) {
            log(QStringLiteral("Backup before sign-in could not be built"), kCollisionLog, LogLevel::warning,
                built.error().message());
            fail(LoginDataCollisionOutcome::backupFailed);
            co_return;
        }
        const Result<QString, ExportError> saved = parts_.saveBackup(built.value());
        // Checked although nothing was awaited: saveBackup shows a dialog, and the controller may
        // be destroyed before that call returns.
        if (!self) co_return;
        if (saved.isFailure()) {
            fail(LoginDataCollisionOutcome::backupFailed);
            co_return;
        }
    } catch (...) {
        log(QStringLiteral("Backup before sign-in failed"), kCollisionLog, LogLevel::warning, currentExceptionText());
        if (self) fail(LoginDataCollisionOutcome::backupFailed);
        co_return;
    }
    succeed(LoginDataCollisionChoice::backup, LoginDataCollisionOutcome::backupSaved);
}

QCoro::Task<void> LoginDataCollisionController::sync() {
    if (!start(LoginDataCollisionChoice::sync)) co_return;
    QString failure;
    try {
        // Runs without a wait, so no QPointer guard is needed. Success means the data is queued in
        // the outbox, not that it has reached the account.
        const Result<int, RepositoryError> queued = parts_.uploadExistingData();
        if (queued.isFailure()) failure = toText(queued.error());
    } catch (...) {
        failure = currentExceptionText();
    }
    if (!failure.isEmpty()) {
        log(QStringLiteral("Data collision sync failed: ") + failure, kCollisionLog, LogLevel::warning);
        fail(LoginDataCollisionOutcome::syncFailed);
        co_return;
    }
    succeed(LoginDataCollisionChoice::sync, LoginDataCollisionOutcome::syncPrepared);
}

QCoro::Task<void> LoginDataCollisionController::wipe() {
    // Checked before the confirmation so that a busy or finished controller does not ask; start
    // checks again afterwards. Without a confirmWipe callback nothing is deleted.
    if (state_.busy() || state_.finishedWith) co_return;
    const bool warnUnsynced = parts_.hasUnsyncedChanges && parts_.hasUnsyncedChanges();
    if (!parts_.confirmWipe || !parts_.confirmWipe(warnUnsynced)) co_return;
    if (!start(LoginDataCollisionChoice::wipe)) co_return;
    QPointer<LoginDataCollisionController> self(this);
    try {
        const Result<DataSectionDeleteResult, RepositoryError> deleted = co_await parts_.deleteAll();
        if (!self) co_return;
        if (deleted.isFailure()) {
            fail(LoginDataCollisionOutcome::wipeFailed, deleted.error().detail);
            co_return;
        }
        // A successful Result can still carry errors; blocking ones end the wipe as failed, with
        // their sentences joined by spaces.
        if (deleted.value().hasBlockingErrors()) {
            fail(LoginDataCollisionOutcome::wipeFailed, deleted.value().errors.join(QLatin1Char(' ')));
            co_return;
        }
        // Comes before the example class is restored, so the program learns of the emptied store
        // even when that next step fails.
        if (parts_.refreshAfterWipe) parts_.refreshAfterWipe();
        const std::optional<QString> missing = co_await parts_.restoreExampleClass();
        if (!self) co_return;
        if (missing) {
            fail(LoginDataCollisionOutcome::wipeFailed, *missing);
            co_return;
        }
    } catch (...) {
        const QString failure = currentExceptionText();
        log(QStringLiteral("Wipe before sign-in failed"), kCollisionLog, LogLevel::warning, failure);
        if (self) fail(LoginDataCollisionOutcome::wipeFailed, failure);
        co_return;
    }
    succeed(LoginDataCollisionChoice::wipe, LoginDataCollisionOutcome::wiped);
}

bool LoginDataCollisionController::start(LoginDataCollisionChoice choice) {
    // After a success both running and finishedWith stay set, so nothing starts again; after fail
    // both are empty and a new choice can start.
    if (state_.busy() || state_.finishedWith) return false;
    setState({choice, std::nullopt});
    return true;
}

void LoginDataCollisionController::fail(LoginDataCollisionOutcome outcome, const QString& detail) {
    // Idle comes first, so a listener of reported can already start another choice.
    setState({});
    Q_EMIT reported(outcome, detail);
}

void LoginDataCollisionController::succeed(LoginDataCollisionChoice choice, LoginDataCollisionOutcome outcome) {
    // The busy row stays until the dialog has closed.
    setState({state_.running, choice});
    Q_EMIT reported(outcome, {});
    Q_EMIT finished(choice);
}

void LoginDataCollisionController::setState(State next) {
    if (next == state_) return;
    state_ = next;
    Q_EMIT changed();
}

}  // namespace sk
