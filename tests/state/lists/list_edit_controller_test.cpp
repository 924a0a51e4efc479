/*
 * Drives ListEditController together with the edit mode, list order and item override notifiers it
 * is given, all read from the fixture's container. Most tests put a draft into edit mode, call
 * save or cancel, and then read the notifiers to see what was stored and whether the edit ended.
 * Where removal needs an answer, a handler coroutine waits on a notifier that the test sets, so a
 * test can act while a save is half done.
 */
#include "state/lists/list_edit_controller.h"

#include "state/lists/list_edit_mode_notifier.h"
#include "state/providers/kit/value_notifier.h"
#include "state/providers/settings_providers.h"
#include "state/settings/item_overrides_notifier.h"
#include "state/settings/list_order_notifier.h"
#include "state/settings/settings_notifier_fixture.h"

#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace list_edit_controller_test {
namespace {

const QString kList = QStringLiteral("forms_library");

class ListEditControllerTest : public test::SettingsNotifierFixture {
protected:
    // GoogleTest builds a new fixture for each test, so both stores' writes are drained before
    // each test body starts.
    ListEditControllerTest() { drainAll(); }

    ListEditModeNotifier& editMode() { return container->read(listEditModeProvider); }
    ListOrderNotifier& orders() { return container->read(listOrderProvider); }
    ItemOverridesNotifier& overrides() { return container->read(itemOverridesProvider); }
    void drainAll() {
        drain(orders().writes());
        drain(overrides().writes());
    }

    // Returned as a unique_ptr so that a test can destroy the controller while its save is still
    // running. Without an argument the controller gets no removal handler.
    std::unique_ptr<ListEditController> makeController(ListRemovalHandler removal = {}) {
        return std::make_unique<ListEditController>(ListEditController::Notifiers{editMode(), orders(), overrides()},
                                                    kList, std::move(removal));
    }
    // A removal handler that records what it was asked and answers once the test says so.
    ListRemovalHandler gatedRemoval() {
        return [this](QStringList ids) -> QCoro::Task<bool> {
            // Recorded before any waiting, so the number of entries equals the number of times the
            // handler was asked.
            asked.push_back(ids);
            while (!answer.state()) co_await qCoro(&answer, &ProviderState::changed);
            // The loop tests whether an answer exists, not its value, so false ends the wait just
            // as true does. An answer set before the save means no wait at all.
            co_return *answer.state();
        };
    }
    // b moved before a, c removed.
    void editWithRemoval() {
        editMode().enter(kList, {"a", "b", "c"});
        // c stays in the draft order and is only marked as deleted afterwards; the save has to
        // drop it, leaving b, a.
        editMode().replaceDraftOrder(kList, {"b", "a", "c"});
        editMode().softDelete("c");
    }

    // Empty means not answered yet.
    ValueNotifier<std::optional<bool>> answer;
    std::vector<QStringList> asked;
};

TEST_F(ListEditControllerTest, SavingWithoutARemovalHandlerStoresTheKeptOrderHidesTheRemovedAndEndsEditMode) {
    auto controller = makeController();
    editWithRemoval();
    ASSERT_TRUE(controller->canSave());
    QCoro::waitFor(controller->save());
    EXPECT_EQ(orders().state().getOrder(kList), (QStringList{"b", "a"}));
    // With no handler to delete c for good, the save only hides it.
    EXPECT_EQ(overrides().state().softDeleted, QStringList{"c"});
    EXPECT_FALSE(editMode().state().isActive);
    EXPECT_FALSE(controller->isSaving());
}

TEST_F(ListEditControllerTest, ARemovalHandlerAnsweringYesDeletesForGoodAndClearsTheOverridesOfWhatItDeleted) {
    // Gives c a rename beforehand, so the test can tell that the save clears it.
    overrides().applyBatch({}, [] {
        OrderedMap<QString> renames;
        renames.insert("c", "Old name");
        return renames;
    }());
    auto controller = makeController(gatedRemoval());
    editWithRemoval();
    answer.set(true);
    QCoro::waitFor(controller->save());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QStringList{"c"});
    EXPECT_EQ(orders().state().getOrder(kList), (QStringList{"b", "a"}));
    EXPECT_EQ(overrides().state(), ItemOverrides{}) << "nothing is hidden, and c's rename is gone";
    EXPECT_FALSE(editMode().state().isActive);
}

