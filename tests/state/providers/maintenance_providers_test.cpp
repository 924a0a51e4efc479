/*
 * Reads the providers behind data deletion, the profile, cloud backups, usage statistics and
 * notifications from a container whose outside dependencies are replaced. The fixture swaps the
 * base fixture's container for one that also has manual timers, test folders and inert image
 * caches, over the same freshly opened data layer. Asynchronous results are waited for by turning
 * the event loop a bounded number of times, so a result that stays away fails the test instead of
 * hanging it. The test at the end needs no container and looks at a plain result value.
 */
#include "state/providers/maintenance_providers.h"

#include "state/providers/backup_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "support/log_capture.h"
#include "support/manual_timer_source.h"

#include <gtest/gtest.h>

namespace sk {
namespace maintenance_providers_test {
namespace {

// Both calls answer true and touch nothing, so a deletion that clears image caches gets a good
// answer without a running toolkit.
class NoImageCaches final : public ToolkitImageCaches {
public:
    bool clearDecodedImages() override { return true; }
    bool releaseLiveImages() override { return true; }
};

// The provider graph with the test's folders, timers and image caches.
class MaintenanceProvidersTest : public test::ProviderGraphFixture {
protected:
    // The base constructor has already opened the layer and built a container; this one replaces
    // it before a test reads anything. The timers and caches are passed here because members of
    // this class do not exist yet while the base constructor runs.
    MaintenanceProvidersTest() {
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids), timerSourceProvider.overrideWith(timers),
            appDirectoriesProvider.overrideWith(directories), toolkitImageCachesProvider.overrideWith(imageCaches)});
    }

    // Reads the provider anew on each turn instead of keeping a reference, so it also works right
    // after an invalidation. The wait uses EXPECT because an ASSERT cannot return from a function
    // that gives back a value.
    template <class T>
    T settled(const FutureProvider<T>& provider) {
        EXPECT_TRUE(spinUntil([&] { return !container->read(provider).value().isLoading(); }));
        return container->read(provider).value().data();
    }

    // Built over the base fixture's clock, so the timers and the services share one time.
    test::ManualTimerSource timers{clock};
    NoImageCaches imageCaches;
};

TEST_F(MaintenanceProvidersTest, EachServiceIsBuiltOnceAndTheDataManagementOneSaysSo) {
    const test::LogCapture logs;
    DataManagementService& data = container->read(dataManagementServiceProvider);
    EXPECT_EQ(&container->read(dataManagementServiceProvider), &data);
    LocalAppMaintenanceService& maintenance = container->read(localAppMaintenanceServiceProvider);
    EXPECT_EQ(&container->read(localAppMaintenanceServiceProvider), &maintenance);

    EXPECT_EQ(logs.withPrefix("dataManagementServiceProvider created").size(), 1);
    // The maintenance service was built above while the log was captured, so an empty list here
    // means its provider writes no line.
    EXPECT_TRUE(logs.withPrefix("localAppMaintenanceServiceProvider").isEmpty());
    EXPECT_EQ(container->read(appNotificationBackendProvider), AppNotificationBackend::customBanner);
}

TEST_F(MaintenanceProvidersTest, TheProfileServiceQueuesNothingWhileTheOneMuteHolds) {
    AppProfileService& profile = container->read(appProfileServiceProvider);
    LocalChangeSyncMute& mute = container->read(localChangeSyncMuteProvider);
    // Looks at the stored queue keys themselves, so the check does not depend on an outbox
    // object's view of them.
    const auto queueKeys = [&] { return layer->appSettings().keys("delta_sync.queue.").value(); };
    {
        // The hold lasts until the closing brace. Without the inner block it would still be active
        // at the second clear, and nothing would be queued there either.
        const LocalChangeSyncMute::Hold held = mute.hold();
        ASSERT_TRUE(profile.clearProfile().isSuccess());
    }
    EXPECT_EQ(queueKeys(), QStringList());
    // The same call without the hold does queue, which shows that the empty queue before it came
    // from the mute.
    ASSERT_TRUE(profile.clearProfile().isSuccess());
    EXPECT_FALSE(queueKeys().isEmpty());
}

