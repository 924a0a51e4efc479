/*
 * Saves, prints and shares records through the export service and reads the resulting files back
 * with a reader fit for their format, so a file that was written but cannot be opened fails the
 * test. The desktop's dialogs are answered by handlers registered before the call that brings them
 * up, and awaitTask waits for the result of the export. The last part of the first test hands the
 * workbook to LibreOffice where it is installed. The second test covers two records in one PDF.
 */
#include "app/started_program_fixture.h"
#include "application/archive/vasorec_package_codec.h"
#include "application/archive/xlsx_reader.h"
#include "application/await_task.h"
#include "state/providers/export_providers.h"
#include "ui/widgets/platform/share_file_dialog.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace sk {
namespace export_road_test {
namespace {

// A file that does not open gives empty bytes, which the checks on its content then reject, so the
// callers need no separate check for opening.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// -1 stands for a document that did not load; no real page count equals it, so a comparison with 1
// or 3 fails.
int pdfPageCount(const QString& path) {
    QPdfDocument document;
    document.load(path);
    return document.status() == QPdfDocument::Status::Ready ? document.pageCount() : -1;
}

using ExportRoadTest = test::StartedProgramFixture;

TEST_F(ExportRoadTest, ASavedRecordIsSavedInEachFormatPrintedAndSharedAndEveryFileOpens) {
    const SavedRecord record = saveARecordOfAClass();
    ExportService& exports = container().read(exportServiceProvider);

    desktop.answerSaveFile(path("Reading.pdf"));
    const auto pdf = test::awaitTask(exports.exportToPdf({record}));
    ASSERT_TRUE(pdf.isSuccess()) << toText(pdf.error()).toStdString();
    EXPECT_EQ(pdf.value().filePath, path("Reading.pdf")) << "its folder was made";
    EXPECT_EQ(pdfPageCount(pdf.value().filePath), 1);

    desktop.answerSaveFile(path("Reading.xlsx"));
    const auto xlsx = test::awaitTask(exports.exportToXlsx({record}));
    ASSERT_TRUE(xlsx.isSuccess()) << toText(xlsx.error()).toStdString();
    const auto workbook = readXlsxWorkbook(contentsOf(xlsx.value().filePath));
    ASSERT_TRUE(workbook.isSuccess()) << toText(workbook.error()).toStdString();
    EXPECT_FALSE(workbook.value().sheets.empty());

    desktop.answerSaveFile(path("Reading.csv"));
    const auto csv = test::awaitTask(exports.exportToCsv({record}));
    ASSERT_TRUE(csv.isSuccess()) << toText(csv.error()).toStdString();
    const QString csvText = QString::fromUtf8(contentsOf(csv.value().filePath));
    EXPECT_TRUE(csvText.contains("Sang Kancil")) << csvText.toStdString();

    desktop.answerSaveFile(path("Reading.krcd"));
    const auto package = test::awaitTask(exports.exportToVasoRec({record}));
    ASSERT_TRUE(package.isSuccess()) << toText(package.error()).toStdString();
    const auto decoded = VasoRecPackageCodec::decode(contentsOf(package.value().filePath));
    ASSERT_TRUE(decoded.isSuccess()) << toText(decoded.error()).toStdString();
    EXPECT_NE(decoded.value().exportData.dump().find("Reading Log"), std::string::npos);

    const QString printed = path("printed.pdf");
    // The printer is turned to a PDF file, so the print can be checked by its pages and needs no
    // device. The dialog has to be a QPrintDialog: a dynamic_cast to a reference throws for
    // another type.
    desktop.answerModal([&printed](QDialog& dialog) {
        QPrinter* printer = dynamic_cast<QPrintDialog&>(dialog).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printed);
        return int(QDialog::Accepted);
    });
    const auto print = test::awaitTask(exports.printPdf({record}));
    ASSERT_TRUE(print.isSuccess());
    EXPECT_TRUE(print.value());
    EXPECT_EQ(pdfPageCount(printed), 1);

