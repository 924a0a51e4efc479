/*
 * Holds the list of unmatched locations in memory and mirrors it as JSON in the settings box.
 * Construction only schedules the load; the load replaces the list, sets the loaded flag and
 * prunes, and from then on each logged error is also written to the box. Changes to the list go
 * through one setter that signals only when the new list differs from the old.
 */
#include "state/navigation/navigation_error_notifier.h"

#include "application/settings/stored_json_setting.h"
#include "core/logging/log.h"
#include "domain/entities/navigation_error_json.h"

#include <QTimer>

namespace sk {
namespace {

const QString kNavigationErrorNotifierLog = QStringLiteral("NavigationError");
const QString kErrorsKey = QStringLiteral("errors");
const QString kRouteNotFound = QStringLiteral("Route not found");

}  // namespace

NavigationErrorNotifier::NavigationErrorNotifier(AppSettingsStore& box, const Clock& clock, UuidSource& ids)
    : box_(box), clock_(clock), ids_(ids) {
    // The zero timer runs the load from the event loop, after the constructor has returned, so
    // there is time to connect to changed() first. With `this` as the context, Qt drops the call
    // if the notifier is gone by then.
    QTimer::singleShot(0, this, [this] { initialize(); });
}

void NavigationErrorNotifier::initialize() {
    setState(loadErrors());
    loaded_ = true;
    pruneOldErrors();
}

// A failure fills `problem` and leads to the single log call at the end; a missing entry is no
// failure and gives an empty list without a log line.
std::vector<NavigationError> NavigationErrorNotifier::loadErrors() const {
    const auto stored = readStoredJson(box_, kErrorsKey);
    QString problem;
    std::vector<NavigationError> errors;
    if (stored.isFailure()) {
        problem = stored.error().reason;
    } else if (!stored.value()) {
        return errors;
    } else if (!stored.value()->is_array()) {
        problem = QStringLiteral("the stored JSON is not a list");
    } else {
        for (const Json& element : *stored.value()) {
            auto error = navigationErrorFromJson(element);
            if (error.isFailure()) {
                problem = toText(error.error());
                // One unreadable element rejects the whole list: the errors collected before it
                // are dropped too.
                break;
            }
            errors.push_back(std::move(error.value()));
        }
        if (problem.isEmpty()) return errors;
    }
    log("Failed to load navigation errors: " + problem, kNavigationErrorNotifierLog, LogLevel::severe);
    return {};
}

void NavigationErrorNotifier::pruneOldErrors() {
    const std::int64_t now = clock_.now().microsecondsSinceEpoch();
    std::vector<NavigationError> kept;
    // An error exactly 30 days old stays and one a microsecond older goes; a time ahead of the
    // clock gives a negative age and stays.
    for (const NavigationError& error : state_)
        if (now - error.occurredAt.microsecondsSinceEpoch() <= kRetentionMicroseconds) kept.push_back(error);
    // New errors are appended, so the oldest are in front: of 130 kept, the first 30 are erased.
    if (kept.size() > kRetainedCount) kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(kRetainedCount));
    const std::size_t removed = state_.size() - kept.size();
    // Without a removal there is nothing to write, so an ordinary start leaves the box untouched.
    if (removed == 0) return;
    setState(kept);
    saveErrors(kept);
    log("Pruned " + QString::number(removed) + " old navigation errors", kNavigationErrorNotifierLog);
}

void NavigationErrorNotifier::logError(const QString& location) {
    NavigationError error;
    error.id = ids_.next();
    error.requestedPath = navigationPathWithoutQuery(location);
    error.reason = kRouteNotFound;
    error.occurredAt = clock_.now().toUtc();
    std::vector<NavigationError> next = state_;
    next.push_back(error);
    setState(next);
    // Before the load, writing would overwrite the stored list with one that lacks its errors.
    if (loaded_) saveErrors(next);
    log("Navigation error logged: " + error.requestedPath + " \u2014 " + kRouteNotFound, kNavigationErrorNotifierLog);
}

void NavigationErrorNotifier::clearAll() {
    setState({});
    saveErrors({});
}

void NavigationErrorNotifier::saveErrors(const std::vector<NavigationError>& errors) {
    Json list = Json::array();
    for (const NavigationError& error : errors) list.push_back(navigationErrorToJson(error));
    const auto written = writeStoredJson(box_, kErrorsKey, list);
    if (written.isFailure())
        log("Failed to save navigation errors: " + toText(written.error()), kNavigationErrorNotifierLog, LogLevel::severe);
}

void NavigationErrorNotifier::setState(std::vector<NavigationError> next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
