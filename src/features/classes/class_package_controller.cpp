/*
 * Builds an archive of one class and either saves or shares it, then turns the outcome into
 * notifications. Both ways collect a failure text and the build's warnings first and tell them
 * only at the end. Expected failures arrive as results, unexpected ones as exceptions, and both
 * are logged as warnings. Each way has its own running flag in the state, so an export and a share
 * do not block each other.
 */
#include "features/classes/class_package_controller.h"

#include "application/archive/section_archive_service.h"
#include "application/errors/user_facing_error.h"
#include "core/logging/log.h"
#include "features/classes/class_texts.h"
#include "state/notifications/app_notification_service.h"

#include <QPointer>

#include <exception>

namespace sk {
namespace {

const QString kClassPackageLog = QStringLiteral("ClassDetailScreen");

// Call it only from within a catch block, since it reads the exception being handled. The log gets
// the error's technical text, the teacher the user-facing one.
QString unexpectedClassPackageFailure(const char* action, const QString& fallback) {
    const AnyError error(std::current_exception());
    log(QStringLiteral("Class %1 failed unexpectedly").arg(QLatin1String(action)), kClassPackageLog, LogLevel::warning,
        error.textForm());
    return userFacingErrorMessage(error, fallback);
}

QString reportedClassPackageError(const ExportError& error, const char* action) {
    log(QStringLiteral("Class %1 failed").arg(QLatin1String(action)), kClassPackageLog, LogLevel::warning, error.message());
    return error.message();
}

}  // namespace

ClassPackageController::ClassPackageController(SectionArchiveService& packages,
                                               AppNotificationHostController& notifications, QObject* parent)
    : QObject(parent), packages_(packages), notifications_(notifications) {}

void ClassPackageController::exportClass(const std::optional<ClassGroup>& group) {
    AppNotificationService notices(notifications_);
    if (!group) return notices.showError(ClassTexts::tr("Class not found"));
    if (state_.exporting) return;
    // The fields go in the order exporting, sharing. The other flag is passed on from the current
    // state so that it is not cleared.
    setState({true, state_.sharing});
    std::optional<QString> failure;
    QStringList warnings;
    bool saved = false;
    try {
        const auto built = packages_.buildClassesArchive({*group});
        // A failed build is turned into a failed save, so one check on `written` covers both
        // steps. built.value() is read only after the build succeeded.
        const auto written = built.isSuccess() ? packages_.saveArchive(built.value())
                                               : Result<QString, ExportError>(Failure(built.error()));
        saved = written.isSuccess();
        if (saved) warnings = built.value().warnings;
        // A closed save dialog ends quietly, as the other exports do.
        if (!saved && !written.error().isCancelled()) failure = reportedClassPackageError(written.error(), "export");
    } catch (...) {
        failure = unexpectedClassPackageFailure("export", QStringLiteral("Unable to export this class right now."));
    }
    if (saved) notices.showSuccess(ClassTexts::tr("Export Successful"));
    if (!warnings.isEmpty()) notices.showWarning(warnings.constFirst());
    if (failure) notices.showError(*failure);
    setState({false, state_.sharing});
}

QCoro::Task<> ClassPackageController::shareClass(std::optional<ClassGroup> group) {
    // Checked before the class, so a call during a running share ends silently even without a
    // class.
    if (state_.sharing) co_return;
    if (!group) {
        AppNotificationService(notifications_).showError(ClassTexts::tr("Class not found"));
        co_return;
    }
    setState({state_.exporting, true});
    QPointer<ClassPackageController> self(this);
    std::optional<QString> failure;
    QStringList warnings;
    try {
        const auto built = packages_.buildClassesArchive({*group});
        if (built.isFailure()) {
            failure = reportedClassPackageError(built.error(), "share");
        } else {
            auto sharing = packages_.shareArchive(built.value());
            const Result<bool, ExportError> shared = co_await sharing;
            // Success carries a bool: false means nothing was shared, and then not even the
            // build's warnings are told.
            if (shared.isFailure())
                failure = reportedClassPackageError(shared.error(), "share");
            else if (shared.value())
                warnings = built.value().warnings;
        }
    } catch (...) {
        failure = unexpectedClassPackageFailure("share", QStringLiteral("Unable to share this class right now."));
    }
    // The share may outlast the page. Without the controller there is no state to reset, and
    // notifications_ must not be reached through it.
    if (!self) co_return;
    AppNotificationService notices(notifications_);
    if (!warnings.isEmpty()) notices.showWarning(warnings.constFirst());
    if (failure) notices.showError(*failure);
    setState({state_.exporting, false});
}

void ClassPackageController::setState(State next) {
    if (next == state_) return;
    state_ = next;
    Q_EMIT changed();
}

}  // namespace sk
