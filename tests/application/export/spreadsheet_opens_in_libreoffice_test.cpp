// The XLSX and CSV files open in LibreOffice Calc without a repair prompt: converted headless to
// CSV, they give back their cell texts. Skipped where `soffice` is not installed (Debian:
// libreoffice-calc-nogui).

#include "application/attachments/attachment_store_fixture.h"
#include "application/export/csv_exporter.h"
#include "application/export/export_fixtures.h"
#include "application/export/recording_statistics_models.h"
#include "application/export/xlsx/xlsx_exporter.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

namespace sk {
namespace spreadsheet_opens_in_libreoffice_test {
namespace {

class SpreadsheetOpensInLibreOffice : public test::AttachmentStoreFixture {
protected:
    void SetUp() override {
        soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty()) GTEST_SKIP() << "soffice is not installed";
    }

    static QList<SavedRecord> records() {
        SavedRecord record = test::recordOf({test::snapshotOf("comment", "textInput", "Ulasan guru")}, "{}",
                                            R"({"s1":{"comment":"Baik sekali, \"rajin\""}})");
        record.templateSnapshot.title = "Penilaian: Term 1";
        SavedRecord second = record;
        second.id = "record-2";
        second.templateSnapshot.title = "Math";
        return {record, second};
    }

    // The file converted by LibreOffice to CSV (the first sheet), as text; empty when it failed.
    // A CSV file is read as UTF-8 (76) with commas and double quotes, as the program writes it.
    QString convertedToCsv(const QByteArray& bytes, const QString& name) {
        const QString input = QString::fromStdString((folder / name.toStdString()).string());
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        file.close();
        const QString outdir = QString::fromStdString((folder / "out").string());
        const QString profile = QUrl::fromLocalFile(QString::fromStdString((folder / "profile").string())).toString();
        QStringList arguments{"-env:UserInstallation=" + profile, "--headless", "--norestore"};
        if (name.endsWith(".csv")) arguments << "--infilter=CSV:44,34,76,1";
        arguments << "--convert-to" << "csv:Text - txt - csv (StarCalc):44,34,76" << "--outdir" << outdir << input;
        QProcess process;
        process.start(soffice, arguments);
        if (!process.waitForFinished(180'000) || process.exitCode() != 0) return {};
        QFile converted(outdir + "/" + QFileInfo(name).completeBaseName() + ".csv");
        return converted.open(QIODevice::ReadOnly) ? QString::fromUtf8(converted.readAll()) : QString();
    }

    QString soffice;
    test::RecordingStatisticsModels statistics;
};

TEST_F(SpreadsheetOpensInLibreOffice, TheWorkbookGivesBackItsCells) {
    const auto xlsx = XlsxExporter({}, attachments, statistics, clock).exportRecords(records());
    ASSERT_TRUE(xlsx.isSuccess());
    const QString cells = convertedToCsv(xlsx.value().bytes, "records.xlsx");
    EXPECT_TRUE(cells.contains("Penilaian: Term 1")) << cells.toStdString();
    EXPECT_TRUE(cells.contains("Ulasan guru")) << cells.toStdString();
}

TEST_F(SpreadsheetOpensInLibreOffice, TheCsvFileGivesBackItsCells) {
    const auto csv = CsvExporter().exportRecords(records());
    ASSERT_TRUE(csv.isSuccess());
    const QString cells = convertedToCsv(csv.value().bytes, "records.csv");
    EXPECT_TRUE(cells.contains("Ulasan guru")) << cells.toStdString();
    EXPECT_TRUE(cells.contains("Baik sekali, \"\"rajin\"\"")) << cells.toStdString();
}

}  // namespace
}  // namespace spreadsheet_opens_in_libreoffice_test
}  // namespace sk
