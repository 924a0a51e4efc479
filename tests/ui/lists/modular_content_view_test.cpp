/*
 * Checks the view around a list: which header it shows (search, edit mode or selection) and what
 * its toolbars do. The header follows notifiers held in the provider container, so a test can
 * change them directly or through the buttons and see the same result, and two views made in one
 * test share them. Removals and bulk deletes go to handlers that wait until the test answers,
 * which leaves the time in between open to checks. Dialogs are answered by the recording desktop,
 * whose answer is set before the dialog opens.
 */
#include "ui/lists/modular_content_view.h"

#include "state/providers/kit/value_notifier.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/settings_providers.h"
#include "state/settings/list_order_notifier.h"
#include "state/settings/page_view_settings_notifier.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/lists/bulk_selection_toolbar.h"
#include "ui/lists/list_edit_toolbar.h"
#include "ui/lists/modular_search_sort_toolbar.h"
#include "ui/lists/modular_sort_sheet.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace modular_content_view_test {
namespace {

const QString kList = QStringLiteral("forms_library");
const QString kScope = QStringLiteral("bulk-selection:forms-library");

class ModularContentViewTest : public test::ProviderGraphFixture {
protected:
    // Read from the same container as the accessors below, so the view and the test work on the
    // same notifiers.
    ModularViewSeams seams() {
        return {container->read(pageViewSettingsNotifierProvider), editMode(), selection(),
                container->read(listOrderProvider), container->read(itemOverridesProvider), desktop};
    }
    ModularViewOptions options(PageViewContext context = PageViewContext::formsHome) {
        ModularViewOptions made;
        made.context = context;
        made.searchHint = "Search forms";
        made.sortOptions = buildStandardSortOptions();
        made.editEnabled = true;
        made.listKey = kList;
        made.selectionScope = kScope;
        return made;
    }
    std::unique_ptr<ModularContentView> make(ModularViewOptions made) {
        // The handlers in the options move into the view, so a test that sets one passes its
        // options with std::move and does not use them afterwards.
        auto view = std::make_unique<ModularContentView>(std::move(made), seams());
        view->resize(600, 400);
        view->setCurrentIds(QStringList{"a", "b", "c"});
        view->setAvailableIds({"a", "b", "c"});
        view->show();
        QApplication::processEvents();
        return view;
    }
    ListEditModeNotifier& editMode() { return container->read(listEditModeProvider); }
    BulkSelectionNotifier& selection() { return container->read(bulkSelectionProvider); }
    PageViewSettingsNotifier& pageViews() { return container->read(pageViewSettingsNotifierProvider); }
    // A handler that records what it was asked and answers when the test says so.
    template <class Handler>
    Handler gated() {
        // The request is noted before the first wait, so asked also shows calls still unanswered.
        // The captured this lives in the lambda object and not in the coroutine, so the handler
        // must outlive a pending answer. An answer stays set, so a later call in the same test
        // would return at once.
        return [this](QStringList ids) -> QCoro::Task<bool> {
            asked.push_back(ids);
            while (!answer.state()) co_await qCoro(&answer, &ProviderState::changed);
            co_return *answer.state();
        };
    }
    void answerWith(bool yes) {
        // Setting the answer wakes the waiting handler; the events then let the view finish the
        // save or delete that depended on it.
        answer.set(yes);
        QApplication::processEvents();
    }

