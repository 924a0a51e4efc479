/*
 * Takes the PDF reader out of the document module and tries it on a PDF drawn in memory with
 * QPdfWriter, on bytes that are no PDF and on an entry name that does not exist.
 */
#include "application/documents/document_module.h"
#include "application/documents/pdf_reader.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace sk {
namespace document_module_test {
namespace {

// Two A5 pages, the first with a black square in its top left corner.
QByteArray twoPagePdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 72 dots per inch one painter unit is one point, so the black square covers 100 by 100
    // points.
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, 100, 100), Qt::black);
    writer.newPage();
    painter.drawText(QPointF(50, 50), QStringLiteral("Page 2"));
    // Ending the painter completes the PDF in the buffer; bytes returned before that would be
    // unfinished.
    painter.end();
    return bytes;
}

TEST(DocumentModuleTest, ItsReaderOpensAPdfCountsMeasuresAndRendersItsPages) {
    const PdfReader* reader = pdfReader();
    ASSERT_NE(reader, nullptr) << "the build puts the document module where the program looks for it";
    const std::unique_ptr<OpenedPdf> document = reader->open(twoPagePdf());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->pageCount(), 2);
    const QSizeF a5 = QPageSize(QPageSize::A5).size(QPageSize::Point);
    EXPECT_NEAR(document->pagePointSize(0).width(), a5.width(), 1);
    EXPECT_NEAR(document->pagePointSize(0).height(), a5.height(), 1);
    // Pages count from 0, so index 2 is one past the last.
    EXPECT_TRUE(document->pagePointSize(2).isEmpty());
    // Rendered at its size in points, the page has one pixel to a point, and pixel (20, 20) falls
    // well inside the square.
    const QImage page = document->render(0, document->pagePointSize(0).toSize());
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(QColor(page.pixel(20, 20)), QColor(Qt::black));
}

TEST(DocumentModuleTest, ItsReaderRefusesBytesThatAreNoPdf) {
    ASSERT_NE(pdfReader(), nullptr);
    EXPECT_EQ(pdfReader()->open(QByteArray("not a PDF at all")), nullptr);
    EXPECT_EQ(pdfReader()->open(QByteArray()), nullptr);
}

TEST(DocumentModuleTest, AnEntryTheModuleDoesNotHaveIsNull) {
    EXPECT_NE(documentModule().entry("sk_pdf_reader"), nullptr);
    EXPECT_EQ(documentModule().entry("sk_no_such_entry"), nullptr);
}

}  // namespace
}  // namespace document_module_test
}  // namespace sk