TEST_F(ListEditControllerTest, ARemovalHandlerAnsweringNoKeepsEditModeAndTheDraft) {
    auto controller = makeController(gatedRemoval());
    editWithRemoval();
    // A copy of the whole state, so the comparison after the refusal covers the order, the removed
    // ids and the dirty flag together.
    const ListEditState before = editMode().state();
    answer.set(false);
    QCoro::waitFor(controller->save());
    EXPECT_EQ(editMode().state(), before);
    EXPECT_EQ(orders().state().getOrder(kList), QStringList());
    EXPECT_FALSE(controller->isSaving());
    EXPECT_TRUE(controller->canSave()) << "the teacher can try again";
}

TEST_F(ListEditControllerTest, OnceTheHandlerSaysYesTheSaveFinishesEvenWhenTheToolbarIsGone) {
    auto controller = makeController(gatedRemoval());
    editWithRemoval();
    // No answer is set yet, so the save stops inside the handler and isSaving can be observed.
    auto saving = controller->save();
    EXPECT_TRUE(controller->isSaving());
    // From here on the save must finish without the controller. The notifiers belong to the
    // container and are still there to receive the result.
    controller.reset();
    answer.set(true);
    QCoro::waitFor(std::move(saving));
    EXPECT_EQ(orders().state().getOrder(kList), (QStringList{"b", "a"}));
    EXPECT_FALSE(editMode().state().isActive);
}

TEST_F(ListEditControllerTest, ASecondSaveWhileOneRunsDoesNothing) {
    auto controller = makeController(gatedRemoval());
    editWithRemoval();
    auto first = controller->save();
    // The first save is still waiting for its answer, so this one must return without asking the
    // handler again.
    auto second = controller->save();
    EXPECT_FALSE(controller->canSave());
    answer.set(true);
    QCoro::waitFor(std::move(first));
    QCoro::waitFor(std::move(second));
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(ListEditControllerTest, CancelAsksOnlyWhenTheDraftIsDirtyAndKeepsEditModeUnlessTheAnswerIsYes) {
    auto controller = makeController();
    int asks = 0;
    editMode().enter(kList, {"a", "b"});
    // The comma expression counts the question and then answers no.
    controller->cancel([&] { return ++asks, false; });
    EXPECT_EQ(asks, 0);
    EXPECT_FALSE(editMode().state().isActive) << "a clean draft ends without a question";

    editMode().enter(kList, {"a", "b"});
    editMode().replaceDraftOrder(kList, {"b", "a"});
    controller->cancel([&] { return ++asks, false; });
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(editMode().state().isActive);
    controller->cancel([&] { return ++asks, true; });
    EXPECT_FALSE(editMode().state().isActive);
    // Cancelling drops the moved order b, a instead of writing it.
    EXPECT_EQ(orders().state().getOrder(kList), QStringList()) << "nothing was stored";
}

TEST_F(ListEditControllerTest, EnteringStartsFromTheIdsShownElseFromTheStoredOrder) {
    auto controller = makeController();
    orders().setOrder(kList, {"s2", "s1"});
    controller->enter(std::nullopt);
    EXPECT_EQ(editMode().state().draftOrder, (QStringList{"s2", "s1"}));
    // The ids passed in win over the stored s2, s1, and entering again replaces the draft already
    // open.
    controller->enter(QStringList{"x", "y"});
    EXPECT_EQ(editMode().state().draftOrder, (QStringList{"x", "y"}));
    EXPECT_TRUE(controller->isEditing());
}

}  // namespace
}  // namespace list_edit_controller_test
}  // namespace sk
