/*
 * Runs the onboarding flow from its first step to Done and checks what installing the example
 * class leaves in the data layer, in the navigation and in the notices. A flow is built over the
 * holders of the current container, so the container must be set up before the flow is made. Done
 * starts an install that a worker takes part in, and the flow goes home once the answer has come
 * back through the event loop, which the tests turn themselves.
 */
#include "features/onboarding/onboarding_controller.h"

#include "application/export/scripted_export_platform.h"
#include "features/onboarding/onboarding_fixture.h"
#include "state/providers/example_class_providers.h"
#include "state/providers/export_providers.h"

#include <QThreadPool>

#include <gtest/gtest.h>

namespace sk {
namespace onboarding_example_class_test {
namespace {

// The onboarding flow as the program makes it: finishing installs the example class through the
// provider graph, whose package service saves through dialogs the test answers.
class OnboardingExampleClassTest : public test::OnboardingFixture {
protected:
    OnboardingExampleClassTest() { useAsset(nullptr); }

    void useAsset(std::shared_ptr<ExampleClassAsset> asset) {
        // The old container goes before the new one is built, so two sets of holders never stand
        // over the same store at once. References taken from the old holders end here, which is
        // why a test calls this before makeFlow.
        container.reset();
        std::vector<ProviderOverride> list{dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
                                           uuidSourceProvider.overrideWith(ids), appSettingsBoxProvider.overrideWith(settings),
                                           exportSaveDialogProvider.overrideWith(saveDialog),
                                           exportShareSheetProvider.overrideWith(shareSheet)};
        // Without an asset the provider is not overridden, and the install reads what the provider
        // gives by itself.
        if (asset) list.push_back(exampleClassAssetProvider.overrideWith(asset));
        container = std::make_unique<ProviderContainer>(std::move(list));
    }

    std::unique_ptr<OnboardingController> makeFlow() {
        OnboardingCollaborators collaborators{onboarding(), locale(), theme(), wallpaper(), notifications(),
                                              [this] { return restoreBundledExampleClass(*container); }};
        auto flow = std::make_unique<OnboardingController>(
            collaborators, [this](const QString& location) { navigations.append(location); });
        // Two presses lead from the language step over the account step to the theme step, where
        // the next press is Done.
        flow->pressPrimary();
        flow->pressPrimary();
        return flow;
    }
    // Presses Done and waits until the flow has gone home.
    void finish(OnboardingController& flow) {
        // The wait below ends at the first location, and a second run would still find the "/home"
        // of the first one here.
        navigations.clear();
        flow.pressPrimary();
        EXPECT_FALSE(flow.buttonsEnabled()) << "the buttons are off while the class is installed";
        // The example class is read by a worker: its answer comes through the event loop once it is done.
        for (int round = 0; round < 10 && navigations.isEmpty(); ++round) {
            // Waiting for the pool runs no events, so the answer stays queued until the spin after
            // it delivers it.
            QThreadPool::globalInstance()->waitForDone();
            spinUntil([this] { return !navigations.isEmpty(); });
        }
        EXPECT_FALSE(navigations.isEmpty());
    }
    std::vector<ClassGroup> liveClasses() { return layer->classGroups().getAll().value(); }
    std::optional<QString> shownNotice() {
        const auto& active = notifications().state().active;
        return active ? std::optional<QString>(active->request.message) : std::nullopt;
    }

    test::ScriptedSaveDialog saveDialog;
    test::ScriptedShareSheet shareSheet;
};

TEST_F(OnboardingExampleClassTest, AFreshStoreHoldsTheExampleClassAfterOnboardingAndASecondRunAddsNothing) {
    auto flow = makeFlow();
    finish(*flow);
    EXPECT_TRUE(onboarding().state().completed);
    EXPECT_EQ(navigations, QStringList{"/home"});
    ASSERT_EQ(liveClasses().size(), 1u);
    EXPECT_EQ(liveClasses()[0].name, "Example Class");
    const auto students = layer->students().getByClassGroup(liveClasses()[0].id).value();
    EXPECT_GE(students.size(), 8u);
    EXPECT_EQ(shownNotice(), std::nullopt);

    // After a full reset the flow runs again over the same classes.
    ASSERT_TRUE(onboarding().reset().isSuccess());
    auto again = makeFlow();
    finish(*again);
    EXPECT_EQ(liveClasses().size(), 1u);
    // The same count shows that the second run did not fill the existing class again.
    EXPECT_EQ(layer->students().getByClassGroup(liveClasses()[0].id).value().size(), students.size());
    EXPECT_EQ(shownNotice(), std::nullopt);
}

TEST_F(OnboardingExampleClassTest, ADamagedExampleClassIsAWarningAndOnboardingStillCompletes) {
    // The bytes begin like a zip archive but hold none, so the asset is found and the failure
    // comes from reading it.
    useAsset(std::make_shared<ExampleClassAsset>(ExampleClassAsset{[] { return std::optional<QByteArray>("PK damaged"); }}));
    auto flow = makeFlow();
    finish(*flow);
    EXPECT_TRUE(onboarding().state().completed);
    EXPECT_EQ(navigations, QStringList{"/home"});
    EXPECT_TRUE(liveClasses().empty());
    ASSERT_TRUE(notifications().state().active.has_value());
    EXPECT_EQ(notifications().state().active->request.message, "Unable to load the example class right now.");
    EXPECT_EQ(notifications().state().active->request.type, AppNotificationType::warning);
}

}  // namespace
}  // namespace onboarding_example_class_test
}  // namespace sk
