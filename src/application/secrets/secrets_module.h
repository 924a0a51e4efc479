#pragma once

#include <QFunctionPointer>

namespace sk {

// The system's secret service (QtKeychain) lives in the secrets module, libsheetkeeper-secrets.so
// (core/libraries/program_module.h), apart from the connections module: a start that restores a
// kept sign-in reads it before its first window, and so maps only QtKeychain for it, not Qt
// Network. When the module is missing, every entry answers null and no secret is read or kept.
// Safe from any thread.
QFunctionPointer secretsModuleEntry(const char* name);

// The object that the module's entry `name` (a function without arguments) hands out; null when
// the module or the entry is missing.
template <class Interface>
const Interface* secretsModuleObject(const char* name) {
    using Entry = const Interface* (*)();
    const auto entry = reinterpret_cast<Entry>(secretsModuleEntry(name));
    return entry ? entry() : nullptr;
}

}  // namespace sk
