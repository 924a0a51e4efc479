#include "application/export/export_service.h"

#include "application/await_task.h"
#include "application/export/export_file_names.h"
#include "application/export/report_statistics_block.h"
#include "application/export/scripted_export_platform.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace sk {
namespace export_service_test {
namespace {

class ExportServiceTest : public ::testing::Test {
protected:
    static SavedRecord attendance() {
        SavedRecord record;
        record.id = "r1";
        record.savedAt = Timestamp::fromMicrosecondsSinceEpoch(1'741'097'100'000'000LL);
        record.templateSnapshot.title = "Attendance";
        return record;
    }
    QString inFolder(const char* name) const { return QDir(QString::fromStdString(folder.path().string())).filePath(name); }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    test::TempDir folder;
    test::ScriptedSaveDialog dialog;
    test::ScriptedPrinter printer;
    ClassSelectorStatisticsService statistics;
    ServiceReportStatisticsModels models{statistics};
    pdf::PdfDocumentFactory documents;
    SavedRecordPdfExporter exporter{nullptr, nullptr, models, documents, QTimeZone::utc()};
    ExportService service{exporter, dialog, printer};
};

TEST_F(ExportServiceTest, APdfIsSavedWhereTheTeacherChoseUnderANameThatReplacesNothing) {
    QFile existing(inFolder("Report.pdf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();
    dialog.answers = {inFolder("Report.pdf")};

    const auto exported = test::awaitTask(service.exportToPdf(attendance()));
    ASSERT_TRUE(exported.isSuccess()) << exported.error().message().toStdString();
    EXPECT_EQ(exported.value().filePath, inFolder("Report (1).pdf"));
    EXPECT_TRUE(read(inFolder("Report (1).pdf")).startsWith("%PDF"));
    EXPECT_EQ(read(inFolder("Report.pdf")), "kept");
    EXPECT_EQ(dialog.asked, QStringList{"Save PDF|" + generatePdfFilename(attendance().savedAt, "Attendance") + "|pdf"});
}

TEST_F(ExportServiceTest, AChosenPathWithoutExtensionIsWrittenAsItIsAndMissingFoldersAreMade) {
    dialog.answers = {inFolder("term one/notes")};
    const auto exported = test::awaitTask(service.exportToPdf(attendance()));
    ASSERT_TRUE(exported.isSuccess());
    EXPECT_EQ(exported.value().filePath, inFolder("term one/notes"));
    EXPECT_TRUE(read(inFolder("term one/notes")).startsWith("%PDF"));
}

TEST_F(ExportServiceTest, AClosedSaveDialogEndsQuietlyAndAFileThatCannotBeWrittenNamesTheProposedFile) {
    dialog.answers = {std::nullopt};
    const auto closed = test::awaitTask(service.exportToPdf(attendance()));
    ASSERT_TRUE(closed.isFailure());
    EXPECT_TRUE(closed.error().isCancelled());
    EXPECT_TRUE(QDir(QString::fromStdString(folder.path().string())).isEmpty());

    QFile blocker(inFolder("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dialog.answers = {inFolder("blocked/Report.pdf")};
    const auto refused = test::awaitTask(service.exportToPdf(attendance()));
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error().kind(), ExportError::Kind::fileSave);
    EXPECT_EQ(refused.error().fileName(), generatePdfFilename(attendance().savedAt, "Attendance"));
}

TEST_F(ExportServiceTest, APrintHandsThePdfToThePrinterNamedAsItsFileAndAnswersWhetherItPrinted) {
    EXPECT_TRUE(test::awaitTask(service.printPdf(attendance())).value());
    EXPECT_EQ(printer.names, QStringList{generatePdfFilename(attendance().savedAt, "Attendance")});
    EXPECT_TRUE(printer.lastPdf.startsWith("%PDF"));
    printer.printed = false;
    EXPECT_FALSE(test::awaitTask(service.printPdf(attendance())).value());
    EXPECT_TRUE(dialog.asked.isEmpty());
}

}  // namespace
}  // namespace export_service_test
}  // namespace sk
