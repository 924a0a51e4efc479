/*
 * Checks how AppRouter moves between locations and what it keeps: a root stack whose top is a
 * page, the shell or the fallback, and inside the shell one page stack for each section. go()
 * replaces the pages of a section, push() lays a page on top, goBranch() switches sections, and
 * pop() and goBack() return. Once a leave check is set, a move that would take away the shown page
 * waits for its answer. AppRouterLeaveTest holds that answer back, so its tests can look at the
 * router while the question is open.
 */
#include "ui/router/app_router.h"

#include "state/providers/provider_graph_fixture.h"
#include "state/providers/kit/value_notifier.h"
#include "state/providers/settings_providers.h"

#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

namespace sk {
namespace app_router_test {
namespace {

class AppRouterTest : public test::ProviderGraphFixture {
protected:
    NavigationErrorNotifier& errors() { return container->read(navigationErrorProvider); }

    // The callback captures the fixture and reads the error notifier at the time of the failure,
    // so building the router does not yet touch the notifier.
    AppRouter router{appRouteTable(), [this](const RouteFailure& failure) { errors().logError(failure.location.text()); }};

    // Lists a section's pages bottom first. It also works for a section that is not shown, which
    // is how the tests see that its stack was kept.
    QStringList pagesOf(NavDestination destination) const {
        QStringList names;
        for (const RoutePage& page : router.state().branches[branchIndex(destination)]) names.append(page.name);
        return names;
    }
    AppRouter::RootEntry::Kind top() const { return router.state().root.back().kind; }
};

TEST_F(AppRouterTest, AnUnknownLocationShowsTheFallbackAndAddsOneRouteNotFoundError) {
    // The notifier loads its list asynchronously, so the test waits before it adds an entry and
    // counts.
    ASSERT_TRUE(spinUntil([&] { return errors().isLoaded(); }));
    router.go("/nowhere/at-all?code=secret");
    EXPECT_EQ(top(), AppRouter::RootEntry::Kind::fallback);
    EXPECT_EQ(router.state().location.text(), "/nowhere/at-all?code=secret");
    ASSERT_EQ(errors().state().size(), 1u);
    // The router keeps the full location, but the logged path ends before the query, so
    // "code=secret" stays out of the log. The callback passes the whole text on, so the cut is
    // made behind logError().
    EXPECT_EQ(errors().state()[0].requestedPath, "/nowhere/at-all");
    EXPECT_EQ(errors().state()[0].reason, "Route not found");
}

TEST_F(AppRouterTest, AFailingLogStillShowsTheFallback) {
    // The exception must end inside go(): a log that fails may not stop the navigation.
    AppRouter throwing(appRouteTable(), [](const RouteFailure&) { throw std::runtime_error("log is gone"); });
    throwing.go("/nowhere");
    EXPECT_EQ(throwing.state().root.back().kind, AppRouter::RootEntry::Kind::fallback);
}

TEST_F(AppRouterTest, TheFirstLocationIsTheStartupGateAlsoForTheBareRoot) {
    // The route table has no route for "/" and fails on it, so it is the router that sends the
    // bare root to the startup gate.
    router.go("/");
    EXPECT_EQ(router.state().location.text(), "/startup");
    ASSERT_EQ(router.state().root.size(), 1u);
    EXPECT_EQ(router.state().root[0].page.name, "StartupGateScreen");
}

TEST_F(AppRouterTest, BranchStacksSurviveASwitchAndReselectingABranchReturnsItToItsRoot) {
    router.go("/records/r1/edit");
    router.go("/classes/c1");
    EXPECT_EQ(router.state().currentBranch, NavDestination::classes);
    EXPECT_EQ(pagesOf(NavDestination::records),
              QStringList({"RecordsScreen", "SavedRecordDetailScreen", "SavedRecordEditScreen"}));

    router.goBranch(NavDestination::records);
    EXPECT_EQ(router.state().location.text(), "/records/r1/edit");
    EXPECT_EQ(pagesOf(NavDestination::classes), QStringList({"ClassesScreen", "ClassDetailScreen"}));

    // The second argument asks for a reset: the two pages above the section's first page are
    // dropped. Without it, as in the call above, the section comes back as it was left.
    router.goBranch(NavDestination::records, true);
    EXPECT_EQ(router.state().location.text(), "/records");
    EXPECT_EQ(pagesOf(NavDestination::records), QStringList({"RecordsScreen"}));

    // A section never shown opens on its top route, through its redirects.
    router.goBranch(NavDestination::settings);
    EXPECT_EQ(router.state().location.text(), "/settings/general");
}

TEST_F(AppRouterTest, PushStacksOnTheShownBranchAndPopComesBack) {
    router.go("/classes");
    router.push("/classes/c1/students/s1");
    // The class page is missing here because push() adds only the last page of a location. go() to
    // the same location would put ClassDetailScreen in between.
    EXPECT_EQ(pagesOf(NavDestination::classes), QStringList({"ClassesScreen", "StudentDetailScreen"}));
    ASSERT_TRUE(router.canPop());
    router.pop();
    EXPECT_EQ(router.state().location.text(), "/classes");
    EXPECT_FALSE(router.canPop());
    // With nothing to go back to, pop() does nothing and leaves the section on its first page.
    router.pop();
    EXPECT_EQ(router.state().location.text(), "/classes");

    // An unknown location is pushed on the root stack, over the shell, so one pop uncovers the
    // shell again.
    router.push("/nowhere");
    EXPECT_EQ(top(), AppRouter::RootEntry::Kind::fallback);
    ASSERT_TRUE(router.canPop());
    router.pop();
    EXPECT_EQ(top(), AppRouter::RootEntry::Kind::shell);
}

TEST_F(AppRouterTest, TheBackActionPopsWhenItCanElseGoesToItsFallbackRoute) {
    // Nested pages lie under the privacy policy: back shows the one below it.
    router.go("/settings/app-info/privacy");
    router.goBack("/settings/general");
    EXPECT_EQ(router.state().location.text(), "/settings/app-info");
    // Reached directly with nothing below: the screen's fallback route.
    router.go("/classes");
    router.goBack("/home");
    EXPECT_EQ(router.state().location.text(), "/home");

    router.go("/settings/theme");
    router.push("/settings/usage");
    router.goBack("/home");
    EXPECT_EQ(router.state().location.text(), "/settings/theme");
}

TEST_F(AppRouterTest, ChangedFiresOnlyOnARealChange) {
    int changes = 0;
    QObject::connect(&router, &AppRouter::changed, [&] { ++changes; });
    router.go("/home");
    // Going where the router already is, and popping with nothing below, are no changes, so the
    // count stays at one.
    router.go("/home");
    router.pop();
    EXPECT_EQ(changes, 1);
}

// A top page whose answer the test gives when it likes: none until then.
class AppRouterLeaveTest : public AppRouterTest {
protected:
    AppRouterLeaveTest() {
        // A coroutine lambda's captures live in the closure and not in the coroutine's frame, so
        // the stored check must stay alive while a question is open.
        router.setLeaveCheck([this]() -> QCoro::Task<LeaveAnswer> {
            ++asks;
            while (!answer.state()) co_await qCoro(&answer, &ProviderState::changed);
            // Copied before the clear, which empties the state it points into. Without the clear,
            // the next question would find the old answer and not wait.
            const LeaveAnswer given = *answer.state();
            answer.clear();
            co_return given;
        });
    }
    void answerWith(bool mayLeave) { answerWith(mayLeave ? LeaveAnswer::leave : LeaveAnswer::stay); }
    void answerWith(LeaveAnswer given) {
        // Setting the value wakes the waiting check, and the event pass lets the held navigation
        // finish. Call this only while a question is open: an answer given too early stays in
        // `answer` and settles the next question at once. That is why the loops below test
        // isAskingToLeave() first.
        answer.set(given);
        QCoreApplication::processEvents();
    }

