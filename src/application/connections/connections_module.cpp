#include "application/connections/connections_module.h"

#include "core/libraries/program_module.h"

namespace sk {

QFunctionPointer connectionsModuleEntry(const char* name) {
    static ProgramModule module(QStringLiteral("connections"),
                                QStringLiteral("signing in, sync, local sync, updates, the shop and problem reports are off"));
    return module.entry(name);
}

}  // namespace sk
