/*
 * Checks the placeholder shown for an empty list and the toolbar shown while items are being
 * selected. The empty state decides from its variant, its modular flag and its callbacks which
 * buttons exist at all, so a missing button is a null pointer. The toolbar always has its buttons
 * here; setSelection() changes their state and texts, and presses come out as signals.
 */
#include "ui/lists/bulk_selection_toolbar.h"
#include "ui/lists/empty_state.h"

#include "ui/language.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace empty_state_test {
namespace {

// Both actions get a callback that does nothing, so a button missing in a test is due to the
// variant or the modular flag, not to an absent callback.
EmptyState::Options emptyForms(EmptyStateVariant variant, bool modular) {
    EmptyState::Options options;
    options.title = "No forms yet";
    options.message = "Create your first form.";
    options.action = {"Create Form", [] {}};
    options.secondaryAction = {"Import", [] {}};
    options.variant = variant;
    options.modular = modular;
    return options;
}

TEST(EmptyStateTest, APlainStateInAContentCardNeverShowsItsActionButAModularOneDoes) {
    struct Case {
        EmptyStateVariant variant;
        bool modular, action, secondary;
    };
    // The secondary action needs the modular flag in these cases, while the main one is left out
    // only for a plain contentCard.
    const std::vector<Case> cases = {
        {EmptyStateVariant::centered, false, true, false},
        {EmptyStateVariant::card, false, true, false},
        {EmptyStateVariant::contentCard, false, false, false},
        {EmptyStateVariant::contentCard, true, true, true},
        {EmptyStateVariant::centered, true, true, true},
    };
    for (const Case& c : cases) {
        const EmptyState state(emptyForms(c.variant, c.modular));
        EXPECT_EQ(state.actionButton() != nullptr, c.action) << int(c.variant) << c.modular;
        EXPECT_EQ(state.secondaryActionButton() != nullptr, c.secondary) << int(c.variant) << c.modular;
    }
    EmptyState::Options noCallback = emptyForms(EmptyStateVariant::centered, true);
    // The label is still set; the missing callback alone keeps the button from being made.
    noCallback.action.run = nullptr;
    EXPECT_EQ(EmptyState(noCallback).actionButton(), nullptr);
}

TEST(EmptyStateTest, TheActionButtonsRunTheirCallbacks) {
    int created = 0;
    int imported = 0;
    EmptyState::Options options = emptyForms(EmptyStateVariant::centered, true);
    options.action.run = [&] { ++created; };
    options.secondaryAction.run = [&] { ++imported; };
    const EmptyState state(options);
    state.actionButton()->click();
    state.secondaryActionButton()->click();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(imported, 1);
}

TEST(EmptyStateTest, AModularStateThatFillsTheViewportSitsInItsVerticalMiddle) {
    EmptyState::Options options = emptyForms(EmptyStateVariant::centered, true);
    options.fillsViewport = true;
    EmptyState state(options);
    state.resize(500, 900);
    state.show();
    QApplication::processEvents();
    const QRect button = state.actionButton()->geometry();
    const QWidget* block = state.actionButton()->parentWidget();
    // The block around the button is measured, not the button itself, which sits off the block's
    // centre among the texts. Half of the height of 900 is 450, with 2 allowed for rounding.
    const int middle = block->mapTo(&state, block->rect().center()).y();
    EXPECT_NEAR(middle, 450, 2);
    EXPECT_GT(button.width(), 0);
}

TEST(BulkSelectionToolbarTest, CountsTheSelectionAndOffersWhatItAllows) {
    BulkSelectionToolbar toolbar;
    toolbar.setSelection(0, false, true);
    EXPECT_FALSE(toolbar.deleteButton()->isEnabled());
    EXPECT_EQ(toolbar.toggleButton()->toolTip(), "Select All");
    toolbar.setSelection(3, true, true);
    EXPECT_EQ(toolbar.countText(), "3 selected");
    EXPECT_TRUE(toolbar.deleteButton()->isEnabled());
    EXPECT_EQ(toolbar.toggleButton()->toolTip(), "Deselect All");
    // Also sets up the last check: all-selected is now false, so the tooltip after the language
    // change must be the one for selecting all.
    toolbar.setSelection(3, false, false);
    EXPECT_FALSE(toolbar.toggleButton()->isEnabled());

    TextSetInstaller texts;
    // The toolbar was made in English, so it has to renew its own texts, including the count it
    // was given earlier.
    texts.use(AppLocale::bahasaMelayu);
    QApplication::processEvents();  // the change of language reaches the widgets through the event loop
    EXPECT_EQ(toolbar.countText(), "3 dipilih");
    EXPECT_EQ(toolbar.deleteButton()->text(), "Padam Dipilih");
    EXPECT_EQ(toolbar.cancelButton()->text(), "Batal");
    EXPECT_EQ(toolbar.toggleButton()->toolTip(), "Pilih Semua");
}

TEST(BulkSelectionToolbarTest, EachButtonReportsItsPress) {
    BulkSelectionToolbar toolbar;
    // Two selected items and an allowed toggle keep the buttons enabled; click() on a disabled
    // button would emit nothing.
    toolbar.setSelection(2, false, true);
    QStringList heard;
    QObject::connect(&toolbar, &BulkSelectionToolbar::cancelRequested, [&] { heard << "cancel"; });
    QObject::connect(&toolbar, &BulkSelectionToolbar::toggleAllRequested, [&] { heard << "toggle"; });
    QObject::connect(&toolbar, &BulkSelectionToolbar::deleteRequested, [&] { heard << "delete"; });
    toolbar.cancelButton()->click();
    toolbar.toggleButton()->click();
    toolbar.deleteButton()->click();
    EXPECT_EQ(heard, (QStringList{"cancel", "toggle", "delete"}));
}

}  // namespace
}  // namespace empty_state_test
}  // namespace sk
