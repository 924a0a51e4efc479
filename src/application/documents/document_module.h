#pragma once

#include <QFunctionPointer>

namespace sk {

// What only a few screens and exports need (reading and drawing PDF pages, the PDF preview,
// printing, the statistics charts) lives in the document module, libsheetkeeper-documents.so,
// with Qt PDF, Qt Charts and Qt Print Support behind it (core/libraries/program_module.h). When it
// is missing, every entry answers null: the features that need it say they are unavailable,
// everything else runs. Safe from any thread.
QFunctionPointer documentModuleEntry(const char* name);

// The object that the module's entry `name` (a function without arguments) hands out; null when
// the module or the entry is missing.
template <class Interface>
const Interface* documentModuleObject(const char* name) {
    using Entry = const Interface* (*)();
    const auto entry = reinterpret_cast<Entry>(documentModuleEntry(name));
    return entry ? entry() : nullptr;
}

}  // namespace sk
