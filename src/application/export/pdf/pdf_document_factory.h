#pragma once

#include "application/export/pdf/font_theme.h"
#include "application/export/pdf/pdf_document.h"
#include "application/export/pdf/pdf_error.h"
#include "domain/common/result.h"

#include <memory>
#include <optional>

namespace sk::pdf {

// Makes every PDF document of the program, all with one font theme and nothing else set. The
// fonts are read and parsed on first use and kept for the factory's life (one factory serves the
// whole run); a failed load stays failed, so every later document fails the same way. Call from
// the thread that owns the QGuiApplication.
class PdfDocumentFactory {
public:
    explicit PdfDocumentFactory(FontFiles files = FontFiles::debianNoto());

    [[nodiscard]] const Result<std::shared_ptr<const FontTheme>, PdfError>& theme();
    // A new, empty document, or the font failure.
    [[nodiscard]] Result<PdfDocument, PdfError> createDocument();

private:
    FontFiles files_;
    std::optional<Result<std::shared_ptr<const FontTheme>, PdfError>> theme_;
};

}  // namespace sk::pdf
