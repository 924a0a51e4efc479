#pragma once

#include "application/account/hosted_backend_client.h"
#include "application/config/runtime_app_config.h"
#include "data/data_layer.h"
#include "data/locations/app_directories.h"
#include "state/providers/kit/provider_container.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>

namespace sk {

// What start-up works with, after the window toolkit is up: each step's platform part, so that a
// test can run the same sequence in a temporary home folder.
struct StartupSteps {
    std::function<std::optional<QByteArray>()> readRuntimeConfig;  // the bundled configuration's text
    RuntimeAppConfig buildKeys;  // the build's addresses and hosted backend key
    std::function<void()> registerAuthRedirect;  // may throw; start-up goes on
    HostedBackendClient& backend;
    std::function<std::unique_ptr<DataLayer>()> openDataLayer;  // throws DataLayerError
    // The widgets' forms of what only they can do (print, draw a chart, ask where a file goes),
    // put in the container beside the data layer.
    std::vector<ProviderOverride> platformForms = {};
    // The runtime configuration file named at start (--runtime-config or SK_RUNTIME_CONFIG):
    // none when none is named; throws when the named file cannot be read.
    std::function<std::optional<QByteArray>()> readRuntimeConfigFile = [] { return std::optional<QByteArray>(); };
    // The folders the data is opened in, which every service of the container then uses (the
    // storage measurement, the cache and the temporary folder): none leaves the desktop's own.
    // Must outlive the started program.
    const AppDirectories* directories = nullptr;
};

// The program once started: its configuration, its opened data and the one provider container,
// which holds the data layer as the override of dataLayerProvider, the backend client as the
// override of supabaseClientProvider, the configuration as that of runtimeAppConfigProvider, the
// steps' folders as that of appDirectoriesProvider and the platform forms as theirs. The container
// goes first.
struct StartedProgram {
    RuntimeAppConfig config;
    std::unique_ptr<DataLayer> dataLayer;
    std::unique_ptr<ProviderContainer> container;

    StartedProgram() = default;
    StartedProgram(StartedProgram&&) = default;
    StartedProgram& operator=(StartedProgram&&) = default;
    ~StartedProgram() { container.reset(); }
};

// Reads the configuration, the build's keys over the bundled file and a named runtime
// configuration file over both (a file that cannot be read is logged and left out;
// "RuntimeAppConfig initialized"), registers the sign-in redirect
// (a failure logs "Unable to register the auth redirect handler." with the error as the record's
// error, and start-up goes on),
// initialises the hosted backend client with the configuration's backend and key ("Supabase
// initialized successfully"), opens the data
// ("Initializing DataLayer...", "DataLayer initialized successfully") and makes the container,
// in this order, each line under "Main". A failing backend client or data layer ends start-up:
// its error goes to the caller and no container is made.
StartedProgram runStartupSequence(const StartupSteps& steps);

}  // namespace sk
