#pragma once

#include "application/update/package_info.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/provider.h"

namespace sk {

// How the program learns its own name, package, version and build: the application object's
// (loadPlatformPackageInfo) unless a test puts another in its place.
extern const Provider<PackageInfoLoader> packageInfoLoaderProvider;
// The package information read once through that loader; the release's own when the loader
// fails, so it never ends in an error.
extern const FutureProvider<PackageInfo> packageInfoProvider;

}  // namespace sk
