/*
 * Runs the export and the share of one group, each as build, hand over, report. Both build the
 * archive first, turn whatever goes wrong into at most one failure text, and only then touch the
 * controller again, if it still exists. The two flags in state_ block a second run of the same
 * kind but not the other kind, so an export and a share may overlap. Each run therefore sets its
 * own flag and copies the other's current value.
 */
#include "features/groups/group_package_controller.h"

#include "application/archive/section_archive_service.h"
#include "application/errors/user_facing_error.h"
#include "core/logging/log.h"
#include "features/groups/group_texts.h"

#include <QPointer>

#include <exception>

namespace sk {
namespace {

const QString kPackageLog = QStringLiteral("GroupDetailScreen");

// Logs the technical text and returns the one meant for the user, so the caller only has to pass
// it on as a notice.
QString unexpectedFailure(const std::exception_ptr& thrown, const char* action, const QString& fallback) {
    const AnyError error(thrown);
    log(QStringLiteral("Group %1 failed unexpectedly").arg(QLatin1String(action)), kPackageLog, LogLevel::warning,
        error.textForm());
    return userFacingErrorMessage(error, fallback);
}

QString reported(const ExportError& error, const char* action) {
    log(QStringLiteral("Group %1 failed").arg(QLatin1String(action)), kPackageLog, LogLevel::warning, error.message());
    return error.message();
}

}  // namespace

GroupPackageController::GroupPackageController(SectionArchiveService& packages, QObject* parent)
    : QObject(parent), packages_(packages) {}

void GroupPackageController::exportGroup(const Group& group) {
    if (state_.exporting) return;
    setState({true, state_.sharing});
    QPointer<GroupPackageController> self(this);
    std::optional<QString> failure;
    bool saved = false;
    try {
        const auto built = packages_.buildGroupsArchive({group});
        // A failed build is wrapped in the result type of saveArchive, so both kinds of failure
        // take the same path below.
        const auto written = built.isSuccess() ? packages_.saveArchive(built.value())
                                               : Result<QString, ExportError>(Failure(built.error()));
        saved = written.isSuccess();
        // A closed save dialog ends quietly, as the record exports do.
        if (!saved && !written.error().isCancelled()) failure = reported(written.error(), "export");
    } catch (...) {
        // Catching everything matters for the flag too: an exception that got out would leave
        // exporting true, and later exports would be ignored.
        failure = unexpectedFailure(std::current_exception(), "export",
                                    QStringLiteral("Unable to export this group right now."));
    }
    // The QPointer is null if the controller was destroyed during the save; from here on members
    // are used.
    if (!self) return;
    if (saved) Q_EMIT notice(true, GroupTexts::tr("Export Successful"));
    if (failure) Q_EMIT notice(false, *failure);
    // Reads sharing anew, since a share may have begun meanwhile: {true, true} becomes {false,
    // true}. It follows the notices, so a slot that asks for another export directly from one is
    // still ignored.
    setState({false, state_.sharing});
}

// Taken by value so that the coroutine's frame owns the group and the caller's object needn't
// outlive a suspension.
QCoro::Task<> GroupPackageController::shareGroup(Group group) {
    if (state_.sharing) co_return;
    setState({state_.exporting, true});
    QPointer<GroupPackageController> self(this);
    std::optional<QString> failure;
    try {
        const auto built = packages_.buildGroupsArchive({group});
        if (built.isFailure()) {
            failure = reported(built.error(), "share");
        } else {
            auto sharing = packages_.shareArchive(built.value());
            // The archive and the task are locals of the frame and live until the share ends. The
            // bool inside a success isn't looked at, so either value ends without a notice.
            const Result<bool, ExportError> shared = co_await sharing;
            if (shared.isFailure()) failure = reported(shared.error(), "share");
        }
    } catch (...) {
        failure = unexpectedFailure(std::current_exception(), "share", QStringLiteral("Unable to share this group right now."));
    }
    if (!self) co_return;
    if (failure) Q_EMIT notice(false, *failure);
    setState({state_.exporting, false});
}

void GroupPackageController::setState(State next) {
    if (next == state_) return;
    // Stored before the signal, so a slot that calls state() sees the new flags.
    state_ = next;
    Q_EMIT changed();
}

}  // namespace sk
