#pragma once

#include "ui/router/route_table.h"

#include <QObject>

#include <array>
#include <functional>
#include <vector>

namespace sk {

// The program's one router: where the teacher is, and the pages each navigator holds. The root
// navigator holds the start-up gate, the fallback page and the shell; the shell holds one
// navigator per section, and each keeps its page stack while another section is shown. A
// location that leads nowhere is handed to `logFailure` (whatever it throws is dropped) and shows
// the fallback page. `changed` after every navigation that changes the state. Main thread only.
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

    // `table` must outlive the router.
    AppRouter(const RouteTable& table, FailureLog logFailure, QObject* parent = nullptr);

    const State& state() const { return state_; }
    const RouteTable& table() const { return table_; }

    // Replaces the whole location: the target's branch gets the target's nested pages, the
    // other branches keep theirs.
    void go(const QString& location);
    // Puts the target's page on top of the current navigator (its own branch's when it lies in
    // the shown branch), so that pop comes back here.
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
    void setState(State next);

    const RouteTable& table_;
    FailureLog logFailure_;
    State state_;
};

}  // namespace sk
