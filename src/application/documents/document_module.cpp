/*
 * Builds the document module's handle on the first call and returns the same one afterwards.
 */
#include "application/documents/document_module.h"

namespace sk {

ProgramModule& documentModule() {
    static ProgramModule module(QStringLiteral("documents"), QStringLiteral("PDF pages, printing and charts are off"));
    return module;
}

}  // namespace sk
