#include "application/secrets/secrets_module.h"

#include "core/libraries/program_module.h"

namespace sk {

QFunctionPointer secretsModuleEntry(const char* name) {
    static ProgramModule module(QStringLiteral("secrets"), QStringLiteral("no sign-in is read or kept"));
    return module.entry(name);
}

}  // namespace sk
