#pragma once

#include "application/home/home_dashboard_service.h"
#include "state/providers/kit/async_value.h"
#include "state/providers/kit/provider_state.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace sk {

// What the home pages show: the stored dashboard as its stream delivers it, the error of the last
// change that failed (until a change succeeds or the stream delivers again), and whether a change
// is under way (adding a picture takes a moment).
struct HomeDashboardNotifierState {
    AsyncValue<HomeDashboardState> dashboard = AsyncValue<HomeDashboardState>::loading();
    std::optional<HomeDashboardError> lastError;
    bool busy = false;

    bool operator==(const HomeDashboardNotifierState&) const = default;
};

// Puts the home dashboard service in front of the home pages: made with the stream's current
// value, it turns each change into true (stored; the state takes the saved document) or false
// (refused or not stored; the document stays as it was and `lastError` says why), so a refused
// note never empties the page. The service must outlive it; a change still running when the
// notifier goes completes without it. Main thread only.
class HomeDashboardNotifier final : public ProviderState {
public:
    HomeDashboardNotifier(AsyncValue<HomeDashboardState> current, HomeDashboardService& service);

    const HomeDashboardNotifierState& state() const { return state_; }

    bool addTodo(const QString& text);
    bool updateTodo(const QString& id, const QString& text);
    bool toggleTodo(const QString& id);
    bool deleteTodo(const QString& id);
    bool clearCompletedTodos();
    QCoro::Task<bool> addImage(QByteArray bytes, QString fileName);
    bool setActiveImage(const QString& sha256);
    bool deleteImage(const QString& sha256);

private:
    bool applyResult(const Result<HomeDashboardState, HomeDashboardError>& result);
    void setState(HomeDashboardNotifierState next);

    HomeDashboardService& service_;
    HomeDashboardNotifierState state_;
};

}  // namespace sk