    ValueNotifier<std::optional<LeaveAnswer>> answer;
    int asks = 0;
};

// A check that never suspends must not make the navigation asynchronous: the location is read
// right after pop(), without an event pass.
TEST_F(AppRouterTest, APageThatAnswersAtOnceIsLeftWithinTheCall) {
    int asks = 0;
    router.setLeaveCheck([&asks]() -> QCoro::Task<LeaveAnswer> {
        ++asks;
        co_return LeaveAnswer::leave;
    });
    router.go("/classes/c1");
    EXPECT_EQ(asks, 0) << "nothing was shown before";
    router.pop();
    EXPECT_EQ(router.state().location.text(), "/classes");
    EXPECT_EQ(asks, 1);
    EXPECT_FALSE(router.isAskingToLeave());
}

TEST_F(AppRouterLeaveTest, StayKeepsThePageAndLeaveGoesWhereTheTeacherAsked) {
    router.go("/classes/c1");
    router.pop();
    EXPECT_TRUE(router.isAskingToLeave());
    EXPECT_EQ(router.state().location.text(), "/classes/c1") << "nothing moves while the question is open";
    answerWith(false);
    EXPECT_EQ(router.state().location.text(), "/classes/c1");
    EXPECT_FALSE(router.isAskingToLeave());

    // A page lies below, so "/home" is not used and the answer leads to "/classes".
    router.goBack("/home");
    answerWith(true);
    EXPECT_EQ(router.state().location.text(), "/classes");
    EXPECT_EQ(asks, 2);
}

TEST_F(AppRouterLeaveTest, APushOrADeeperPageOfTheSameSectionDoesNotAskButASwitchAndADeepLinkDo) {
    router.go("/classes/c1");
    // The question is asked when the shown page would be taken away. A push covers it and a deeper
    // page of the same section keeps it below, so neither asks; a pop, a switch of section and a
    // link into another one do.
    router.push("/classes/c1/students/s1");
    router.pop();
    EXPECT_EQ(asks, 1) << "taking the student page away asks it";
    answerWith(true);
    router.go("/classes/c1/students/s2");
    EXPECT_EQ(asks, 1) << "the class page stays below the student page";
    EXPECT_EQ(router.state().location.text(), "/classes/c1/students/s2");

    router.goBranch(NavDestination::groups);
    EXPECT_EQ(asks, 2);
    answerWith(false);
    EXPECT_EQ(router.state().currentBranch, NavDestination::classes);
    router.go("/records/r1");
    EXPECT_EQ(asks, 3);
    answerWith(true);
    EXPECT_EQ(router.state().location.text(), "/records/r1");
}

TEST_F(AppRouterLeaveTest, APushIntoAnotherSectionOrOverARootPageAsksLikeALinkThatReplacesIt) {
    struct Case {
        const char* name;
        const char* from;
        const char* pushed;
        const char* stays;
    };
    const Case cases[] = {
        {"into another section", "/classes/c1", "/records/r1", "/classes/c1"},
        {"over a page of the root navigator", "/startup", "/classes/c1", "/startup"},
    };
    for (const Case& row : cases) {
        asks = 0;
        router.go(row.from);
        // In the second turn the router still stands on "/records/r1" from the first, so going to
        // "/startup" asks and has to be answered. `before` is read after that, so only the push is
        // counted.
        if (router.isAskingToLeave()) answerWith(true);
        const int before = asks;
        router.push(row.pushed);
        EXPECT_EQ(asks, before + 1) << row.name;
        answerWith(false);
        EXPECT_EQ(router.state().location.text(), row.stays) << row.name << ": no keeps the page";
        router.push(row.pushed);
        answerWith(true);
        EXPECT_EQ(router.state().location.text(), row.pushed) << row.name << ": yes leaves it";
    }
}

TEST_F(AppRouterLeaveTest, ANavigationWhileTheQuestionIsOpenOnlyReplacesItsTarget) {
    router.go("/classes/c1");
    router.pop();
    // The question from pop() is still open, so this asks no second one. It puts "/groups" in
    // place of "/classes", and the one answer then leads there.
    router.go("/groups");
    EXPECT_EQ(asks, 1);
    answerWith(true);
    EXPECT_EQ(router.state().location.text(), "/groups");
}

// A page whose edits the teacher discarded is not kept in the section that was left: coming back
// shows the page below it. Where the navigation takes the page away anyway, or keeps the section
// shown, the answer changes nothing.
TEST_F(AppRouterLeaveTest, ADiscardedPageIsTakenOffTheSectionItWasLeftIn) {
    struct Case {
        const char* name;
        std::function<void()> leave;
        const char* location;
        // Where the classes section stands when it is shown again after the move.
        const char* classesOnReturn;
    };
    const std::vector<Case> cases = {
        {"a rail click, discarded", [this] { router.goBranch(NavDestination::groups); }, "/groups", "/classes/c1"},
        {"a link to another section, discarded", [this] { router.go("/records/r1"); }, "/records/r1", "/classes/c1"},
        {"back, discarded", [this] { router.pop(); }, "/classes/c1", "/classes/c1"},
    };
    for (const Case& row : cases) {
        router.go("/classes/c1/students/s1");
        // Only a move that takes the shown page away leaves a question here; the first turn has no
        // page yet, and from "/classes/c1" the student page is only a deeper one.
        if (router.isAskingToLeave()) answerWith(true);
        row.leave();
        ASSERT_TRUE(router.isAskingToLeave()) << row.name;
        answerWith(LeaveAnswer::discard);
        EXPECT_EQ(router.state().location.text(), row.location) << row.name;
        router.goBranch(NavDestination::classes);
        // Coming back leaves a page of the other section, which asks as well. Its answer is a
        // plain leave, so it drops nothing.
        if (router.isAskingToLeave()) answerWith(true);
        EXPECT_EQ(router.state().location.text(), row.classesOnReturn) << row.name;
    }

    // The same switch with a plain leave, for contrast: the student page is still on top when the
    // section returns.
    router.go("/classes/c1/students/s1");
    router.goBranch(NavDestination::groups);
    answerWith(LeaveAnswer::leave);
    router.goBranch(NavDestination::classes);
    answerWith(true);
    EXPECT_EQ(router.state().location.text(), "/classes/c1/students/s1") << "a page only left is kept";

    router.go("/classes");
    answerWith(true);
    // The discarded page is the only one in its section, and a section must keep its first page,
    // so it is not taken off.
    router.goBranch(NavDestination::groups);
    answerWith(LeaveAnswer::discard);
    router.goBranch(NavDestination::classes);
    answerWith(true);
    EXPECT_EQ(router.state().location.text(), "/classes") << "a section's own first page stays";
}

}  // namespace
}  // namespace app_router_test
}  // namespace sk
