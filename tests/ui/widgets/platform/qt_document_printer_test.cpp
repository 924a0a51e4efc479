/*
 * Tests printing a PDF by letting the printer write another PDF and looking at that. A small
 * document of black pages goes in, a scripted answer to the print dialog sends the output to a
 * file and picks the paper, and the second printed page is rendered to an image. The black area in
 * it shows where the page landed, so cropping, distortion and size can be checked for A4 and
 * Letter.
 */
#include "ui/widgets/platform/qt_document_printer.h"

#include "support/temp_dir.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

namespace sk {
namespace qt_document_printer_test {
namespace {

// Two A4 pages, each black from edge to edge, so that a printed page shows where it went.
QByteArray twoBlackA4Pages() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Without margins the paint rectangle is the whole sheet, so the black reaches every edge.
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    const QRect page(QPoint(0, 0), writer.pageLayout().paintRectPixels(writer.resolution()).size());
    painter.fillRect(page, Qt::black);
    writer.newPage();
    painter.fillRect(page, Qt::black);
    // Ending the painter finishes the PDF; the bytes must not be returned before that.
    painter.end();
    return bytes;
}

// The dark part of a rendered page (Qt PDF leaves paper without ink transparent).
QRect darkArea(const QImage& page) {
    // Starts as a null rectangle, which a union ignores, and grows to the bounding box of the dark
    // pixels. It stays null when there are none.
    QRect area;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            // A fully transparent pixel has a gray value of 0 as well, so without the alpha check
            // bare paper would count as black.
            if (qAlpha(pixel) > 128 && qGray(pixel) < 128) area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

TEST(QtDocumentPrinter, PrintsEveryPageFittedToThePaperTheDialogChose) {
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize::name(paper).toStdString());
        const test::TempDir folder;
        const QString printed = QString::fromStdString((folder / "printed.pdf").string());
        test::RecordingDesktop desktop;
        // Plays the teacher: it changes the dialog's own printer, and accepting makes the print go
        // on with those settings.
        desktop.answerModal([printed, paper](QDialog& dialog) {
            QPrinter* printer = dynamic_cast<QPrintDialog&>(dialog).printer();
            EXPECT_EQ(printer->docName(), "Attendance.pdf");
            EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4)
                << "A4 until the teacher picks another";
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printed);
            printer->setPageSize(QPageSize(paper));
            return int(QDialog::Accepted);
        });
        QtDocumentPrinter printer(desktop);
        EXPECT_TRUE(QCoro::waitFor(printer.printPdf("Attendance.pdf", twoBlackA4Pages())));

        QPdfDocument document;
        document.load(printed);
        ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
        ASSERT_EQ(document.pageCount(), 2);
        EXPECT_EQ(document.pagePointSize(1).toSize(), QPageSize(paper).sizePoints());
        const QRect page(QPoint(0, 0), QPageSize(paper).sizePoints());
        // Rendered at one pixel per point, so the dark area and the paper share the same units.
        // The second page also shows that the fitting holds beyond the first.
        const QRect dark = darkArea(document.render(1, page.size()));
        EXPECT_TRUE(page.contains(dark)) << "nothing is cut off";
        // A4 is about 0.707 wide for its height and Letter, at 612 by 792 points, about 0.773. A
        // page stretched to fill Letter would therefore miss the tolerance; one that keeps its
        // shape is about 560 wide at full height.
        EXPECT_NEAR(double(dark.width()) / dark.height(), 210.0 / 297.0, 0.01)
            << "the page keeps its proportions";
        // The tenth left over allows for margins; on Letter the page must be more than 712.8
        // points high.
        EXPECT_GT(dark.height(), page.height() * 0.9) << "and fills the paper's height";
    }
}

}  // namespace
}  // namespace qt_document_printer_test
}  // namespace sk
