/*
 * Drives the export sheet with mouse clicks and reads the saved files back to check their
 * contents. A test opens the sheet over a list of records, queues the answer to the save dialog on
 * desktop, then clicks save and waits until the controller stops exporting. The saved path is
 * taken from the controller's last result, so it can be read only after that wait. Other tests
 * measure the sheet's panel against windows of several sizes and try an export of no records.
 */
#include "app/started_program_fixture.h"
#include "application/archive/vasorec_package_codec.h"
#include "application/archive/xlsx_reader.h"
#include "features/records/widgets/export_format_tiles.h"
#include "features/records/widgets/record_export_actions.h"
#include "features/records/widgets/record_export_controller.h"
#include "features/records/widgets/record_export_outcome_cards.h"
#include "features/records/widgets/record_export_sheet.h"
#include "state/providers/export_providers.h"

#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace record_export_sheet_road_test {
namespace {

// A file that cannot be opened gives empty bytes, so a failed export shows up in the content
// checks that follow.
QByteArray fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's export sheet over its own export service, in a window of the test.
class RecordExportSheetRoadTest : public test::StartedProgramFixture {
protected:
    RecordExportSheetRoadTest() {
        window.resize(800, 1000);
        window.show();
    }

    std::unique_ptr<RecordExportSheet> open(QList<SavedRecord> records) {
        // The sheet is a child of window but owned by the returned pointer. The pointer is a local
        // of the test, so it deletes the sheet before the fixture's window goes, and Qt then takes
        // the child off its parent's list.
        auto sheet = std::make_unique<RecordExportSheet>(std::move(records), RecordExportSheetSeams{actions, desktop},
                                                         &window);
        sheet->show();
        QApplication::processEvents();
        return sheet;
    }

    // Clicks "Save to Device" and waits, turning the event loop, until the export came to its end.
    static void saveAndWait(RecordExportSheet& sheet) {
        QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
        RecordExportController& controller = sheet.controller();
        // An export that already ended inside the click sends no further change, and the loop
        // below would then wait forever.
        if (!controller.state().isExporting) return;
        QEventLoop loop;
        // The loop is the connection's context object, so the connection ends with it and a later
        // change cannot reach a dead loop. Changes that arrive during the export are ignored until
        // isExporting is false.
        QObject::connect(&controller, &RecordExportController::changed, &loop, [&] {
            if (!controller.state().isExporting) loop.quit();
        });
        loop.exec();
    }

    static QString savedPath(const RecordExportSheet& sheet) {
        const auto& result = sheet.controller().state().lastResult;
        // A missing result fails the test with the controller's error text, and the empty path
        // returned lets the caller go on.
        EXPECT_TRUE(result) << sheet.controller().state().errorMessage.value_or("no error").toStdString();
        return result ? result->filePath : QString();
    }

