/*
 * Checks the notifier that holds the draft of a list being edited: its order, the ids marked for
 * removal and whether it is dirty. Each test applies intents to a fresh notifier and compares the
 * complete state, so an unwanted change in another field fails too. Intents count only between
 * enter and cancel, and those that take a list key only for the list being edited.
 */
#include "state/lists/list_edit_mode_notifier.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sk {
namespace list_edit_mode_notifier_test {
namespace {

const QString kList = QStringLiteral("classes_list");
const QString kOtherList = QStringLiteral("groups_list");

// The expected state while kList is edited; a default-constructed ListEditState stands for no edit
// at all.
ListEditState editing(QStringList order, QSet<QString> softDeleted = {}, bool dirty = false) {
    ListEditState state;
    state.isActive = true;
    state.listKey = kList;
    state.draftOrder = std::move(order);
    state.draftSoftDeleted = std::move(softDeleted);
    state.isDirty = dirty;
    return state;
}

TEST(ListEditModeNotifierTest, EnterStartsACleanDraftInPlaceOfAnyEditAndCancelEndsIt) {
    ListEditModeNotifier notifier;
    EXPECT_EQ(notifier.state(), ListEditState{});
    notifier.enter(kOtherList, {"g1"});
    // Leaves the first edit dirty with a removal, so the next enter has something to clear.
    notifier.softDelete("g1");
    notifier.enter(kList, {"c1", "c2"});
    EXPECT_EQ(notifier.state(), editing({"c1", "c2"}));
    notifier.cancel();
    EXPECT_EQ(notifier.state(), ListEditState{});
}

TEST(ListEditModeNotifierTest, EachIntentChangesTheDraftOnlyWhereItApplies) {
    const struct {
        const char* name;
        std::function<void(ListEditModeNotifier&)> intent;
        ListEditState expected;
    } cases[] = {
        {"seed into an empty draft keeps it clean", [](auto& n) { n.seedDraftOrder(kList, {"c1"}); },
         editing({"c1"})},
        {"seed for another list", [](auto& n) { n.seedDraftOrder(kOtherList, {"c1"}); }, editing({})},
        {"a second seed", [](auto& n) { n.seedDraftOrder(kList, {"c1"}); n.seedDraftOrder(kList, {"c2"}); },
         editing({"c1"})},
        {"replace with a new order", [](auto& n) { n.replaceDraftOrder(kList, {"c2", "c1"}); },
         editing({"c2", "c1"}, {}, true)},
        {"replace for another list", [](auto& n) { n.replaceDraftOrder(kOtherList, {"c2"}); }, editing({})},
        {"soft delete then undo stays dirty", [](auto& n) { n.softDelete("c1"); n.undoSoftDelete("c1"); },
         editing({}, {}, true)},
        {"soft delete twice", [](auto& n) { n.softDelete("c1"); n.softDelete("c1"); },
         editing({}, {"c1"}, true)},
        {"undo of an id never deleted", [](auto& n) { n.undoSoftDelete("c9"); }, editing({}, {}, true)},
    };
    for (const auto& c : cases) {
        ListEditModeNotifier notifier;
        // The draft starts empty because a seed fills only an empty one: after c1 is seeded, the
        // seed with c2 is ignored. Undoing c9 marks the draft dirty even though its set of
        // removals was empty before and after.
        notifier.enter(kList, {});
        c.intent(notifier);
        EXPECT_EQ(notifier.state(), c.expected) << c.name;
    }
}

TEST(ListEditModeNotifierTest, ReplacingWithTheSameOrderChangesNothingAndNotifiesNobody) {
    ListEditModeNotifier notifier;
    notifier.enter(kList, {"c1", "c2"});
    // Attached after enter, so the signal from entering is not counted.
    QSignalSpy changed(&notifier, &ListEditModeNotifier::changed);
    notifier.replaceDraftOrder(kList, {"c1", "c2"});
    EXPECT_EQ(notifier.state(), editing({"c1", "c2"}));
    EXPECT_EQ(changed.count(), 0);
}

TEST(ListEditModeNotifierTest, NothingChangesWhileNotInEditMode) {
    ListEditModeNotifier notifier;
    notifier.seedDraftOrder(kList, {"c1"});
    notifier.replaceDraftOrder(kList, {"c1"});
    notifier.softDelete("c1");
    notifier.undoSoftDelete("c1");
    // Without a preceding enter, none of the four intents may start an edit or leave a trace.
    EXPECT_EQ(notifier.state(), ListEditState{});
}

}  // namespace
}  // namespace list_edit_mode_notifier_test
}  // namespace sk
