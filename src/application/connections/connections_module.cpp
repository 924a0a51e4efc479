/*
 * Creates the module object on the first call and returns that same one afterwards.
 */
#include "application/connections/connections_module.h"

namespace sk {

ProgramModule& connectionsModule() {
    static ProgramModule module(QStringLiteral("connections"),
                                QStringLiteral("signing in, sync, local sync, updates, the shop and problem reports are off"));
    return module;
}

}  // namespace sk
