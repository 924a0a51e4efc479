#include "application/export/export_service.h"

#include "application/attachments/attachment_store_fixture.h"
#include "application/await_task.h"
#include "application/export/export_file_names.h"
#include "application/export/pdf/pdf_test_support.h"
#include "application/export/report_statistics_block.h"
#include "application/export/scripted_export_platform.h"
#include "application/export/vasorec_exporter.h"
#include "application/usage/usage_stats_service.h"
#include "data/repositories/borv_app_settings_usage_stats_repository.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace export_service_test {
namespace {

using Saved = Result<ExportResult, ExportError>;
using Answered = Result<bool, ExportError>;

// Members are built in the order they are declared, and later ones hold references to earlier
// ones: the models need the statistics, the exporter needs the models, documents and charts. The
// service comes last because its initialiser calls makeService, which uses nearly all of them.
// Keep that order when adding a member.
class ExportServiceTest : public test::AttachmentStoreFixture {
protected:
    // The save time is 2025-03-04 14:05 UTC, so the default PDF name is
    // "Attendance-2025-03-04-02-05-PM.pdf". It is fixed, which lets a test work out the proposed
    // name without asking the service.
    static SavedRecord attendance(const char* id = "r1") {
        SavedRecord record;
        record.id = id;
        record.savedAt = Timestamp::fromMicrosecondsSinceEpoch(1'741'097'100'000'000LL);
        record.templateSnapshot.title = "Attendance";
        return record;
    }
    static QString pdfName() { return generatePdfFilename(attendance().savedAt, "Attendance", QTimeZone::utc()); }
    // Nothing here creates this folder; its existence after an export shows that the service made
    // it.
    QString out() const { return QString::fromStdString((folder / "out").string()); }
    QString inOut(const QString& name) const { return out() + '/' + name; }
    // A file that cannot be opened reads as empty, so a missing export fails the check on its
    // first bytes instead of stopping the test.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Hidden files are listed as well, so a leftover temporary file whose name starts with a dot
    // would be noticed.
    QStringList written() const { return QDir(out()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }
    // Reads the repository rather than the service, so a test sees what was actually stored.
    UsageStatsState usageState() { return usageRepository.get().value(); }

    // A null argument gives a service that works without counting.
    ExportService makeService(UsageStatsService* counting) {
        return ExportService({exporter, packages, attachments, models, clock, dialog, printer, shareSheet, counting,
                              QTimeZone::utc()});
    }

    test::ScriptedSaveDialog dialog;
    test::ScriptedPrinter printer;
    test::ScriptedShareSheet shareSheet;
    ClassSelectorStatisticsService statistics;
    ServiceReportStatisticsModels models{statistics};
    pdf::PdfDocumentFactory documents;
    test::ScriptedChartCapture charts;
    SavedRecordPdfExporter exporter{{&attachments, nullptr, models, charts, documents, clock, QTimeZone::utc()}};
    VasoRecExporter packages{attachments, clock};
    AppSettingsUsageStatsRepository usageRepository{*store, *store->openBox<borv::Value>("app_settings")};
    UsageStatsService usage{usageRepository, ids, clock};
    ExportService service = makeService(&usage);
};

struct SaveCase {
    const char* name;
    // Wraps the member function of the format, so the tests can start an export without knowing
    // which one it is. The records are taken by value and moved on into the task.
    std::function<QCoro::Task<Saved>(ExportService&, QList<SavedRecord>)> run;
    const char* title;
    const char* extension;
    // "PK" opens both the workbook and the record package, as both are ZIP files. The three bytes
    // of the CSV row are the UTF-8 byte order mark.
    QByteArray magic;         // how the written file starts
    const char* label;        // of the usage event
    const char* counter;      // none for the record package
};

const std::vector<SaveCase>& saveCases() {
    static const std::vector<SaveCase> cases = {
        {"pdf", [](ExportService& s, QList<SavedRecord> r) { return s.exportToPdf(std::move(r)); }, "Save PDF", "pdf",
         "%PDF", "PDF export", "exports_pdf"},
        {"xlsx", [](ExportService& s, QList<SavedRecord> r) { return s.exportToXlsx(std::move(r)); }, "Save Excel",
         "xlsx", "PK", "XLSX export", "exports_xlsx"},
        {"csv", [](ExportService& s, QList<SavedRecord> r) { return s.exportToCsv(std::move(r)); }, "Save CSV", "csv",
         "\xEF\xBB\xBF", "CSV export", "exports_csv"},
        {"package", [](ExportService& s, QList<SavedRecord> r) { return s.exportToVasoRec(std::move(r)); },
         "Save Record Archive", "krcd", "PK", "VasoRec export", nullptr},
    };
    return cases;
}

TEST_F(ExportServiceTest, EachFormatIsSavedUnderItsDefaultNameAndCountedAfterwards) {
    for (const SaveCase& format : saveCases()) {
        // The rounds share one repository and one dialog, so both are emptied first; otherwise the
        // second format would find two events and two questions.
        ASSERT_TRUE(usageRepository.clear().isSuccess());
        dialog.asked.clear();
        const QString fileName = buildDefaultExportFilename(attendance().savedAt, QString(".") + format.extension,
                                                            "Attendance", QTimeZone::utc());
        dialog.answers = {inOut(fileName)};

        const Saved saved = test::awaitTask(format.run(service, {attendance()}));
        ASSERT_TRUE(saved.isSuccess()) << format.name << ": " << saved.error().message().toStdString();
        EXPECT_EQ(saved.value().filePath, inOut(fileName)) << format.name;
        EXPECT_TRUE(read(inOut(fileName)).startsWith(format.magic)) << format.name;
        // The dialog records title, proposed name and extension joined by bars, and the extension
        // comes without its dot.
        EXPECT_EQ(dialog.asked, QStringList{QString(format.title) + '|' + fileName + '|' + format.extension})
            << format.name;

        const UsageStatsState state = usageState();
        ASSERT_EQ(state.recentEvents.size(), 1u) << format.name;
        const UsageRecentEvent& event = state.recentEvents[0];
        EXPECT_EQ(event.kind, UsageEventKind::exported) << format.name;
        EXPECT_EQ(event.subject, UsageSubjectKind::export_) << format.name;
        EXPECT_EQ(event.subjectLabel, format.label) << format.name;
        EXPECT_EQ(event.metadata, (std::vector<std::pair<QString, QString>>{{"recordCount", "1"}})) << format.name;
        // Each export raises the total, and three of the formats raise a counter of their own. The
        // package has none, so its expected state holds the total alone.
        UsageCounters expected{{"actions_total", 1}};
        if (format.counter) expected.add(format.counter, 1);
        EXPECT_EQ(state.lifetimeCounters, expected) << format.name;
    }
}

TEST_F(ExportServiceTest, NoRecordsFailBeforeAnyDialogAndAClosedDialogWritesAndCountsNothing) {
    for (const SaveCase& format : saveCases()) {
        // An empty list must be refused before the dialog is reached: no answer is scripted here,
        // and the checks after the loop find that nothing was asked, printed or shared.
        const Saved none = test::awaitTask(format.run(service, {}));
        ASSERT_TRUE(none.isFailure()) << format.name;
        EXPECT_EQ(none.error().message(), "No records provided for export") << format.name;
    }
    EXPECT_TRUE(test::awaitTask(service.printPdf({})).error() == ExportError::noRecords());
    EXPECT_TRUE(test::awaitTask(service.sharePdf({})).error() == ExportError::noRecords());
    EXPECT_TRUE(test::awaitTask(service.shareXlsx({})).error() == ExportError::noRecords());
    EXPECT_TRUE(dialog.asked.isEmpty());
    EXPECT_TRUE(printer.names.isEmpty());
    EXPECT_TRUE(shareSheet.names.isEmpty());

    for (const SaveCase& format : saveCases()) {
        // Closing the dialog may arrive as no value or as an empty path; both have to end as a
        // cancellation, not as a failed write.
        dialog.answers = {std::nullopt};
        const Saved closed = test::awaitTask(format.run(service, {attendance()}));
        ASSERT_TRUE(closed.isFailure()) << format.name;
        EXPECT_TRUE(closed.error().isCancelled()) << format.name;
        dialog.answers = {QString()};
        EXPECT_TRUE(test::awaitTask(format.run(service, {attendance()})).error().isCancelled()) << format.name;
    }
    // The folder is made only once a path has been chosen, so cancelling leaves no empty folder
    // behind.
    EXPECT_FALSE(QDir(out()).exists());
    EXPECT_TRUE(usageState().recentEvents.empty());
}

TEST_F(ExportServiceTest, AnExistingFileIsKeptAndTheExportGoesBesideItUnderTheNextFreeName) {
    ASSERT_TRUE(QDir().mkpath(out()));
    QFile existing(inOut("Report.pdf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();
    // The same taken path is chosen twice. The first export finds "Report.pdf" and moves to number
    // 1, the second finds both and moves to number 2, so neither overwrites anything.
    dialog.answers = {inOut("Report.pdf"), inOut("Report.pdf")};

    EXPECT_EQ(test::awaitTask(service.exportToPdf({attendance()})).value().filePath, inOut("Report (1).pdf"));
    EXPECT_EQ(test::awaitTask(service.exportToPdf({attendance()})).value().filePath, inOut("Report (2).pdf"));
    EXPECT_EQ(read(inOut("Report.pdf")), "kept");
    EXPECT_TRUE(read(inOut("Report (2).pdf")).startsWith("%PDF"));
    EXPECT_EQ(written(), (QStringList{"Report (1).pdf", "Report (2).pdf", "Report.pdf"}));
}

TEST_F(ExportServiceTest, AChosenPathWithoutExtensionIsWrittenAsItIsAndMissingFoldersAreMade) {
    // Neither "out" nor "term one" exists yet, so the service has to make two levels of folders.
    // The result reports the path without an added ".csv".
    dialog.answers = {inOut("term one/notes")};
    const Saved saved = test::awaitTask(service.exportToCsv({attendance()}));
    ASSERT_TRUE(saved.isSuccess());
    EXPECT_EQ(saved.value().filePath, inOut("term one/notes"));
    EXPECT_FALSE(read(inOut("term one/notes")).isEmpty());
}

TEST_F(ExportServiceTest, AFailedWriteLeavesNothingBehindNamesTheProposedFileAndCountsNothing) {
    // A name longer than any file system takes: refused whoever runs the test.
    dialog.answers = {inOut(QString(300, QLatin1Char('x')) + ".pdf")};
    // The name is 304 bytes long and not taken, so it reaches the file system as it is and the
    // write itself fails.
    const Saved refused = test::awaitTask(service.exportToPdf({attendance()}));
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error().kind(), ExportError::Kind::fileSave);
    // The message carries the default name the service proposed, not the overlong one that was
    // chosen.
    EXPECT_TRUE(refused.error().message().startsWith("Failed to save file to " + pdfName() + ": "))
        << refused.error().message().toStdString();
    EXPECT_TRUE(written().isEmpty()) << written().join(", ").toStdString();
    EXPECT_TRUE(usageState().recentEvents.empty());
}

TEST_F(ExportServiceTest, AFolderThatCannotBeMadeIsAFailedSave) {
    // A plain file stands where the folder would have to be, so making the folder fails on any
    // system and for any user.
    QFile blocker(QString::fromStdString((folder / "blocked").string()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dialog.answers = {QString::fromStdString((folder / "blocked" / "Report.pdf").string())};
    const Saved refused = test::awaitTask(service.exportToPdf({attendance()}));
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error().kind(), ExportError::Kind::fileSave);
    EXPECT_EQ(refused.error().fileName(), pdfName());
    EXPECT_TRUE(usageState().recentEvents.empty());
}

TEST_F(ExportServiceTest, PrintsAndSharesAreCountedOnlyWhenTheyHappened) {
    // The result tells whether the document was really printed or shared, apart from whether the
    // operation failed.
    EXPECT_TRUE(test::awaitTask(service.printPdf({attendance()})).value());
    EXPECT_EQ(printer.names, QStringList{pdfName()});
    EXPECT_TRUE(printer.lastPdf.startsWith("%PDF"));
    EXPECT_TRUE(test::awaitTask(service.sharePdf({attendance()})).value());
    EXPECT_TRUE(test::awaitTask(service.shareXlsx({attendance()})).value());
    EXPECT_EQ(shareSheet.names,
              (QStringList{pdfName(), generateXlsxFilename(attendance().savedAt, "Attendance", QTimeZone::utc())}));
    EXPECT_TRUE(shareSheet.lastBytes.startsWith("PK"));
    // Three operations give a total of three and one in each counter of their own.
    EXPECT_EQ(usageState().lifetimeCounters,
              (UsageCounters{{"actions_total", 3}, {"prints_pdf", 1}, {"shares_pdf", 1}, {"shares_xlsx", 1}}));

    // A print or share that was dismissed is a success holding false, not an error. The event
    // count below must therefore stay at the three from the first half.
    printer.printed = false;
    shareSheet.outcome = Success(false);
    EXPECT_FALSE(test::awaitTask(service.printPdf({attendance()})).value());
    EXPECT_FALSE(test::awaitTask(service.sharePdf({attendance()})).value());
    EXPECT_FALSE(test::awaitTask(service.shareXlsx({attendance()})).value());
    EXPECT_EQ(usageState().recentEvents.size(), 3u);
    EXPECT_TRUE(dialog.asked.isEmpty());
}

TEST_F(ExportServiceTest, AFailingShareOfAWorkbookSaysTheShareIsUnavailable) {
    shareSheet.outcome = Failure(QStringLiteral("the share folder is read-only"));
    // For a workbook the platform's reason is replaced by a general sentence, whereas the PDF
    // share below passes the same reason through. Changing one path must not change the wording of
    // the other.
    const Answered xlsx = test::awaitTask(service.shareXlsx({attendance()}));
    ASSERT_TRUE(xlsx.isFailure());
    EXPECT_EQ(xlsx.error().message(), "Unable to share file: Unable to share this export right now.");
    const Answered pdf = test::awaitTask(service.sharePdf({attendance()}));
    EXPECT_EQ(pdf.error().message(), "Unable to share file: the share folder is read-only");
    EXPECT_TRUE(usageState().recentEvents.empty());
}

TEST_F(ExportServiceTest, WithoutUsageStatisticsEveryOperationCompletes) {
    ExportService uncounted = makeService(nullptr);
    for (const SaveCase& format : saveCases()) {
        // The format's short name serves as file name. The four differ, so no export is renamed
        // and four files are expected at the end.
        dialog.answers = {inOut(format.name)};
        EXPECT_TRUE(test::awaitTask(format.run(uncounted, {attendance()})).isSuccess()) << format.name;
    }
    EXPECT_TRUE(test::awaitTask(uncounted.printPdf({attendance()})).value());
    EXPECT_TRUE(test::awaitTask(uncounted.shareXlsx({attendance()})).value());
    EXPECT_EQ(written().size(), 4);
    // The repository is the one the counting service would use, so an empty list shows that
    // nothing was recorded by another way.
    EXPECT_TRUE(usageState().recentEvents.empty());
}

TEST_F(ExportServiceTest, ManyRecordsAreCountedByTheirNumber) {
    dialog.answers = {inOut("both.csv")};
    // Two records in one export make one event with a count of 2, not two events.
    ASSERT_TRUE(test::awaitTask(service.exportToCsv({attendance("r1"), attendance("r2")})).isSuccess());
    EXPECT_EQ(usageState().recentEvents[0].metadata,
              (std::vector<std::pair<QString, QString>>{{"recordCount", "2"}}));
}

TEST_F(ExportServiceTest, TwoRecordsBecomeOnePdfThatOpensWithTheirSummary) {
    dialog.answers = {inOut("both.pdf")};
    const Saved saved = test::awaitTask(service.exportToPdf({attendance("r1"), attendance("r2")}));
    ASSERT_TRUE(saved.isSuccess()) << saved.error().message().toStdString();
    pdf::test::PdfReader pdf(read(saved.value().filePath));
    // One summary page and two record pages make three. The count must hold before the first page
    // is read.
    ASSERT_EQ(pdf.pageCount(), 3) << "the summary and a page a record";
    EXPECT_EQ(pdf.lines(0).value(0), "Export Summary");
    EXPECT_EQ(usageState().recentEvents[0].metadata, (std::vector<std::pair<QString, QString>>{{"recordCount", "2"}}));
    // Printing builds its document from the same records and has to give the same three pages,
    // summary included.
    EXPECT_TRUE(test::awaitTask(service.printPdf({attendance("r1"), attendance("r2")})).value());
    EXPECT_EQ(pdf::test::PdfReader(printer.lastPdf).pageCount(), 3);
}

}  // namespace
}  // namespace export_service_test
}  // namespace sk
