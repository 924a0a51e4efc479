/*
 * Hands out the one shared secrets module, built on first use.
 */
#include "application/secrets/secrets_module.h"

namespace sk {

ProgramModule& secretsModule() {
    static ProgramModule module(QStringLiteral("secrets"), QStringLiteral("no sign-in is read or kept"));
    return module;
}

}  // namespace sk
