#pragma once

#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider.h"

#include <utility>

namespace sk {

// A service provider that logs "<name> created" under "DataProviders" before it builds.
template <class Service, class Build>
Provider<Service> serviceProvider(const char* name, Build build) {
    return Provider<Service>(QString::fromLatin1(name), std::move(build), {.creationLog = kDataProvidersLog});
}

}  // namespace sk
