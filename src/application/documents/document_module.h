#pragma once

#include <QFunctionPointer>

namespace sk {

// What only a few screens and exports need (reading and drawing PDF pages, the PDF preview,
// printing, the statistics charts) lives in a module of its own, libsheetkeeper-documents.so,
// with Qt PDF, Qt Charts and Qt Print Support behind it, so that a start that uses none of them
// maps none of those libraries. The module is loaded with QLibrary when one of its entries is
// first asked for, and kept loaded for the life of the program. It is looked for beside the
// installed program (the library folder `cmake --install` puts it in), then in the build tree.
// When it is not found, that is logged once and every entry answers null: the features that need
// it say they are unavailable, everything else runs. Safe from any thread.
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
