/*
 * Runs the start-up steps in a fixed order and gathers what they yield in one movable value. The
 * configuration is settled first because the backend client is initialised from it, and the data
 * is opened before the container because an override refers to it. Trouble with the named
 * configuration file or the redirect is logged here; exceptions from the other steps pass to the
 * caller.
 */
#include "state/startup/startup_sequence.h"

#include "core/logging/log.h"
#include "data/common/repository_guard.h"
#include "state/providers/backup_providers.h"
#include "state/providers/infrastructure_providers.h"

namespace sk {
namespace {

void logMain(const QString& line, LogLevel level = LogLevel::info, const QString& error = {}) {
    log(line, QStringLiteral("Main"), level, error);
}

}  // namespace

StartedProgram runStartupSequence(const StartupSteps& steps) {
    StartedProgram program;
    program.config = resolveRuntimeAppConfig(steps.readRuntimeConfig(), steps.buildKeys);
    try {
        // An exception here comes before the assignment, so the configuration resolved above stays
        // in force.
        if (const std::optional<QByteArray> named = steps.readRuntimeConfigFile())
            program.config = overlayRuntimeConfigFile(program.config, *named);
    } catch (...) {
        logMain(QStringLiteral("Unable to read the runtime configuration file."), LogLevel::warning,
                currentExceptionText());
    }
    logMain(QStringLiteral("RuntimeAppConfig initialized"));

    try {
        steps.registerAuthRedirect();
    } catch (...) {
        logMain(QStringLiteral("Unable to register the auth redirect handler."), LogLevel::warning,
                currentExceptionText());
    }

    steps.backend.initialize({program.config.hostedBackendUrl, program.config.hostedBackendPublishableKey});
    logMain(QStringLiteral("Supabase initialized successfully"));

    logMain(QStringLiteral("Initializing DataLayer..."));
    program.dataLayer = steps.openDataLayer();
    logMain(QStringLiteral("DataLayer initialized successfully"));

    // The override is made from the object the unique_ptr owns, whose address stays the same when
    // the program is moved to the caller.
    std::vector<ProviderOverride> overrides{dataLayerProvider.overrideWith(*program.dataLayer),
                                            supabaseClientProvider.overrideWith(steps.backend),
                                            runtimeAppConfigProvider.overrideWith(
                                                std::make_shared<const RuntimeAppConfig>(program.config))};
    if (steps.directories) overrides.push_back(appDirectoriesProvider.overrideWith(*steps.directories));
    overrides.insert(overrides.end(), steps.platformForms.begin(), steps.platformForms.end());
    program.container = std::make_unique<ProviderContainer>(std::move(overrides));
    return program;
}

}  // namespace sk
