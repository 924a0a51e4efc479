/*
 * Fills an optional once with either the loaded font theme or its error, and createDocument reads
 * it through theme(), so a later document triggers no new load.
 */
#include "application/export/pdf/pdf_document_factory.h"

namespace sk::pdf {

PdfDocumentFactory::PdfDocumentFactory(FontFiles files) : files_(std::move(files)) {}

const Result<std::shared_ptr<const FontTheme>, PdfError>& PdfDocumentFactory::theme() {
    if (!theme_) theme_.emplace(FontTheme::load(files_));
    return *theme_;
}

Result<PdfDocument, PdfError> PdfDocumentFactory::createDocument() {
    const auto& fonts = theme();
    if (fonts.isFailure()) return Failure{fonts.error()};
    return Success{PdfDocument(fonts.value())};
}

}  // namespace sk::pdf
