#pragma once

#include "core/libraries/program_module.h"

namespace sk {

// The system's secret service (QtKeychain) lives in the secrets module, libsheetkeeper-secrets.so,
// apart from the connections module: a start that restores a kept sign-in reads it before its
// first window, and so maps only QtKeychain for it, not Qt Network. When the module is missing,
// every entry answers null and no secret is read or kept.
ProgramModule& secretsModule();

}  // namespace sk
