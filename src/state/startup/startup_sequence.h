#pragma once

#include "application/account/hosted_backend_client.h"
#include "application/config/runtime_app_config.h"
#include "data/data_layer.h"
#include "state/providers/kit/provider_container.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>

namespace sk {

// What start-up works with, after the window toolkit is up: each step's platform part, so that a
// test can run the same sequence in a temporary home folder.
struct StartupSteps {
    std::function<std::optional<QByteArray>()> readRuntimeConfig;  // the configuration file's text
    RuntimeAppConfig buildKeys;                                     // the build's worker addresses
    std::function<void()> registerAuthRedirect;                     // may throw; start-up goes on
    HostedBackendClient& backend;
    HostedBackendSettings backendSettings;
    std::function<std::unique_ptr<DataLayer>()> openDataLayer;  // throws DataLayerError
};

// The program once started: its configuration, its opened data and the one provider container,
// which holds the data layer as the override of dataLayerProvider. The container goes first.
struct StartedProgram {
    RuntimeAppConfig config;
    std::unique_ptr<DataLayer> dataLayer;
    std::unique_ptr<ProviderContainer> container;

    StartedProgram() = default;
    StartedProgram(StartedProgram&&) = default;
    StartedProgram& operator=(StartedProgram&&) = default;
    ~StartedProgram() { container.reset(); }
};

// Reads the configuration ("RuntimeAppConfig initialized"), registers the sign-in redirect
// (a failure logs "Unable to register the auth redirect handler." with the error as the record's
// error, and start-up goes on),
// initialises the hosted backend client ("Supabase initialized successfully"), opens the data
// ("Initializing DataLayer...", "DataLayer initialized successfully") and makes the container,
// in this order, each line under "Main". A failing backend client or data layer ends start-up:
// its error goes to the caller and no container is made.
StartedProgram runStartupSequence(const StartupSteps& steps);

}  // namespace sk
