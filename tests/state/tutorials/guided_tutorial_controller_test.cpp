/*
 * Checks that building the guided tutorial controller through the provider container leaves the
 * inactive state in the settings store, and that its hooks have no effect. The tests first seed or
 * watch the stored key, then read the provider, and compare the JSON text in the store with the
 * state the controller reports. The seeding has to come before that read, since the reset happens
 * when the provider is read.
 */
#include "state/tutorials/guided_tutorial_controller.h"

#include "application/await_task.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/settings/guided_tutorial_state.h"
#include "state/tutorials/guided_tutorial_providers.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace sk {
namespace guided_tutorial_controller_test {
namespace {

class GuidedTutorialControllerTest : public test::ProviderGraphFixture {
protected:
    AppSettingsStore& settings() { return layer->appSettings(); }
    std::optional<QString> stored() { return settings().read(kGuidedTutorialStateKey).value().text(); }
};

TEST_F(GuidedTutorialControllerTest, ReadingTheControllerStoresTheInactiveStateOverWhateverWasThere) {
    ASSERT_TRUE(settings().write(kGuidedTutorialStateKey, SettingValue::ofText(QStringLiteral("{\"isActive\":true}"))).isSuccess());
    const GuidedTutorialController& controller = container->read(guidedTutorialControllerProvider);
    // The seeded text holds one key of three, so an exact match shows that the whole text was
    // written anew.
    EXPECT_EQ(stored(), R"({"hasShownAutoStartAfterOnboarding":false,"isActive":false,"runId":0})");
    EXPECT_EQ(controller.state(), GuidedTutorialState{});
    EXPECT_FALSE(controller.state().isActive);
    EXPECT_EQ(controller.state().runId, 0);
}

// Made at every start: a store that holds the inactive state already is left unwritten.
TEST_F(GuidedTutorialControllerTest, TheInactiveStateStoredAlreadyIsNotWrittenAgain) {
    ASSERT_TRUE(writeStoredGuidedTutorialState(settings()).isSuccess());
    int delivered = 0;
    const WatchSubscription watching =
        settings().watch(kGuidedTutorialStateKey).listen([&delivered](const SettingValue&) { ++delivered; });
    // Lets the value already stored reach the listener, so the count stands at 1 and a write
    // caused by the read below would make it 2.
    QCoreApplication::processEvents();
    ASSERT_EQ(delivered, 1) << "the value stored when listening";
    container->read(guidedTutorialControllerProvider);
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(stored(), R"({"hasShownAutoStartAfterOnboarding":false,"isActive":false,"runId":0})");
}

TEST_F(GuidedTutorialControllerTest, ItsHooksChangeNothing) {
    GuidedTutorialController& controller = container->read(guidedTutorialControllerProvider);
    EXPECT_EQ(test::awaitTask(controller.resolveStartupRoute(QStringLiteral("/records"))), "/records");
    EXPECT_EQ(test::awaitTask(controller.handleTemplateInstalled()), std::nullopt);
}

}  // namespace
}  // namespace guided_tutorial_controller_test
}  // namespace sk
