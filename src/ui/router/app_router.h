#pragma once

#include "ui/router/page_leave_guard.h"
#include "ui/router/route_table.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <vector>

namespace sk {

// The program's one router: where the teacher is, and the pages each navigator holds. The root
// navigator holds the start-up gate, the fallback page and the shell; the shell holds one
// navigator per section, and each keeps its page stack while another section is shown. A
// location that leads nowhere is handed to `logFailure` (whatever it throws is dropped) and shows
// the fallback page. `changed` after every navigation that changes the state.
//
// Leaving a page can be refused: with a leave check installed (the router view's, which asks the
// page on top through PageLeaveGuard), every navigation that would take the top page away or hide
// it (pop, go, goBack, goBranch, and a push that lands in another section or takes the root
// page's place) first asks, and goes ahead only on yes. A page that answers at once is left
// within the call; a page that asks the teacher is left once they answered. While one question is
// open, a further navigation that needs it only replaces the target; a push onto the shown
// navigator never asks, since the page stays below the new one. Main thread only.
class AppRouter final : public QObject {
    Q_OBJECT
public:
    // The first location when the platform hands over none (or only "/").
    static inline const QString kInitialLocation = QStringLiteral("/startup");

    // One page of the root navigator.
    struct RootEntry {
        enum class Kind { page, shell, fallback };
        Kind kind = Kind::page;
        RoutePage page;  // for `page` the route's page; for `fallback` the failed location only

        bool operator==(const RootEntry&) const = default;
    };

    struct State {
        std::vector<RootEntry> root;  // bottom first; empty before the first navigation
        NavDestination currentBranch = NavDestination::home;
        std::array<std::vector<RoutePage>, kNavDestinationCount> branches;  // each bottom first
        Location location;

        bool operator==(const State&) const = default;
    };

    using FailureLog = std::function<void(const RouteFailure&)>;
    // Asks the page on top whether it may be left.
    using LeaveCheck = std::function<QCoro::Task<LeaveAnswer>()>;

    // `table` must outlive the router.
    AppRouter(const RouteTable& table, FailureLog logFailure, QObject* parent = nullptr);

    const State& state() const { return state_; }
    const RouteTable& table() const { return table_; }
    // None: every page is left at once.
    void setLeaveCheck(LeaveCheck check) { leaveCheck_ = std::move(check); }
    // Whether a leave question is waiting for the teacher's answer.
    bool isAskingToLeave() const { return pendingLeave_.has_value(); }

    // Replaces the whole location: the target's branch gets the target's nested pages, the
    // other branches keep theirs.
    void go(const QString& location);
    // Puts the target's page on top of the current navigator (its own branch's when it lies in
    // the shown branch), so that pop comes back here. A target in another section shows that
    // section with the target's pages, after asking the page on top like `go`.
    void push(const QString& location);
    // Whether a page lies below the top one, in the root navigator or in the shown branch.
    bool canPop() const;
    // Takes the top page away; nothing when there is none to take.
    void pop();
    // The back action of a screen: pops when it can, else goes to `fallbackRoute`.
    void goBack(const QString& fallbackRoute);
    // Shows the branch as it was left (its top route when it was never shown). Selecting the
    // branch that shows already, with `initialLocation`, takes it back to its top route.
    void goBranch(NavDestination destination, bool initialLocation = false);

Q_SIGNALS:
    void changed();

private:
    void resolveInto(State& next, const QString& location, bool pushing);
    static Location topLocation(const State& state);
    // Shows `next`, after asking the top page when `next` takes it away or hides it.
    void navigate(State next);
    bool leavesTopPage(const State& next) const;
    // `next` without the page on top now, where `next` would keep it in a section left behind.
    State withoutTopPage(State next) const;
    QCoro::Task<> askThenShow();
    void setState(State next);

    const RouteTable& table_;
    FailureLog logFailure_;
    LeaveCheck leaveCheck_;
    std::optional<State> pendingLeave_;  // the target of the question that is open
    State state_;
};

}  // namespace sk
