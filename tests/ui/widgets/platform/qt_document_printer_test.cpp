#include "ui/widgets/platform/qt_document_printer.h"

#include "support/temp_dir.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

namespace sk {
namespace qt_document_printer_test {
namespace {

QByteArray twoPagePdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("Page one"));
    writer.newPage();
    painter.drawText(100, 100, QStringLiteral("Page two"));
    painter.end();
    return bytes;
}

TEST(QtDocumentPrinter, PrintsEveryPageOnThePrinterTheDialogChose) {
    const test::TempDir folder;
    const QString printed = QString::fromStdString((folder / "printed.pdf").string());
    test::RecordingDesktop desktop;
    desktop.answerModal([printed](QDialog& dialog) {
        QPrinter* printer = dynamic_cast<QPrintDialog&>(dialog).printer();
        EXPECT_EQ(printer->docName(), "Attendance.pdf");
        EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printed);
        return int(QDialog::Accepted);
    });
    QtDocumentPrinter printer(desktop);
    EXPECT_TRUE(QCoro::waitFor(printer.printPdf("Attendance.pdf", twoPagePdf())));

    QPdfDocument document;
    document.load(printed);
    ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(document.pageCount(), 2);
}

}  // namespace
}  // namespace qt_document_printer_test
}  // namespace sk