    QWidget window;
    ExportServiceActions actions{container().read(exportServiceProvider)};
};

TEST_F(RecordExportSheetRoadTest, TheSheetSavesARecordAsPdfCsvXlsxAndPackage) {
    const SavedRecord record = saveARecordOfAClass("..Reading Log");
    const auto sheet = open({record});

    // The answer has to be queued before the click, because the export asks for the file name
    // while saveAndWait is running.
    desktop.answerSaveFile(path("Reading.pdf"));
    saveAndWait(*sheet);
    const QString pdf = savedPath(*sheet);
    EXPECT_EQ(pdf, path("Reading.pdf"));
    EXPECT_EQ(sheet->successCard()->pathLabel()->text(), "Saved to: " + pdf);
    QPdfDocument document;
    document.load(pdf);
    ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
    // A4 is 210 by 297 mm, and a point is 1/72 inch: 210 / 25.4 * 72 = 595.28 and 297 / 25.4 * 72
    // = 841.89.
    EXPECT_NEAR(document.pagePointSize(0).width(), 595.28, 0.01) << "an A4 page";
    EXPECT_NEAR(document.pagePointSize(0).height(), 841.89, 0.01);
    ASSERT_FALSE(desktop.asked().empty());
    EXPECT_TRUE(desktop.asked().front().suggestedName.startsWith("Reading Log-"))
        << "the title's leading dots never name a hidden file: " << desktop.asked().front().suggestedName.toStdString();

    // The same sheet is used for each format in turn, so every export after the first also starts
    // from the state the previous one left.
    QTest::mouseClick(sheet->formatTiles()->tile(ExportFormat::csv), Qt::LeftButton);
    desktop.answerSaveFile(path("Reading.csv"));
    saveAndWait(*sheet);
    EXPECT_TRUE(QString::fromUtf8(fileContents(savedPath(*sheet))).contains("Sang Kancil"));

    QTest::mouseClick(sheet->formatTiles()->tile(ExportFormat::xlsx), Qt::LeftButton);
    desktop.answerSaveFile(path("Reading.xlsx"));
    saveAndWait(*sheet);
    const auto workbook = readXlsxWorkbook(fileContents(savedPath(*sheet)));
    ASSERT_TRUE(workbook.isSuccess()) << toText(workbook.error()).toStdString();
    EXPECT_FALSE(workbook.value().sheets.empty());

    QTest::mouseClick(sheet->formatTiles()->tile(ExportFormat::vasorec), Qt::LeftButton);
    desktop.answerSaveFile(path("Reading.krcd"));
    saveAndWait(*sheet);
    const auto package = VasoRecPackageCodec::decode(fileContents(savedPath(*sheet)));
    ASSERT_TRUE(package.isSuccess()) << toText(package.error()).toStdString();
    EXPECT_NE(package.value().exportData.dump().find("Sang Kancil"), std::string::npos);

    QTest::mouseClick(sheet->formatTiles()->tile(ExportFormat::pdf), Qt::LeftButton);
    // An answer of nullopt stands for a dialog closed without a choice. The package export before
    // it succeeded, so this also shows that the old result and its success card are cleared.
    desktop.answerSaveFile(std::nullopt);
    saveAndWait(*sheet);
    EXPECT_EQ(sheet->controller().state().lastResult, std::nullopt);
    EXPECT_EQ(sheet->controller().state().errorMessage, std::nullopt) << "a closed save dialog says nothing";
    EXPECT_FALSE(sheet->successCard()->isVisible());
    EXPECT_FALSE(sheet->errorCard()->isVisible());
}

TEST_F(RecordExportSheetRoadTest, TheSheetFitsTheWindowWithItsButtonsInSightOrScrollsOnlyInside) {
    const SavedRecord record = saveARecordOfAClass("Reading Log");
    for (const QSize size : {QSize(1280, 720), QSize(1024, 600), QSize(800, 420)}) {
        window.resize(size);
        const auto sheet = open({record});
        QApplication::processEvents();
        QApplication::processEvents();
        shoot(*sheet, QStringLiteral("export-sheet-%1x%2").arg(size.width()).arg(size.height()).toLatin1().constData());
        const QRect panel = sheet->panelGeometry();
        // QRect::bottom() is the last row inside the rectangle, top + height - 1, so a panel
        // reaching the sheet's lower edge has bottom() equal to height() - 1.
        EXPECT_LE(panel.bottom(), sheet->height() - 1) << size.width();
        EXPECT_GE(panel.top(), 0) << size.width();
        const QWidget* print = sheet->printButton();
        // Mapping the button's height gives the row just below it, which is why the comparison is
        // with panel.bottom() + 1, the row just below the panel.
        const int printBottom = print->mapTo(sheet.get(), QPoint(0, print->height())).y();
        if (printBottom > panel.bottom() + 1) {
            // Taller than the window allows: as tall as it may be, and the rest scrolls inside.
            EXPECT_EQ(panel.height(), static_cast<int>(sheet->height() * 0.95)) << size.width();
        } else {
            // A panel that shows its print button needs no scrolling and may be shorter than the
            // limit. For a sheet 600 high the limit is 570, and the added 1 leaves room for
            // rounding.
            EXPECT_LT(panel.height(), sheet->height() * 0.95 + 1) << size.width();
        }
    }
}

TEST_F(RecordExportSheetRoadTest, AnEmptyListIsRefusedBeforeAnyDialog) {
    const auto sheet = open({});
    EXPECT_EQ(sheet->summaryRow(0)->text(), "0 records");
    saveAndWait(*sheet);
    EXPECT_EQ(sheet->controller().state().errorMessage, "No records provided for export");
    EXPECT_TRUE(sheet->errorCard()->isVisible());
    // No question reached the desktop, so the refusal came before the save dialog rather than
    // after it.
    EXPECT_TRUE(desktop.asked().empty());
}

}  // namespace
}  // namespace record_export_sheet_road_test
}  // namespace sk
