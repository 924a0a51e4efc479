#include "state/startup/startup_sequence.h"

#include "core/logging/log.h"
#include "data/common/repository_guard.h"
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
    logMain(QStringLiteral("RuntimeAppConfig initialized"));

    try {
        steps.registerAuthRedirect();
    } catch (...) {
        logMain(QStringLiteral("Unable to register the auth redirect handler."), LogLevel::warning,
                currentExceptionText());
    }

    steps.backend.initialize(steps.backendSettings);
    logMain(QStringLiteral("Supabase initialized successfully"));

    logMain(QStringLiteral("Initializing DataLayer..."));
    program.dataLayer = steps.openDataLayer();
    logMain(QStringLiteral("DataLayer initialized successfully"));

    program.container = std::make_unique<ProviderContainer>(
        std::vector<ProviderOverride>{dataLayerProvider.overrideWith(*program.dataLayer)});
    return program;
}

}  // namespace sk
