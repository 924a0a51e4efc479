/*
 * Asks the document module for its reader once and keeps the answer, even a null one.
 */
#include "application/documents/pdf_reader.h"

#include "application/documents/document_module.h"

namespace sk {

const PdfReader* pdfReader() {
    static const PdfReader* const reader = documentModule().object<PdfReader>("sk_pdf_reader");
    return reader;
}

}  // namespace sk