TEST_F(MaintenanceProvidersTest, DeletingEverythingThroughTheGraphLeavesOnlyTheSyncSwitch) {
    // Two keys under one prefix: the dirty mark has to go and the enabled switch has to stay, so a
    // deletion by prefix alone would fail the last check.
    ASSERT_TRUE(layer->appSettings().write("online_sync.auto.dirty", SettingValue::ofFlag(true)).isSuccess());
    ASSERT_TRUE(layer->appSettings().write("online_sync.auto.enabled", SettingValue::ofFlag(true)).isSuccess());
    std::optional<Result<DataSectionDeleteResult, RepositoryError>> outcome;
    // The lambda captures nothing and takes references as parameters, because the closure object
    // is gone at the end of this statement while the coroutine may still be suspended. The outcome
    // is declared outside so that it outlives the wait below.
    [](DataManagementService& service, auto& into) -> QCoro::Task<> {
        into.emplace(co_await service.deleteAll());
    }(container->read(dataManagementServiceProvider), outcome);
    ASSERT_TRUE(spinUntil([&] { return outcome.has_value(); }));

    ASSERT_TRUE(outcome->isSuccess());
    EXPECT_FALSE(outcome->value().hasBlockingErrors());
    EXPECT_EQ(layer->appSettings().keys("online_sync.").value(), QStringList{"online_sync.auto.enabled"});
}

TEST_F(MaintenanceProvidersTest, TheCloudBackupListIsEmptyEvenAfterAnInvalidation) {
    EXPECT_TRUE(settled(cloudBackupsProvider).empty());
    // Drops the settled value, so the second wait goes through a newly built future.
    container->invalidate(cloudBackupsProvider);
    EXPECT_TRUE(settled(cloudBackupsProvider).empty());
}

TEST_F(MaintenanceProvidersTest, TheUsageSnapshotIsTheStoredStatistics) {
    container->read(usageStatsServiceProvider).recordExportCompleted("exports_pdf", "PDF export", 1);
    EXPECT_EQ(settled(usageStatsSnapshotProvider), container->read(usageStatsServiceProvider).getState());
    // One export recorded with a count of 1 on an empty store gives exactly 1.
    EXPECT_EQ(settled(usageStatsSnapshotProvider).counter("exports_pdf"), 1);
}

TEST_F(MaintenanceProvidersTest, TheNotificationHostStartsEmptyAndDroppingItCancelsItsTimerAndQueue) {
    AppNotificationHostController& host = container->read(appNotificationHostControllerProvider);
    EXPECT_EQ(host.state(), AppNotificationHostController::State{});
    host.show({std::nullopt, "Saved.", AppNotificationType::success});
    // The first message goes on show and takes the one timer; the second has to wait. That gives a
    // queued count of 1 and one pending timer, not two.
    host.show({std::nullopt, "Exported.", AppNotificationType::success});
    ASSERT_EQ(host.state().queuedCount, 1);
    ASSERT_EQ(timers.pendingCount(), 1);

    container->invalidate(appNotificationHostControllerProvider);
    EXPECT_EQ(timers.pendingCount(), 0);
    // Read from the container again, since the reference taken before the invalidation belongs to
    // the dropped controller.
    EXPECT_EQ(container->read(appNotificationHostControllerProvider).state(), AppNotificationHostController::State{});
}

TEST(DataSectionDeleteResultTest, ErrorsWithoutWarningsAreNoWarnings) {
    // The first list holds one error and the lists after it are empty, so a result can block
    // without carrying a warning.
    const DataSectionDeleteResult result{ArchivePackageKind::forms, {"Failed to delete forms."}, {}, {}};
    EXPECT_TRUE(result.hasBlockingErrors());
    EXPECT_FALSE(result.hasWarnings());
}

}  // namespace
}  // namespace maintenance_providers_test
}  // namespace sk
