#pragma once

#include "core/libraries/program_module.h"

namespace sk {

// What only a few screens and exports need (reading and drawing PDF pages, the PDF preview,
// printing, the statistics charts) lives in the document module, libsheetkeeper-documents.so,
// with Qt PDF, Qt Charts and Qt Print Support behind it. When it is missing, every entry answers
// null: the features that need it say they are unavailable, everything else runs.
ProgramModule& documentModule();

}  // namespace sk
