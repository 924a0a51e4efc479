/*
 * Tests saving a transit table as kfrm, pdf or xlsx, from the suggested file name to the bytes on
 * disk. An export builds its document, asks a scripted dialog for a path and writes there, taking
 * a numbered name when the file exists. Clock and time zone are fixed so that names can be
 * compared as text. A closed dialog counts as a success with an empty path, while a folder that
 * cannot be made is a failure.
 */
#include "application/transit/export/transit_table_export_service.h"

#include "application/await_task.h"
#include "application/export/pdf/pdf_document_factory.h"
#include "application/export/scripted_export_platform.h"
#include "application/transit/export/transit_export_samples.h"
#include "support/manual_clock.h"
#include "support/time_zone_guard.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_table_export_service_test {
namespace {

using Exported = Result<TransitTableExportResult, ExportError>;

// 14 March 2026, 3:07 in the afternoon in Kuala Lumpur (07:07 UTC).
const Timestamp kAfternoon = Timestamp::fromMicrosecondsSinceEpoch(1'773'472'020'000'000);

class TransitTableExportServiceTest : public ::testing::Test {
protected:
    QString out(const QString& name = {}) const { return folder.path(name); }
    QStringList written() const { return folder.files(); }
    static void put(const QString& path, const QByteArray& bytes = "old") { test::ExportFolder::put(path, bytes); }
    static QByteArray read(const QString& path) { return test::ExportFolder::read(path); }
    // Three students and two subtopics with no sheet, so the exported table has no marks.
    static TransitTableExportInput input() { return test::exportInput(3, 2); }
    // The export is a task, so this waits for it to end and gives the tests a plain result.
    Exported exportAs(TransitTableExportFormat format) { return test::awaitTask(service.exportTable(format, input())); }

    // Declared first, so the zone is in place before the clock and the service are built.
    test::TimeZoneGuard zone{"Asia/Kuala_Lumpur"};
    test::ExportFolder folder;
    test::ManualClock clock{kAfternoon};
    test::ScriptedSaveDialog dialog;
    pdf::PdfDocumentFactory documents;
    // Built last from the members above. The dialog stays within reach of the tests, which set its
    // answers and read what it was asked.
    TransitTableExportService service{{documents, dialog, clock, test::exportTestZone()}};
};

TEST_F(TransitTableExportServiceTest, TheFileNameJoinsClassSubjectAndTopicWithTheTime) {
    TransitTable table = test::exportTable();
    // The class name is trimmed, the parts are joined by spaces and the time follows a hyphen. The
    // clock runs over twelve hours, so 15:07 is written 03-07-PM.
    EXPECT_EQ(service.buildFilename(QStringLiteral(" 5 Bestari "), TransitTableExportFormat::pdf, table),
              "5 Bestari Sains Topik 1-2026-03-14-03-07-PM.pdf");
    // The table's own export names go before the class name passed in and the subject name. The
    // colon is dropped from the file name, and a blank topic adds neither a part nor a space.
    table.exportClassName = QStringLiteral("5B");
    table.exportSubjectName = QStringLiteral("Sains: Amali");
    table.topicName = QStringLiteral("  ");
    EXPECT_EQ(service.buildFilename(QStringLiteral("5 Bestari"), TransitTableExportFormat::xlsx, table),
              "5B Sains Amali-2026-03-14-03-07-PM.xlsx");
    // With no name at all the word "Export" takes their place, so the file name never starts with
    // the hyphen.
    table = TransitTable{};
    EXPECT_EQ(service.buildFilename(QString(), TransitTableExportFormat::kfrm, table), "Export-2026-03-14-03-07-PM.kfrm");
}

TEST_F(TransitTableExportServiceTest, EachFormatIsSavedThroughTheDialogWithItsOwnExtension) {
    struct Case {
        TransitTableExportFormat format;
        const char* extension;
        QByteArray magic;
    };
    // The first bytes tell the formats apart: kfrm is JSON text, a PDF begins with "%PDF", and an
    // xlsx file is a zip archive, which begins with "PK".
    for (const Case& c : {Case{TransitTableExportFormat::kfrm, "kfrm", "{\n  \"schemaVersion\": 1,"},
                          Case{TransitTableExportFormat::pdf, "pdf", "%PDF"},
                          Case{TransitTableExportFormat::xlsx, "xlsx", "PK"}}) {
        const QString path = out(QStringLiteral("table.") + c.extension);
        dialog.answers = {path};
        // The dialog is shared by all three rounds, so the questions of the round before have to
        // go first.
        dialog.asked.clear();
        const Exported exported = exportAs(c.format);
        ASSERT_TRUE(exported.isSuccess()) << exported.error().message().toStdString();
        EXPECT_EQ(exported.value().path, path);
        EXPECT_TRUE(read(path).startsWith(c.magic)) << c.extension;
        // A question is recorded as title, suggested name and extension. The name suggested comes
        // from the table, not from the path the dialog answers with.
        EXPECT_EQ(dialog.asked, QStringList{QStringLiteral("Save export|5 Bestari Sains Topik 1-2026-03-14-03-07-PM.") +
                                            c.extension + '|' + c.extension});
    }
}

TEST_F(TransitTableExportServiceTest, AnExistingFileIsKeptAndTheNextFreeNumberIsTaken) {
    put(out("X.pdf"));
    // One answer for each export. X.pdf is taken, so the first goes to X (1).pdf; that name is
    // then taken too, and the second goes to X (2).pdf, not to X (1) (1).pdf.
    dialog.answers = {out("X.pdf"), out("X (1).pdf")};
    const Exported first = exportAs(TransitTableExportFormat::pdf);
    ASSERT_TRUE(first.isSuccess());
    EXPECT_EQ(first.value().path, out("X (1).pdf"));
    const Exported second = exportAs(TransitTableExportFormat::pdf);
    ASSERT_TRUE(second.isSuccess());
    EXPECT_EQ(second.value().path, out("X (2).pdf"));
    EXPECT_EQ(read(out("X.pdf")), "old");
    EXPECT_TRUE(read(out("X (1).pdf")).startsWith("%PDF"));
}

TEST_F(TransitTableExportServiceTest, AChosenNameKeepsItsOwnExtensionAndItsFolderIsMade) {
    // Neither folder exists yet, and the extension is not that of the format. The name is kept as
    // chosen, while the content is still a workbook.
    dialog.answers = {out("deeper/still/Sains.txt")};
    const Exported exported = exportAs(TransitTableExportFormat::xlsx);
    ASSERT_TRUE(exported.isSuccess());
    EXPECT_EQ(exported.value().path, out("deeper/still/Sains.txt"));
    EXPECT_TRUE(read(exported.value().path).startsWith("PK"));
}

TEST_F(TransitTableExportServiceTest, AClosedDialogAnswersAnEmptyPathAndWritesNothing) {
    // No answer and an empty path both mean that the dialog was closed.
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
        dialog.answers = {answer};
        const Exported exported = exportAs(TransitTableExportFormat::pdf);
        ASSERT_TRUE(exported.isSuccess());
        EXPECT_EQ(exported.value(), TransitTableExportResult{});
    }
    // The folder itself must be missing, which is stricter than an empty file list: a cancelled
    // export may not even create it.
    EXPECT_FALSE(QDir(out()).exists());
}

TEST_F(TransitTableExportServiceTest, AFolderThatCannotBeWrittenFailsAndLeavesNothing) {
    put(out("blocker"));
    dialog.answers = {out("blocker/Sains.pdf")};
    const Exported exported = exportAs(TransitTableExportFormat::pdf);
    ASSERT_TRUE(exported.isFailure());
    EXPECT_EQ(exported.error().kind(), ExportError::Kind::fileSave);
    // The listing includes hidden files, so a partly written file left in this folder would show
    // up as well.
    EXPECT_EQ(written(), QStringList{"blocker"});
}

TEST_F(TransitTableExportServiceTest, APdfMadeBeforeIsSavedTheSameWay) {
    put(out("Preview.pdf"));
    // The first call gets a path that is already taken, the second a closed dialog.
    dialog.answers = {out("Preview.pdf"), std::nullopt};
    // The bytes are written as given, and the answer is the path itself and not a result object as
    // with exportTable.
    const auto saved = service.savePdf(QStringLiteral("Preview.pdf"), "%PDF-1.4 preview");
    ASSERT_TRUE(saved.isSuccess());
    EXPECT_EQ(saved.value(), out("Preview (1).pdf"));
    EXPECT_EQ(read(saved.value()), "%PDF-1.4 preview");
    EXPECT_EQ(dialog.asked.front(), "Save export|Preview.pdf|pdf");
    const auto cancelled = service.savePdf(QStringLiteral("Preview.pdf"), "%PDF-1.4 preview");
    ASSERT_TRUE(cancelled.isSuccess());
    EXPECT_EQ(cancelled.value(), "");
}

TEST_F(TransitTableExportServiceTest, TheGridRowsAreThoseOfTheWorkbook) {
    // One student and the two subtopics of input() give five columns: number, name, "1.1", "1.2"
    // and TP. A blank row of the same width stands between the headings and the first student.
    const std::vector<QStringList> rows = service.buildGridRows(std::nullopt, test::exportStudents(1), input().table);
    const std::vector<QStringList> expected = {{"No.", "Name", "1.1", "1.2", "TP"}, {"", "", "", "", ""},
                                               {"1", "Student 01", "", "", ""}};
    EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace transit_table_export_service_test
}  // namespace sk
