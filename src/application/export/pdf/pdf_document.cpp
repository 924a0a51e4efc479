/*
 * Collects laid-out pages and writes them as one PDF. Adding a flow or a page only extends the
 * list; save() paints the list through QPdfWriter into a byte array, then joins the glyphs into
 * text runs and sets the exact page sizes on the finished bytes. Both of these steps need the
 * complete file, so they follow the end of painting.
 */
#include "application/export/pdf/pdf_document.h"

#include "application/export/pdf/page_boxes.h"
#include "application/export/pdf/pdf_text_runs.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace sk::pdf {
namespace {

// One device pixel of the writer is one point, as in every layout.
constexpr int kWriterResolution = 72;

// ExactMatch keeps Qt from replacing the size with a standard one that is merely close to it.
QPageSize writerPageSize(QSizeF size) {
    return QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch);
}

}  // namespace

PdfDocument::PdfDocument(std::shared_ptr<const FontTheme> fonts) : context_(std::move(fonts)) {}

Result<Unit, PdfError> PdfDocument::addFlow(const PageFlow& flow) {
    // Pages are appended only after success, so a failed flow leaves the list and the numbering as
    // they were.
    auto pages = paginate(flow, context_, pageCount() + 1);
    if (pages.isFailure()) return Failure{pages.error()};
    for (LaidOutPage& page : pages.value()) pages_.push_back(std::move(page));
    return Success{Unit{}};
}

void PdfDocument::addPage(const PageTheme& theme, const Element& content) {
    pages_.push_back(singlePage(theme, content, context_));
}

Result<QByteArray, PdfError> PdfDocument::save() const {
    std::vector<QSizeF> sizes;
    for (const LaidOutPage& page : pages_) sizes.push_back(page.theme.size);
    // The writer still produces one page when there are none to paint, and it needs a size too.
    if (sizes.empty()) sizes.push_back(PageTheme::a4Size());

    QByteArray bytes;
    {
        // The writer and buffer are gone at the end of this block, before the bytes they write to
        // are changed below.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kWriterResolution);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        // The first page opens with the painter, so its size must be set before begin(); later
        // sizes are set before newPage().
        writer.setPageSize(writerPageSize(sizes.front()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            return Failure{PdfError{PdfError::Kind::writing, QStringLiteral("The PDF writer could not start.")}};
        }
        // Clears what an earlier save may have left in the shared context.
        context_.actualTexts()->clear();
        const int count = pageCount();
        for (int i = 0; i < count; ++i) {
            const LaidOutPage& page = pages_[static_cast<std::size_t>(i)];
            if (i > 0) {
                writer.setPageSize(writerPageSize(page.theme.size));
                writer.newPage();
            }
            paintPage(painter, page, PageContext{i + 1, count, page.flowPageIndex, page.theme.size}, context_);
        }
        painter.end();
    }
    joinGlyphsIntoTextRuns(bytes, *context_.actualTexts());
    setExactPageSizes(bytes, sizes);
    return Success{std::move(bytes)};
}

}  // namespace sk::pdf
