#pragma once

#include <QFunctionPointer>

namespace sk {

// What talks to other machines and programs (Qt Network, Qt WebSockets) lives in the connections
// module, libsheetkeeper-connections.so (core/libraries/program_module.h), so that the program maps
// none of those libraries, nor the ones behind them, before its first window. The module implements
// interfaces whose headers stand alone (beside this one), and hands them out by name. When it is
// missing, every entry answers null and the features behind it say they are unavailable. Safe from
// any thread.
QFunctionPointer connectionsModuleEntry(const char* name);

// The object that the module's entry `name` (a function without arguments) hands out; null when
// the module or the entry is missing.
template <class Interface>
const Interface* connectionsModuleObject(const char* name) {
    using Entry = const Interface* (*)();
    const auto entry = reinterpret_cast<Entry>(connectionsModuleEntry(name));
    return entry ? entry() : nullptr;
}

}  // namespace sk
