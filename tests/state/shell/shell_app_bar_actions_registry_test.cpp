/*
 * Checks the per-route store of app bar actions and the small button types it holds. A call to
 * setActions takes effect and publishes at once, while clear only queues the removal, so the tests
 * run processEvents before they expect an entry to be gone. The fixture counts publications
 * through the changed signal and captures the log, which lets a test prove that a repeated or
 * pointless call published nothing. The last tests cover how a button's kind and the order of the
 * right-hand buttons are worked out.
 */
#include "state/shell/shell_app_bar_actions_registry.h"

#include "support/log_capture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace sk {
namespace shell_app_bar_actions_registry_test {
namespace {

// Without an action, onPressed stays default-constructed, which is enough for tests that look only
// at labels and counts.
ShellAppBarButtonConfig textButton(const QString& label, ShellAppBarAction action = {}) {
    ShellAppBarButtonConfig button;
    button.type = ShellAppBarButtonType::text;
    button.label = label;
    button.onPressed = std::move(action);
    return button;
}

class ShellAppBarActionsRegistryTest : public ::testing::Test {
protected:
    ShellAppBarActionsRegistryTest() {
        QObject::connect(&registry, &ProviderState::changed, [this] { ++publications; });
    }

    ShellAppBarActionsRegistry registry;
    int publications = 0;
    test::LogCapture logs;
};

// The second call passes an equal value, so it must neither publish nor log. The logged
// rightButtons=2 counts Save and Cancel; the leading slot is empty here.
TEST_F(ShellAppBarActionsRegistryTest, EqualActionsPublishAndLogOnce) {
    const ShellAppBarAction save = makeShellAppBarAction([] {});
    const ShellAppBarActions actions{std::nullopt, textButton("Save", save), textButton("Cancel")};
    registry.setActions("/classes/c1", actions);
    registry.setActions("/classes/c1", actions);
    EXPECT_EQ(publications, 1);
    const auto logged = logs.withPrefix("setActions ");
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].message, "setActions route=/classes/c1 rightButtons=2");
    EXPECT_EQ(logged[0].component, "ShellAppBarState");
    EXPECT_EQ(registry.actionsFor("/classes/c1"), actions);

    // Another action object is another button.
    registry.setActions("/classes/c1", {std::nullopt, textButton("Save", makeShellAppBarAction([] {})), textButton("Cancel")});
    EXPECT_EQ(publications, 2);
}

// The entry is still there straight after clear and goes only when the event loop turns. The two
// publications are one for the set and one for the deferred removal.
TEST_F(ShellAppBarActionsRegistryTest, ClearIsDeferredToAQueuedCall) {
    registry.setActions("/groups/new", {std::nullopt, textButton("Save"), std::nullopt});
    // Keeps the map as it was before the removal, to compare after it.
    const ShellAppBarActionsRegistry::Map before = registry.state();
    registry.clear("/groups/new");
    EXPECT_TRUE(logs.contains("clearActions requested route=/groups/new"));
    EXPECT_TRUE(registry.actionsFor("/groups/new").has_value());
    QCoreApplication::processEvents();
    EXPECT_FALSE(registry.actionsFor("/groups/new").has_value());
    EXPECT_EQ(publications, 2);
    EXPECT_EQ(before.size(), 1u);  // a published map is never changed in place
}

// The request is logged before it is known whether there is an entry; with nothing to remove, no
// publication follows.
TEST_F(ShellAppBarActionsRegistryTest, ClearingAPathWithoutAnEntryLogsAndChangesNothing) {
    registry.clear("/records");
    QCoreApplication::processEvents();
    EXPECT_TRUE(logs.contains("clearActions requested route=/records"));
    EXPECT_EQ(publications, 0);
}

// The removal is still queued when its registry is destroyed. There is no expectation to check:
// the test passes if turning the event loop does not crash.
TEST_F(ShellAppBarActionsRegistryTest, AClearAfterTheRegistryIsGoneDoesNothing) {
    auto gone = std::make_unique<ShellAppBarActionsRegistry>();
    gone->setActions("/home", {});
    gone->clear("/home");
    gone.reset();
    QCoreApplication::processEvents();  // must not touch the destroyed registry
}

// The rows show the precedence. An icon type wins over all the flags. A tonal text button with an
// icon is a toggle, but while it is loading it falls back to tonal, and without the tonal flag the
// loading one is plain text.
TEST(ShellAppBarButtonConfigTest, TheKindFollowsTypeIconLoadingAndTonalInThatOrder) {
    struct Case {
        ShellAppBarButtonType type;
        bool icon, loading, tonal;
        ShellAppBarButtonKind kind;
    };
    const Case cases[] = {
        {ShellAppBarButtonType::icon, true, true, true, ShellAppBarButtonKind::icon},
        {ShellAppBarButtonType::text, true, false, true, ShellAppBarButtonKind::toggle},
        {ShellAppBarButtonType::text, true, true, true, ShellAppBarButtonKind::tonal},
        {ShellAppBarButtonType::text, false, false, true, ShellAppBarButtonKind::tonal},
        {ShellAppBarButtonType::text, true, true, false, ShellAppBarButtonKind::text},
        {ShellAppBarButtonType::text, false, false, false, ShellAppBarButtonKind::text},
    };
    for (const Case& c : cases) {
        ShellAppBarButtonConfig button;
        button.type = c.type;
        // The icon stays unset otherwise, since its presence alone can change the kind.
        if (c.icon) button.icon = QStringLiteral("check");
        button.isLoading = c.loading;
        button.isTonal = c.tonal;
        EXPECT_EQ(button.kind(), c.kind);
    }
    EXPECT_EQ(shellAppBarButtonTypeText(ShellAppBarButtonType::text), "ShellAppBarButtonType.text");
}

// Secondary is filled first on purpose: primary still comes out at index 0, so the order follows
// the slots and not the assignments.
TEST(ShellAppBarActionsTest, RightButtonsArePrimaryThenSecondaryWithoutTheAbsent) {
    ShellAppBarActions actions;
    actions.secondary = textButton("Later");
    ASSERT_EQ(actions.rightButtons().size(), 1u);
    actions.primary = textButton("First");
    ASSERT_EQ(actions.rightButtons().size(), 2u);
    EXPECT_EQ(actions.rightButtons()[0].label, "First");
}

}  // namespace
}  // namespace shell_app_bar_actions_registry_test
}  // namespace sk
