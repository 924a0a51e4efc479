#include "application/documents/document_module.h"

#include "core/libraries/program_module.h"

namespace sk {

QFunctionPointer documentModuleEntry(const char* name) {
    static ProgramModule module(QStringLiteral("documents"), QStringLiteral("PDF pages, printing and charts are off"));
    return module.entry(name);
}

}  // namespace sk
