#pragma once

#include "application/errors/follow_up_steps.h"
#include "core/logging/log.h"

#include <QString>

namespace sk {

// Every log line of the transit table service is under "TransitTableService".
inline const QString kTransitTableServiceLog = QStringLiteral("TransitTableService");

inline void transitLog(const QString& message, LogLevel level = LogLevel::info) {
    log(message, kTransitTableServiceLog, level);
}

inline FollowUpSteps transitFollowUps(const char* operation, const QString& tableId) {
    return FollowUpSteps(kTransitTableServiceLog, QString::fromLatin1(operation), tableId);
}

}  // namespace sk
