/*
 * Checks that package information is loaded once and that a failing loader still gives data. Each
 * test puts its own loader into a new container and reads the provider without turning the event
 * loop.
 */
#include "state/providers/package_info_providers.h"

#include "state/providers/provider_graph_fixture.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace package_info_providers_test {
namespace {

class PackageInfoProvidersTest : public test::ProviderGraphFixture {
protected:
    // Replaces the whole container, so it has to be called before the first read; references taken
    // from the earlier container do not carry over.
    void useLoader(PackageInfoLoader loader) {
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), packageInfoLoaderProvider.overrideWith(
                                                        std::make_shared<PackageInfoLoader>(std::move(loader)))});
    }
};

TEST_F(PackageInfoProvidersTest, ThePackageInformationIsReadOnceThroughTheLoader) {
    int reads = 0;
    useLoader([&] {
        ++reads;
        return PackageInfo{"Quennet: Sheet Keeper", "sheetkeeper", "2.2.0", "230", {}};
    });
    const AsyncValue<PackageInfo>& info = container->read(packageInfoProvider).value();
    ASSERT_TRUE(info.hasData());
    EXPECT_EQ(info.data().version, "2.2.0");
    EXPECT_EQ(info.data().buildNumber, "230");
    container->read(packageInfoProvider);
    // The second read finds the finished value, so the counter stays at 1.
    EXPECT_EQ(reads, 1);
}

TEST_F(PackageInfoProvidersTest, ALoaderThatFailsGivesTheReleasesOwnInformationNeverAnError) {
    const test::LogCapture logs;
    // The return type is written out because a lambda that only throws would be deduced to return
    // void and would not fit the loader type.
    useLoader([]() -> PackageInfo { throw std::runtime_error("no package manager"); });
    const AsyncValue<PackageInfo>& info = container->read(packageInfoProvider).value();
    ASSERT_TRUE(info.hasData());
    EXPECT_EQ(info.data(), PackageInfo::fallback());
    // The failure is hidden from the reader of the provider but leaves one log line.
    EXPECT_EQ(logs.withPrefix("loadPackageInfo failed").size(), 1);
}

}  // namespace
}  // namespace package_info_providers_test
}  // namespace sk
