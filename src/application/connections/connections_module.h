#pragma once

#include "core/libraries/program_module.h"

namespace sk {

// What talks to other machines and programs (Qt Network, Qt WebSockets) lives in the connections
// module, libsheetkeeper-connections.so, so that the program maps none of those libraries, nor the
// ones behind them, before its first window. The module implements interfaces whose headers stand
// alone (beside this one), and hands them out by name. When it is missing, every entry answers
// null and the features behind it say they are unavailable.
ProgramModule& connectionsModule();

}  // namespace sk
