/*
 * Checks the selection of list rows that belongs to one scope at a time. A table runs short
 * sequences of calls on a new notifier and compares the state they leave, and a second test checks
 * that a sync which changes nothing sends no signal.
 */
#include "state/lists/bulk_selection_notifier.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace bulk_selection_notifier_test {
namespace {

const QString kForms = kFormsLibrarySelectionScope;
const QString kClasses = kClassesListSelectionScope;

TEST(BulkSelectionNotifierTest, EachIntentGivesTheSelectionOfItsRow) {
    // An expected {} is the state with no scope, reached when the last id goes or the active scope
    // is cleared. It differs from {kForms, {}}, where start was given no ids but the scope stays
    // active. Calls for another scope part in two: start, selectAll and toggle replace the
    // selection, while clear and syncAvailable leave it alone.
    const struct {
        const char* name;
        std::function<void(BulkSelectionNotifier&)> intent;
        BulkSelectionState expected;
    } cases[] = {
        {"start", [](auto& n) { n.start(kForms, {"f1", "f2"}); }, {kForms, {"f1", "f2"}}},
        {"start with nothing keeps the scope", [](auto& n) { n.start(kForms, {}); }, {kForms, {}}},
        {"start drops another scope", [](auto& n) { n.start(kClasses, {"c1"}); n.selectAll(kForms, {"f1"}); },
         {kForms, {"f1"}}},
        {"toggle adds", [](auto& n) { n.start(kForms, {"f1"}); n.toggle(kForms, "f2"); }, {kForms, {"f1", "f2"}}},
        {"toggle removes", [](auto& n) { n.start(kForms, {"f1", "f2"}); n.toggle(kForms, "f2"); }, {kForms, {"f1"}}},
        {"toggle of the last id ends the selection", [](auto& n) { n.start(kForms, {"f1"}); n.toggle(kForms, "f1"); },
         {}},
        {"toggle in a new scope starts it", [](auto& n) { n.start(kClasses, {"c1"}); n.toggle(kForms, "f1"); },
         {kForms, {"f1"}}},
        {"toggle with no scope starts it", [](auto& n) { n.toggle(kForms, "f1"); }, {kForms, {"f1"}}},
        {"clear of the active scope", [](auto& n) { n.start(kForms, {"f1"}); n.clear(kForms); }, {}},
        {"clear of another scope", [](auto& n) { n.start(kForms, {"f1"}); n.clear(kClasses); }, {kForms, {"f1"}}},
        {"sync keeps the available ids", [](auto& n) { n.start(kForms, {"f1", "f2"}); n.syncAvailable(kForms, {"f2"}); },
         {kForms, {"f2"}}},
        {"sync with none left ends it", [](auto& n) { n.start(kForms, {"f1"}); n.syncAvailable(kForms, {"f9"}); }, {}},
        {"sync of another scope", [](auto& n) { n.start(kForms, {"f1"}); n.syncAvailable(kClasses, {}); },
         {kForms, {"f1"}}},
    };
    for (const auto& c : cases) {
        BulkSelectionNotifier notifier;
        c.intent(notifier);
        EXPECT_EQ(notifier.state(), c.expected) << c.name;
    }
}

TEST(BulkSelectionNotifierTest, SyncingWhenEverySelectedIdIsStillShownNotifiesNobody) {
    BulkSelectionNotifier notifier;
    notifier.start(kForms, {"f1", "f2"});
    // Attached after start, whose own change must not be counted. The extra id f3 is available but
    // not selected, so the selection stays f1 and f2.
    QSignalSpy changed(&notifier, &BulkSelectionNotifier::changed);
    notifier.syncAvailable(kForms, {"f1", "f2", "f3"});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(notifier.state().isSelected(kForms, "f1"));
    // An id counts as selected only together with its scope, so the same id in another list is
    // not.
    EXPECT_FALSE(notifier.state().isSelected(kClasses, "f1"));
}

}  // namespace
}  // namespace bulk_selection_notifier_test
}  // namespace sk
