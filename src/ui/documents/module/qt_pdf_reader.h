#pragma once

#include "application/documents/pdf_reader.h"

namespace sk {

// Reads PDF documents with QPdfDocument, each from a buffer over its own copy of the bytes.
class QtPdfReader final : public PdfReader {
public:
    std::unique_ptr<OpenedPdf> open(const QByteArray& bytes) const override;
};

}  // namespace sk
