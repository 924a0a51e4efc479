/*
 * Writes the tutorial state once on construction, then answers its hooks with fixed results that
 * depend on no stored value.
 */
#include "state/tutorials/guided_tutorial_controller.h"

#include "core/logging/log.h"
#include "state/settings/guided_tutorial_state.h"

namespace sk {

GuidedTutorialController::GuidedTutorialController(AppSettingsStore& settings) {
    const auto written = writeStoredGuidedTutorialState(settings);
    if (written.isFailure()) {
        log(QStringLiteral("Could not store the guided tutorial state"), QStringLiteral("GuidedTutorial"),
            LogLevel::warning);
    }
}

// `route` is taken by value, so the coroutine holds its own copy whatever becomes of the caller's
// string.
QCoro::Task<QString> GuidedTutorialController::resolveStartupRoute(QString route) { co_return route; }

QCoro::Task<std::optional<QString>> GuidedTutorialController::handleTemplateInstalled() {
    co_return std::nullopt;
}

}  // namespace sk
