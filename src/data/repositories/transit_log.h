#pragma once

#include <QString>

namespace sk {

// The log component of both transit stores.
inline const QString kTransitLogComponent = QStringLiteral("TransitRepo");

}  // namespace sk
