/*
 * Logs a failed step as one warning, naming operation, step and entity, with the error passed
 * separately.
 */
#include "application/errors/follow_up_steps.h"

#include "core/logging/log.h"

namespace sk {

void FollowUpSteps::warn(const char* step, const QString& error) const {
    log(operation_ + QStringLiteral(" follow-up failed step=") + QString::fromLatin1(step) + QStringLiteral(" id=") +
            entityId_,
        component_, LogLevel::warning, error);
}

}  // namespace sk
