/*
 * Checks how a PDF page is turned into a picture: pageRasterPixels must choose a size within
 * kMaxPageRasterPixels and kMaxPageRasterSide, and rasterizePdfPage must keep to it while still
 * reporting the page's size in points. The PDFs are written in memory, so no fixture file is read.
 */
#include "application/export/pdf/pdf_page_rasterizer.h"

#include "application/await_task.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sk::pdf {
namespace pdf_page_rasterizer_test {
namespace {

// A PDF of one page of `points`, a few hundred bytes however large the page.
QByteArray onePagePdf(QSizeF points) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The painter and then the writer are destroyed at the end of this scope, which completes
        // the PDF in `bytes` before it is returned.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(points, QPageSize::Point));
        writer.setPageMargins({});
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 100, 100), Qt::black);
    }
    return bytes;
}

TEST(PdfPageRasterizer, APageOfAnySizeGivesAPictureWithinThePixelBudget) {
    struct Case {
        QSizeF points;
        QSize pixels;
    };
    const Case cases[] = {
        {{595, 842}, {1190, 1684}},          // A4 at 144 dpi
        {{842, 1191}, {1684, 2382}},         // A3 still fits
        {{14'400, 14'400}, {2048, 2048}},    // the largest page a PDF declares
        {{14'400, 1}, {16'384, 1}},          // a strip stays within the longest side
        {{1e12, 1e-12}, {16'384, 1}},        // no pixel count overflows
        {{0, 842}, {}},
        {{std::numeric_limits<double>::quiet_NaN(), 842}, {}},
        {{std::numeric_limits<double>::infinity(), 842}, {}},
    };
    for (const Case& row : cases) {
        // Doubling 14'400 x 1 gives 28'800 x 2; cutting the long side to 16'384 scales the other
        // to about 1.1, hence 1.
        const QSize pixels = pageRasterPixels(row.points);
        // Widened before multiplying, so that an int overflow cannot hide a size over the budget.
        EXPECT_LE(static_cast<qint64>(pixels.width()) * pixels.height(), kMaxPageRasterPixels)
            << row.points.width() << " x " << row.points.height();
        EXPECT_LE(std::max(pixels.width(), pixels.height()), kMaxPageRasterSide);
        // An empty expected size, as for zero, NaN and infinity, leaves only the limits checked.
        if (row.pixels.isEmpty()) continue;
        EXPECT_EQ(pixels, row.pixels) << row.points.width() << " x " << row.points.height();
    }
}

TEST(PdfPageRasterizer, AHugePageIsRenderedWithinTheBudgetAndKeepsItsSizeInPoints) {
    const QByteArray pdf = onePagePdf({14'400, 14'400});
    ASSERT_LT(pdf.size(), 4096) << "a tiny file";
    const std::optional<PdfPageRaster> raster = sk::test::awaitTask(rasterizePdfPage(pdf, 0));
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->image.size(), QSize(2048, 2048));
    EXPECT_NEAR(raster->pointSize.width(), 14'400, 1);
    EXPECT_NEAR(raster->pointSize.height(), 14'400, 1);

    // A small page is not cut down, so about 298 points become about 595 pixels.
    const std::optional<PdfPageRaster> a6 = sk::test::awaitTask(rasterizePdfPage(onePagePdf({297.6, 419.5}), 0));
    ASSERT_TRUE(a6);
    EXPECT_NEAR(a6->image.width(), 2 * a6->pointSize.width(), 1) << "two pixels a point";
    EXPECT_NEAR(a6->pointSize.width(), 297.6, 1);
}

}  // namespace
}  // namespace pdf_page_rasterizer_test
}  // namespace sk::pdf
