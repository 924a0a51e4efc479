#include "application/images/pdf_first_page.h"

#include "application/images/background_work.h"

#include <QBuffer>
#include <QImage>
#include <QPdfDocument>

namespace sk {
namespace {

std::optional<QByteArray> renderFirstPage(const QByteArray& pdf) {
    QBuffer source;
    source.setData(pdf);
    source.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&source);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1) return std::nullopt;
    // At 72 dpi a point is a pixel.
    const QSize size = document.pagePointSize(0).toSize();
    if (size.isEmpty()) return std::nullopt;
    const QImage page = document.render(0, size);
    if (page.isNull()) return std::nullopt;
    QByteArray png;
    QBuffer target(&png);
    target.open(QIODevice::WriteOnly);
    if (!page.save(&target, "PNG")) return std::nullopt;
    return png;
}

}  // namespace

QCoro::Task<std::optional<QByteArray>> renderPdfFirstPagePng(QByteArray pdf) {
    return runInBackground<QByteArray>("PDF thumbnail generation failed",
                                       [pdf = std::move(pdf)] { return renderFirstPage(pdf); });
}

}  // namespace sk
