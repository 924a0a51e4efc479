/*
 * Turns requested locations into a new navigation state and decides whether the top page must
 * agree first. The public calls build a changed copy of the state and hand it to navigate, which
 * shows it at once or parks it in pendingLeave_ while the leave check runs. setState alone
 * replaces the current state and emits `changed`, so until then readers see the old one.
 */
#include "ui/router/app_router.h"

#include <QPointer>

#include <algorithm>

namespace sk {

namespace {

AppRouter::RootEntry shellEntry() { return {AppRouter::RootEntry::Kind::shell, {}}; }

bool showsShell(const AppRouter::State& state) {
    return !state.root.empty() && state.root.back().kind == AppRouter::RootEntry::Kind::shell;
}

}  // namespace

AppRouter::AppRouter(const RouteTable& table, FailureLog logFailure, QObject* parent)
    : QObject(parent), table_(table), logFailure_(std::move(logFailure)) {}

void AppRouter::go(const QString& location) {
    State next = state_;
    resolveInto(next, location, false);
    navigate(std::move(next));
}

void AppRouter::push(const QString& location) {
    State next = state_;
    resolveInto(next, location, true);
    navigate(std::move(next));
}

void AppRouter::resolveInto(State& next, const QString& text, bool pushing) {
    const QString wanted = text.isEmpty() || text == QLatin1String("/") ? kInitialLocation : text;
    const RouteResolution resolution = table_.resolve(Location::parse(wanted));
    if (const auto* failure = std::get_if<RouteFailure>(&resolution)) {
        try {
            if (logFailure_) logFailure_(*failure);
        } catch (...) {
            // The log is for the developer; the teacher still gets the fallback page.
        }
        // `go` starts a fresh root stack, while `push` leaves what is there below the fallback
        // page, so pop can return to it.
        if (!pushing) next.root.clear();
        next.root.push_back({RootEntry::Kind::fallback, {{}, failure->location, {}}});
    } else {
        const auto& match = std::get<RouteMatch>(resolution);
        if (!match.branch) {
            if (!pushing) next.root.clear();
            next.root.push_back({RootEntry::Kind::page, match.pages.back()});
        } else if (pushing && showsShell(next) && next.currentBranch == *match.branch) {
            // Only the last page is added: pushing /classes/3/students/8 over the classes list
            // gives list, student, without the class page between them.
            next.branches[branchIndex(*match.branch)].push_back(match.pages.back());
        } else {
            // Any root page above the shell is dropped, and the section's old stack is replaced by
            // the target's full chain of pages.
            next.root = {shellEntry()};
            next.currentBranch = *match.branch;
            next.branches[branchIndex(*match.branch)] = match.pages;
        }
    }
    // Taken from the page that ends on top, not from the text asked for, so location and stacks
    // agree.
    next.location = topLocation(next);
}

bool AppRouter::canPop() const {
    if (state_.root.size() > 1) return true;
    return showsShell(state_) && state_.branches[branchIndex(state_.currentBranch)].size() > 1;
}

void AppRouter::pop() {
    if (!canPop()) return;
    State next = state_;
    // Root pages cover the shell, so they go first; the section's stack shrinks only once the
    // shell is alone.
    if (next.root.size() > 1) {
        next.root.pop_back();
    } else {
        next.branches[branchIndex(next.currentBranch)].pop_back();
    }
    next.location = topLocation(next);
    navigate(std::move(next));
}

void AppRouter::goBack(const QString& fallbackRoute) {
    if (canPop()) {
        pop();
    } else {
        go(fallbackRoute);
    }
}

void AppRouter::goBranch(NavDestination destination, bool initialLocation) {
    const auto& pages = state_.branches[branchIndex(destination)];
    if (initialLocation || pages.empty()) {
        go(table_.branchRootPath(destination));
        return;
    }
    // The section's stack is left untouched, so its last top page shows again and gives the
    // location.
    State next = state_;
    next.root = {shellEntry()};
    next.currentBranch = destination;
    next.location = topLocation(next);
    navigate(std::move(next));
}

Location AppRouter::topLocation(const State& state) {
    if (state.root.empty()) return {};
    if (showsShell(state)) {
        const auto& pages = state.branches[branchIndex(state.currentBranch)];
        return pages.empty() ? Location{} : pages.back().location;
    }
    return state.root.back().page.location;
}

bool AppRouter::leavesTopPage(const State& next) const {
    if (state_.root.empty()) return false;
    // [A, B] is kept by [A, B, C], but not by [A] or [A, C]. The size test comes first, as
    // std::equal would otherwise read past the end of a shorter `after`.
    const auto keepsPrefix = [](const auto& before, const auto& after) {
        return after.size() >= before.size() && std::equal(before.begin(), before.end(), after.begin());
    };
    // A page kept at its place in its navigator, and that navigator still shown, stays with its
    // edits, also when something now covers it.
    if (!showsShell(state_)) return !keepsPrefix(state_.root, next.root);
    if (next.root.empty() || next.root.front().kind != RootEntry::Kind::shell) return true;
    if (next.currentBranch != state_.currentBranch) return true;
    const std::size_t branch = branchIndex(state_.currentBranch);
    return !keepsPrefix(state_.branches[branch], next.branches[branch]);
}

void AppRouter::navigate(State next) {
    // One question at a time: the latest target wins, and the answer already awaited decides about
    // it.
    if (pendingLeave_) {
        pendingLeave_ = std::move(next);
        return;
    }
    if (next == state_) return;
    if (!leaveCheck_ || !leavesTopPage(next)) {
        setState(std::move(next));
        return;
    }
    pendingLeave_ = std::move(next);
    askThenShow();
}

AppRouter::State AppRouter::withoutTopPage(State next) const {
    if (!showsShell(state_)) return next;
    const std::size_t branch = branchIndex(state_.currentBranch);
    const auto& before = state_.branches[branch];
    auto& after = next.branches[branch];
    // Only a page still at its place in its section, with a page below it to come back to.
    if (before.size() < 2 || after.size() < before.size() || !std::equal(before.begin(), before.end(), after.begin()))
        return next;
    // Leaving forms at [list, editor] for classes with discard turns the forms stack into [list],
    // so the editor isn't there on return.
    after.erase(after.begin() + std::ptrdiff_t(before.size() - 1));
    next.location = topLocation(next);
    return next;
}

QCoro::Task<> AppRouter::askThenShow() {
    const QPointer<AppRouter> alive(this);
    auto asking = leaveCheck_();
    const LeaveAnswer answer = co_await asking;
    // The router may be destroyed while the question is open, so no member is touched before this
    // test.
    if (!alive) co_return;
    // Cleared before setState, so a navigation started by a `changed` handler is treated as new
    // and not stored as a pending target.
    std::optional<State> target = std::exchange(pendingLeave_, std::nullopt);
    if (answer == LeaveAnswer::stay || !target) co_return;
    setState(answer == LeaveAnswer::discard ? withoutTopPage(std::move(*target)) : std::move(*target));
}

void AppRouter::setState(State next) {
    if (next == state_) return;
    // Assigned before the signal, so handlers that call state() read the new one.
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