    test::RecordingDesktop desktop;
    ValueNotifier<std::optional<bool>> answer;
    std::vector<QStringList> asked;
};

TEST_F(ModularContentViewTest, EditListOpensTheEditToolbarWhoseSaveWaitsForAChangeAndRunsOnce) {
    ModularViewOptions made = options();
    made.removal = gated<ListRemovalHandler>();
    auto view = make(std::move(made));
    EXPECT_EQ(view->header(), ListHeader::search);
    view->editListButton()->click();
    EXPECT_EQ(view->header(), ListHeader::editMode);
    EXPECT_TRUE(view->editToolbar()->isVisible());
    EXPECT_EQ(editMode().state().draftOrder, (QStringList{"a", "b", "c"}));
    // The draft still equals the rows, so there is nothing to save yet.
    EXPECT_FALSE(view->editToolbar()->saveButton()->isEnabled());

    editMode().softDelete("b");
    EXPECT_TRUE(view->editToolbar()->saveButton()->isEnabled());
    // The double click and the direct save() make repeated attempts while the first is still
    // waiting for its answer. Only one may reach the handler, or b would be removed twice.
    QTest::mouseDClick(view->editToolbar()->saveButton(), Qt::LeftButton);
    view->editToolbar()->save();
    EXPECT_FALSE(view->editToolbar()->saveButton()->isEnabled()) << "saving";
    EXPECT_FALSE(view->editToolbar()->cancelButton()->isEnabled());
    answerWith(true);
    EXPECT_EQ(asked, (std::vector<QStringList>{QStringList{"b"}}));
    // The saved order is the draft without the removed b.
    EXPECT_EQ(container->read(listOrderProvider).state().getOrder(kList), (QStringList{"a", "c"}));
    EXPECT_EQ(view->header(), ListHeader::search);
}

TEST_F(ModularContentViewTest, ARemovalHandlerAnsweringNoKeepsEditModeOpen) {
    ModularViewOptions made = options();
    made.removal = gated<ListRemovalHandler>();
    auto view = make(std::move(made));
    view->editListButton()->click();
    editMode().softDelete("a");
    view->editToolbar()->saveButton()->click();
    // With a refusal the draft must survive whole, so that the user can save again or cancel.
    answerWith(false);
    EXPECT_EQ(view->header(), ListHeader::editMode);
    EXPECT_TRUE(view->editToolbar()->saveButton()->isEnabled());
    EXPECT_TRUE(editMode().state().draftSoftDeleted.contains("a"));
}

TEST_F(ModularContentViewTest, CancelAsksDiscardChangesOnlyWhenTheDraftIsDirty) {
    auto view = make(options());
    view->editListButton()->click();
    // Nothing was changed, so this cancel leaves at once and the desktop records no question.
    view->editToolbar()->cancelButton()->click();
    EXPECT_TRUE(desktop.asked().empty());
    EXPECT_EQ(view->header(), ListHeader::search);

    view->editListButton()->click();
    editMode().replaceDraftOrder(kList, {"c", "b", "a"});
    // Rejected here means not discarding, so edit mode stays open with its draft; Accepted further
    // down gives the draft up.
    desktop.answerModal(QDialog::Rejected);
    view->editToolbar()->cancelButton()->click();
    ASSERT_EQ(desktop.asked().size(), 1u);
    EXPECT_EQ(desktop.asked()[0].dialogClass, "sk::QuestionDialog");
    EXPECT_EQ(view->header(), ListHeader::editMode);
    desktop.answerModal(QDialog::Accepted);
    view->editToolbar()->cancel();
    EXPECT_EQ(view->header(), ListHeader::search);
    // The reversed order existed only in the draft, so after the discard no order is stored for
    // the list.
    EXPECT_EQ(container->read(listOrderProvider).state().getOrder(kList), QStringList());
}

TEST_F(ModularContentViewTest, SearchTextAndSortAreKeptPerContextAndReachTheScreen) {
    auto view = make(options());
    QStringList searches;
    std::vector<PageSortOption> sorts;
    QObject::connect(view.get(), &ModularContentView::searchChanged, [&](const QString& text) { searches << text; });
    QObject::connect(view.get(), &ModularContentView::sortChanged, [&](PageSortOption option) { sorts.push_back(option); });
    QLineEdit* field = view->searchToolbar()->searchField();
    // Each key arrives on its own, so the signal comes once for m and once for ma.
    QTest::keyClicks(field, "ma");
    EXPECT_EQ(pageViews().getSettings(PageViewContext::formsHome).searchQuery, "ma");
    EXPECT_EQ(searches, (QStringList{"m", "ma"}));
    EXPECT_TRUE(view->searchToolbar()->clearButton()->isVisibleTo(view.get()));

    desktop.answerModal([](QDialog& dialog) {
        // The cast relies on the sort sheet being the dialog that opens next. Its third row is the
        // dateDesc option, and the click itself decides the dialog's result.
        static_cast<ModularSortSheet&>(dialog).rows()[2]->click();
        return dialog.result();
    });
    view->searchToolbar()->sortButton()->click();
    EXPECT_EQ(pageViews().getSettings(PageViewContext::formsHome).sortOption, PageSortOption::dateDesc);
    EXPECT_EQ(sorts, std::vector<PageSortOption>{PageSortOption::dateDesc});

    // A second view in the same context starts from the stored search and sort, while the one for
    // classesHome has its own, still empty, text.
    auto reopened = make(options());
    EXPECT_EQ(reopened->searchToolbar()->searchField()->text(), "ma");
    EXPECT_EQ(reopened->sortOption(), PageSortOption::dateDesc);
    auto elsewhere = make(options(PageViewContext::classesHome));
    EXPECT_EQ(elsewhere->searchText(), "");

    view->searchToolbar()->clearButton()->click();
    // The other view hears of the cleared search through the shared settings, so its field is
    // checked after events have run.
    QApplication::processEvents();
    EXPECT_EQ(reopened->searchToolbar()->searchField()->text(), "") << "a search cleared elsewhere empties the field";
    EXPECT_FALSE(view->searchToolbar()->clearButton()->isVisibleTo(view.get()));
}

TEST_F(ModularContentViewTest, TheSelectionToolbarSelectsAllDeselectsAllAndEndsAfterABulkDeleteAnsweringYes) {
    ModularViewOptions made = options();
    made.bulkDelete = gated<BulkDeleteHandler>();
    auto view = make(std::move(made));
    selection().start(kScope, {"b"});
    EXPECT_EQ(view->header(), ListHeader::selection);
    // The pointer is used again after the header has gone back to search, so the view has to keep
    // the same toolbar between selections.
    BulkSelectionToolbar* toolbar = view->selectionToolbar();
    EXPECT_EQ(toolbar->toggleButton()->toolTip(), "Select All");
    toolbar->toggleButton()->click();
    EXPECT_EQ(selection().state().selectedIds.size(), 3);
    EXPECT_EQ(toolbar->toggleButton()->toolTip(), "Deselect All");
    // Everything is selected, so this press empties the selection, and an empty selection ends and
    // brings the search header back.
    toolbar->toggleButton()->click();
    EXPECT_EQ(view->header(), ListHeader::search);

    // The selected ids are a set without order, so the handler's list is arranged by the available
    // ids a, b, c and arrives as a, c.
    selection().start(kScope, {"c", "a"});
    toolbar->deleteButton()->click();
    answerWith(true);
    EXPECT_EQ(asked, (std::vector<QStringList>{QStringList{"a", "c"}})) << "in the order of the available ids";
    EXPECT_FALSE(selection().state().activeScope);
}

TEST_F(ModularContentViewTest, ASelectionWhoseIdsLeftEndsByItself) {
    auto view = make(options());
    selection().start(kScope, {"a", "b"});
    // Id a is no longer available and drops out, which leaves b. When b goes too, nothing is
    // selected and the scope is released.
    view->setAvailableIds({"b", "c"});
    QApplication::processEvents();
    EXPECT_EQ(selection().state().selectedIds, QSet<QString>{"b"});
    view->setAvailableIds({"c"});
    QApplication::processEvents();
    EXPECT_FALSE(selection().state().activeScope);
}

}  // namespace
}  // namespace modular_content_view_test
}  // namespace sk
