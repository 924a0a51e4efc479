/*
 * Turns attached PDFs into picture pages at the end of a document. The outer task walks the PDFs
 * and turns a failure into a warning, while an inner task counts, renders and adds the pages of
 * one PDF, one at a time. Since each page is added as soon as it is rendered, a later failure
 * leaves the earlier ones in place.
 */
#include "application/export/pdf/appended_pdf_pages.h"

#include "application/export/pdf/image_box_element.h"
#include "application/export/pdf/pdf_page_rasterizer.h"

#include <stdexcept>
#include <string>

namespace sk {
namespace {

void addPicturePage(pdf::PdfDocument& document, const pdf::PdfPageRaster& raster) {
    pdf::PageTheme theme;
    // The page takes the source page's own size in points, so the filling picture keeps its
    // proportions.
    theme.size = raster.pointSize;
    document.addPage(theme, pdf::imageBox(raster.image, theme.size, {.fit = pdf::ImageFit::fill}));
}

// The pages of one PDF; false when it had none.
QCoro::Task<bool> appendOne(pdf::PdfDocument* document, QByteArray bytes, PdfExportCancelCheck isCancelled) {
    auto counting = pdf::countPdfPages(bytes);
    const std::optional<int> count = co_await std::move(counting);
    // An unreadable count and a count of zero are both reported by the return value, not by an
    // exception, so they get their own warning.
    if (!count || *count == 0) co_return false;
    for (int index = 0; index < *count; ++index) {
        throwIfCancelled(isCancelled);
        auto rendering = pdf::rasterizePdfPage(bytes, index);
        const std::optional<pdf::PdfPageRaster> raster = co_await std::move(rendering);
        // Rendering may take a while; asking again here drops a page that finished after the
        // cancellation.
        throwIfCancelled(isCancelled);
        if (!raster) throw std::runtime_error("page " + std::to_string(index + 1) + " could not be rendered");
        addPicturePage(*document, *raster);
    }
    co_return true;
}

}  // namespace

QCoro::Task<void> appendPdfAttachments(pdf::PdfDocument* document, QList<QByteArray> pdfs, QStringList* warnings,
                                       PdfExportCancelCheck isCancelled) {
    // `pdfs` is held by value in the coroutine, so this reference stays valid across the awaits.
    for (const QByteArray& bytes : pdfs) {
        throwIfCancelled(isCancelled);
        QString failure;
        try {
            auto appending = appendOne(document, bytes, isCancelled);
            const bool appended = co_await std::move(appending);
            if (!appended) warnings->append(QStringLiteral("An attached PDF had no readable pages to append."));
        } catch (const SavedRecordPdfExportCancelled&) {
            // Caught here, a cancellation becomes a warning; if another PDF follows, the check at
            // the top of the loop throws outside this try and ends the task.
            failure = QStringLiteral("the export was cancelled");
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        if (!failure.isEmpty()) warnings->append(QStringLiteral("Attached PDFs could not be appended: ") + failure);
    }
}

}  // namespace sk