    const QDir shareFolder(QDir(directories.getAppTemporaryDirectory()).filePath("share"));
    // One answer for each share below. It clicks the dialog's own button and returns the result
    // that the click left, so the button's wiring is tested as well.
    for (int share = 0; share < 2; ++share) {
        desktop.answerModal([](QDialog& dialog) {
            dynamic_cast<ShareFileDialog&>(dialog).openFolderButton()->click();
            return dialog.result();
        });
    }
    const auto pdfShare = test::awaitTask(exports.sharePdf({record}));
    ASSERT_TRUE(pdfShare.isSuccess()) << toText(pdfShare.error()).toStdString();
    EXPECT_TRUE(pdfShare.value());
    const auto xlsxShare = test::awaitTask(exports.shareXlsx({record}));
    ASSERT_TRUE(xlsxShare.isSuccess()) << toText(xlsxShare.error()).toStdString();
    EXPECT_TRUE(xlsxShare.value());
    const QStringList shared = shareFolder.entryList(QDir::Files);
    ASSERT_EQ(shared.size(), 1) << "only the latest share waits in the folder";
    EXPECT_TRUE(shared.front().endsWith(".xlsx"));
    EXPECT_TRUE(readXlsxWorkbook(contentsOf(shareFolder.filePath(shared.front()))).isSuccess());
    EXPECT_EQ(opened, QList<QUrl>(2, QUrl::fromLocalFile(shareFolder.path())));

    // The counters are kept apart: printing and sharing a PDF have their own, so exports_pdf stays
    // at 1.
    const UsageStatsState usage = container().read(usageStatsServiceProvider).getState();
    for (const char* counter :
         {"exports_pdf", "exports_xlsx", "exports_csv", "prints_pdf", "shares_pdf", "shares_xlsx"})
        EXPECT_EQ(usage.counter(counter), 1) << counter;

    // The spreadsheet program a teacher opens it with reads the workbook too.
    const QString office = QStandardPaths::findExecutable("soffice");
    // Without LibreOffice the test ends here as passed, so checks that must run on each machine
    // belong above this line.
    if (office.isEmpty()) return;
    const QString converted = QString::fromStdString((home / "converted").string());
    QProcess conversion;
    // A profile folder of its own keeps this run apart from a LibreOffice that is already open,
    // which would otherwise take over the command. The separate output folder keeps its
    // Reading.csv apart from the one exported above.
    conversion.start(office,
                     {"-env:UserInstallation=file://" + QString::fromStdString((home / "office").string()),
                      "--headless", "--convert-to", "csv", "--outdir", converted, xlsx.value().filePath});
    // The limit is in milliseconds, so two minutes; Qt's default is 30 seconds.
    ASSERT_TRUE(conversion.waitForFinished(120000));
    EXPECT_TRUE(
        QString::fromUtf8(contentsOf(QDir(converted).filePath("Reading.csv"))).contains("Sang Kancil"));
}

TEST_F(ExportRoadTest, TwoSavedRecordsAreSavedAsOnePdfThatOpensWithTheirSummary) {
    const SavedRecord first = saveARecordOfAClass();
    // A copy with its own id and title serves as the second record; the test does not store it, as
    // the exporter is given the records themselves.
    SavedRecord second = first;
    second.id = QStringLiteral("second-record");
    second.templateSnapshot.title = QStringLiteral("Spelling");
    desktop.answerSaveFile(path("Both.pdf"));
    const auto pdf = test::awaitTask(container().read(exportServiceProvider).exportToPdf({first, second}));
    ASSERT_TRUE(pdf.isSuccess()) << toText(pdf.error()).toStdString();
    // One summary page and two record pages make 3; the single record in the test above gave 1
    // page, without a summary.
    EXPECT_EQ(pdfPageCount(pdf.value().filePath), 3) << "the summary and a page a record";
    QPdfDocument document;
    document.load(pdf.value().filePath);
    EXPECT_TRUE(document.getAllText(0).text().startsWith("Export Summary"));
}

}  // namespace
}  // namespace export_road_test
}  // namespace sk
