#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>

#include <memory>

namespace sk {

// A PDF opened from bytes, for one thread at a time.
class OpenedPdf {
public:
    virtual ~OpenedPdf() = default;

    virtual int pageCount() const = 0;
    // The size of page `index` (from 0) in points; empty for a page that is not there.
    virtual QSizeF pagePointSize(int index) const = 0;
    // Page `index` rendered at `pixels`, transparent where the page draws nothing; null when it
    // cannot be rendered.
    virtual QImage render(int index, QSize pixels) const = 0;
};

// Opens PDF documents with Qt PDF (PDFium), from the document module. Safe from any thread.
class PdfReader {
public:
    // The document, reading from its own copy of the bytes; null when they are no PDF that can be
    // opened (a password-protected one included).
    virtual std::unique_ptr<OpenedPdf> open(const QByteArray& bytes) const = 0;

protected:
    ~PdfReader() = default;
};

// The document module's reader; null when the module is missing. Safe from any thread.
const PdfReader* pdfReader();

}  // namespace sk
