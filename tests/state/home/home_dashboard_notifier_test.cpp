/*
 * Exercises the notifier behind the home page against the fixture's stored dashboard. Operations
 * answer true or false, and the tests compare the notifier's state with what storage holds: a
 * failure sets lastError and keeps the last document on show, a success clears the error and shows
 * the stored one. Adding a picture is a task that has to be awaited, with busy set in the
 * meantime.
 */
#include "state/home/home_dashboard_notifier.h"

#include "application/home/home_dashboard_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sk {
namespace home_dashboard_notifier_test {
namespace {

class HomeDashboardNotifierTest : public test::HomeDashboardFixture {
protected:
    HomeDashboardState storedFirstNote() {
        storeNotes({note("n1", "Mark the essays")});
        return storedDashboard();
    }

    // Must stay above the notifier: initialising it stores note n1, and the notifier then starts
    // from that same document.
    HomeDashboardState shown = storedFirstNote();
    HomeDashboardNotifier notifier{AsyncValue<HomeDashboardState>::data(shown), dashboard};
};

TEST_F(HomeDashboardNotifierTest, ABlankNoteAnswersFalseAndThePageStillShowsTheLastDocument) {
    EXPECT_FALSE(notifier.addTodo("   "));
    EXPECT_EQ(notifier.state().dashboard, AsyncValue<HomeDashboardState>::data(shown));
    EXPECT_EQ(notifier.state().lastError, HomeDashboardError::invalidInput);
    // The text is fine but the id names no note, so the error changes from invalidInput to
    // notFound.
    EXPECT_FALSE(notifier.updateTodo("missing", "Text"));
    EXPECT_EQ(notifier.state().lastError, HomeDashboardError::notFound);
    EXPECT_EQ(notifier.state().dashboard, AsyncValue<HomeDashboardState>::data(shown));

    EXPECT_TRUE(notifier.addTodo("Buy chalk"));
    // A success wipes the error left by the failed calls before it.
    EXPECT_EQ(notifier.state().lastError, std::nullopt);
    ASSERT_TRUE(notifier.state().dashboard.hasData());
    EXPECT_EQ(notifier.state().dashboard.data(), storedDashboard());
    EXPECT_EQ(storedDashboard().todoNotes.size(), 2u);
}

TEST_F(HomeDashboardNotifierTest, AnOutboxThatFailsOnceStillStoresTheNoteOnce) {
    // Makes the outbox refuse its writes during the next call; the note must be stored all the
    // same, and just once.
    outboxSettings.refusedPrefix = kOutboxPrefix;
    EXPECT_TRUE(notifier.addTodo("Buy chalk"));
    outboxSettings.refusedPrefix.clear();
    const HomeDashboardState state = storedDashboard();
    ASSERT_EQ(state.todoNotes.size(), 2u);
    // The new note goes in front of n1.
    EXPECT_EQ(state.todoNotes[0].text, "Buy chalk");
    EXPECT_EQ(notifier.state().dashboard.data(), state);

    EXPECT_TRUE(notifier.toggleTodo(state.todoNotes[0].id));
    const std::vector<Json> payloads = dashboardPayloads();
    ASSERT_FALSE(payloads.empty());
    // The payload sent for the toggle carries the whole list, so the note whose own outbox write
    // was refused still gets out.
    EXPECT_EQ(payloads.back()["state"]["todoNotes"].size(), 2u);
}

TEST_F(HomeDashboardNotifierTest, AddingAPictureIsBusyUntilItIsStoredAndEachOperationAnswers) {
    QSignalSpy changes(&notifier, &ProviderState::changed);
    auto adding = notifier.addImage(picture(Qt::red), "Timetable");
    // Checked before the task is awaited: busy is set by the call itself, while the page still
    // shows the old document.
    EXPECT_TRUE(notifier.state().busy);
    EXPECT_EQ(notifier.state().dashboard, AsyncValue<HomeDashboardState>::data(shown));
    EXPECT_TRUE(test::awaitTask(std::move(adding)));
    EXPECT_FALSE(notifier.state().busy);
    ASSERT_EQ(notifier.state().dashboard.data().images.size(), 1u);
    // Later calls name the picture by this hash, so it is read here before anything else changes.
    const QString sha256 = notifier.state().dashboard.data().images[0].sha256;

    EXPECT_FALSE(test::awaitTask(notifier.addImage("not a picture", "Timetable")));
    EXPECT_EQ(notifier.state().lastError, HomeDashboardError::invalidImage);
    EXPECT_FALSE(notifier.state().busy);
    EXPECT_TRUE(notifier.setActiveImage(sha256));
    EXPECT_TRUE(notifier.toggleTodo("n1"));
    EXPECT_TRUE(notifier.clearCompletedTodos());
    // The toggle completed n1 and the clear removed it, so there is nothing left to delete.
    EXPECT_FALSE(notifier.deleteTodo("n1"));
    EXPECT_TRUE(notifier.deleteImage(sha256));
    EXPECT_TRUE(notifier.state().dashboard.data().images.empty());
    EXPECT_TRUE(notifier.state().dashboard.data().todoNotes.empty());
    // A lower bound: seven operations were asked for, and the first alone changes the state twice,
    // busy on and then off.
    EXPECT_GE(changes.size(), 8);
}

}  // namespace
}  // namespace home_dashboard_notifier_test
}  // namespace sk
