/*
 * Offers the platform's package reader as a replaceable loader, and fetches the package
 * information through whichever loader is in place, with loadPackageInfoSafely absorbing a
 * failure.
 */
#include "state/providers/package_info_providers.h"

namespace sk {

const Provider<PackageInfoLoader> packageInfoLoaderProvider(
    "packageInfoLoaderProvider", [](Ref&) { return std::make_shared<PackageInfoLoader>(loadPlatformPackageInfo); });

const FutureProvider<PackageInfo> packageInfoProvider("packageInfoProvider", [](Ref& ref) {
    return loadPackageInfoSafely(ref.watch(packageInfoLoaderProvider));
});

}  // namespace sk
