/*
 * Drives the transit export sheets as a user would, with clicks and key presses, and checks what
 * they show, what they save and how they look. The fixture joins a real export service to a
 * scripted save dialog, a hand-set clock and a fixed time zone, so suggested file names come out
 * the same on every run. Answers must be queued in the save dialog or the recording desktop before
 * the click that asks for them. Building and saving are asynchronous, so interactions end by
 * pumping the event loop before anything is checked.
 */
#include "features/transit/transit_pdf_preview_sheet.h"
#include "features/transit/transit_preview_export_sheet.h"
#include "features/transit/transit_table_export_sheet.h"
#include "features/transit/transit_table_pdf_preview_sheet.h"

#include "application/await_task.h"
#include "application/export/pdf/pdf_document_factory.h"
#include "application/export/scripted_export_platform.h"
#include "application/transit/export/transit_export_samples.h"
#include "state/transit/transit_pdf_preview_controller.h"
#include "state/transit/transit_table_export_controller.h"
#include "support/manual_clock.h"
#include "support/time_zone_guard.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/pdf_preview/zoomable_pdf_preview.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/choice/choice_tiles.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace transit_export_sheets_test {
namespace {

// Stands in for the PDF build that a preview awaits; std::nullopt plays a build that failed. A
// QCoro task starts at once, so with nothing to await it has finished by the time it is returned.
QCoro::Task<std::optional<QByteArray>> ready(std::optional<QByteArray> bytes) { co_return bytes; }

class TransitExportSheetsTest : public ::testing::Test {
protected:
    TransitExportSheetsTest() {
        window.resize(760, 1000);
        window.show();
        settle();
    }

    static void settle() {
        // Handlers and resumed coroutines can queue further events, so one pass may not be enough.
        // Longer waits, such as a PDF being built, loop over settle() with a bound of their own.
        for (int round = 0; round < 3; ++round) QApplication::processEvents();
    }
    static void click(QWidget* widget) {
        // A failed ASSERT returns from this helper only: the test is marked as failed, but its
        // next lines still run.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        settle();
    }
    // Sends the key to whichever widget holds the focus, so a test that uses it also depends on
    // where the sheet puts its focus.
    static void key(Qt::Key key) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key);
        settle();
    }
    template <class Sheet>
    static Sheet& shown(Sheet& sheet) {
        // The cast picks QWidget::show() even for a sheet whose class has a member named show that
        // would hide it.
        static_cast<QWidget&>(sheet).show();
        // focusWidget() needs an active window, and key() relies on it.
        QApplication::setActiveWindow(&sheet);
        settle();
        return sheet;
    }
    QString out(const QString& name = {}) const { return folder.path(name); }
    // After this, saving to a path under "blocker/" fails, while other paths in the folder can
    // still be written.
    void block() const { folder.block(); }
    static QByteArray read(const QString& path) { return test::ExportFolder::read(path); }
    static TransitTableExportInput input(int students = 3, int subtopics = 4) {
        return test::exportInput(students, subtopics);
    }
    // Waits for a real PDF of the default input; value() requires that the build succeeded.
    QByteArray samplePdf() {
        return test::awaitTask(service.buildPdfBytes(input())).value();
    }
    static QStringList texts(const QList<QLabel*>& labels) {
        QStringList shown;
        for (const QLabel* label : labels) shown << label->text();
        return shown;
    }

    // Zone and clock fix the time in suggested file names. The clock stands at 07:07 UTC, which is
    // 15:07 in Kuala Lumpur, hence the "03-07-PM" in the expected names.
    test::TimeZoneGuard zone{"Asia/Kuala_Lumpur"};
    test::ExportFolder folder;
    test::ManualClock clock{Timestamp::fromMicrosecondsSinceEpoch(1'773'472'020'000'000)};
    test::ScriptedSaveDialog dialog;
    pdf::PdfDocumentFactory documents;
    // Declared after the factory, dialog and clock it is built from. Members are destroyed in
    // reverse order, so the service goes before them.
    TransitTableExportService service{{documents, dialog, clock, test::exportTestZone()}};
    test::RecordingDesktop desktop;
    // Parent of the sheets. Each sheet is a local of its test and is destroyed first, which takes
    // it out of this window's children before the window could delete it.
    QWidget window;
};

// -- The export sheet

TEST_F(TransitExportSheetsTest, TheSummaryNamesTheTableAndCountsInBothLanguages) {
    // The counts 1 and 12 check singular and plural: "student" changes in English, "pelajar" does
    // not in Malay. The column line is expected to be the same in both languages.
    struct Case {
        int students;
        QStringList english;
        QStringList malay;
    };
    const Case cases[] = {
        {1, {"5 Bestari", "5 Bestari", "1 student", "7 columns exported"},
         {"5 Bestari", "5 Bestari", "1 pelajar", "7 columns exported"}},
        {12, {"5 Bestari", "5 Bestari", "12 students", "7 columns exported"},
         {"5 Bestari", "5 Bestari", "12 pelajar", "7 columns exported"}},
    };
    TextSetInstaller languages;
    for (const Case& c : cases) {
        TransitTableExportInput blank = input(c.students, 4);
        // With a subject of one space, the first two summary lines are both expected to read "5
        // Bestari" instead of one being left blank.
        blank.table.subjectName = QStringLiteral(" ");
        TransitTableExportSheet sheet(service, blank, &window);
        // The language changes while the sheet exists, so its labels must be translated in place:
        // the same line goes from "1 student" to "1 pelajar".
        languages.use(AppLocale::english);
        settle();
        EXPECT_EQ(texts(sheet.summaryLines()), c.english);
        EXPECT_EQ(sheet.titleLabel()->text(), "Export");
        languages.use(AppLocale::bahasaMelayu);
        settle();
        EXPECT_EQ(texts(sheet.summaryLines()), c.malay);
        EXPECT_EQ(sheet.titleLabel()->text(), "Eksport");
    }
}

TEST_F(TransitExportSheetsTest, ACancelledExportClosesTheSheetWithAnEmptyPath) {
    TransitTableExportSheet sheet(service, input(), &window);
    shown(sheet);
    // std::nullopt is the user cancelling the save dialog. The sheet still accepts and leaves a
    // result with an empty path, which differs from closing the sheet with Escape, where no result
    // is left at all.
    dialog.answers = {std::nullopt};
    click(sheet.exportButton());
    ASSERT_TRUE(sheet.exportResult());
    EXPECT_EQ(sheet.exportResult()->path, "");
    EXPECT_EQ(sheet.result(), int(QDialog::Accepted));
    EXPECT_FALSE(sheet.isVisible());
    // A recorded request joins the dialog title, the suggested name and the extension with bars.
    EXPECT_EQ(dialog.asked, QStringList{"Save export|5 Bestari Sains Topik 1-2026-03-14-03-07-PM.pdf|pdf"});
}

TEST_F(TransitExportSheetsTest, AnErrorKeepsTheSheetOpenUntilATileIsChosen) {
    block();
    TransitTableExportSheet sheet(service, input(), &window);
    shown(sheet);
    // The dialog itself is answered normally; the failure comes afterwards, when the file is
    // written under the blocked path.
    dialog.answers = {out("blocker/Sains.pdf")};
    click(sheet.exportButton());
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.exportResult());
    ASSERT_TRUE(sheet.errorLabel()->isVisibleTo(&sheet));
    EXPECT_TRUE(sheet.errorLabel()->text().startsWith("Failed to save file to ")) << sheet.errorLabel()->text().toStdString();
    // Export is enabled again so the user can retry without reopening the sheet.
    EXPECT_TRUE(sheet.exportButton()->isEnabled());
    // Choosing another format clears the error of the last attempt. Tile 2 is xlsx.
    click(sheet.formatTiles()->tileAt(2));
    EXPECT_FALSE(sheet.errorLabel()->isVisibleTo(&sheet));
    EXPECT_EQ(sheet.controller().state().selected, TransitTableExportFormat::xlsx);
}

TEST_F(TransitExportSheetsTest, TheKeyboardChoosesExportsAndCloses) {
    {
        TransitTableExportSheet sheet(service, input(), &window);
        shown(sheet);
        // The focus starts on tile 1. Down moves to tile 2, xlsx, and two Ups go back through tile
        // 1 to tile 0, kfrm; moving the focus also selects the format.
        EXPECT_EQ(QApplication::focusWidget(), sheet.formatTiles()->tileAt(1));
        key(Qt::Key_Down);
        EXPECT_EQ(sheet.controller().state().selected, TransitTableExportFormat::xlsx);
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        EXPECT_EQ(sheet.controller().state().selected, TransitTableExportFormat::kfrm);
        dialog.answers = {out("Sains.kfrm")};
        // Return exports straight from the focused tile, without a move to the Export button.
        key(Qt::Key_Return);
        ASSERT_TRUE(sheet.exportResult());
        EXPECT_EQ(sheet.exportResult()->path, out("Sains.kfrm"));
        // The opening brace is enough to tell the kfrm text from PDF or xlsx bytes.
        EXPECT_TRUE(read(out("Sains.kfrm")).startsWith("{"));
    }
    TransitTableExportSheet sheet(service, input(), &window);
    shown(sheet);
    key(Qt::Key_Escape);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.exportResult(), std::nullopt);
}

// -- The whole table's preview

TEST_F(TransitExportSheetsTest, AFailedPreviewSaveIsShownAndTriedAgainWithTheSameBytes) {
    block();
    TransitTablePdfPreviewSheet sheet(service, input(), &window);
    shown(sheet);
    // Pumps until the controller stops generating. The bound of 50 rounds keeps a build that never
    // ends from hanging the test.
    const auto settled = [&] {
        for (int round = 0; round < 50 && sheet.controller().state().generating; ++round) settle();
    };
    settled();
    ASSERT_TRUE(sheet.controller().state().bytes);
    // Copied before the failed save, so the file written by the retry can be compared with what
    // was first previewed.
    const QByteArray bytes = *sheet.controller().state().bytes;
    EXPECT_EQ(sheet.currentPane(), sheet.pdf());
    // One answer for each click below: the first path cannot be written, the second can.
    dialog.answers = {out("blocker/Sains.pdf"), out("Sains.pdf")};
    click(sheet.exportButton());
    // The failure message takes the place of the PDF until a save succeeds; then the PDF comes
    // back and the sheet stays open.
    EXPECT_EQ(sheet.currentPane(), sheet.message()->parentWidget());
    EXPECT_EQ(sheet.message()->text(), "PDF export could not be completed.");
    EXPECT_TRUE(sheet.exportButton()->isEnabled());
    click(sheet.exportButton());
    EXPECT_EQ(read(out("Sains.pdf")), bytes);
    EXPECT_EQ(sheet.currentPane(), sheet.pdf());
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(dialog.asked.back(), "Save export|5 Bestari Sains Topik 1-2026-03-14-03-07-PM.pdf|pdf");
}

// -- The column and full-form preview

class PreviewActions {
public:
    QStringList ran;
    // When set, both actions fail with this sentence. It is read as an action runs, so a test may
    // change it while the sheet is already open.
    std::optional<QString> failure;

    // The actions keep a pointer to this object, so it must outlive the sheet that holds them. The
    // tests therefore declare it before the sheet.
    TransitPdfPreviewSheet::Actions actions() {
        const auto action = [this](const char* name) {
            // The captures live in the lambda, not in the coroutine, but nothing is awaited here,
            // so the task is done before the call returns.
            return [this, name]() -> QCoro::Task<Result<Unit, QString>> {
                ran << QString::fromLatin1(name);
                if (failure) co_return Failure(*failure);
                co_return Success(Unit{});
            };
        };
        return {action("csv"), action("xlsx")};
    }
};

TEST_F(TransitExportSheetsTest, ThePickerClosedWithoutAChoiceChangesNothing) {
    PreviewActions actions;
    TransitPdfPreviewSheet sheet(service, desktop, QStringLiteral("Column.pdf"), actions.actions(), ready(samplePdf()),
                                 &window);
    shown(sheet);
    // A copy, so that a change made while the picker is open would show in the comparison.
    const TransitPdfPreviewController::State before = sheet.controller().state();
    desktop.answerModal(QDialog::Rejected);
    click(sheet.exportButton());
    ASSERT_EQ(desktop.asked().size(), 1u);
    EXPECT_EQ(desktop.asked()[0].dialogClass, "sk::TransitPreviewExportSheet");
    EXPECT_EQ(desktop.asked()[0].title, "Export");
    EXPECT_EQ(sheet.controller().state(), before);
    EXPECT_TRUE(actions.ran.isEmpty());
    EXPECT_TRUE(dialog.asked.isEmpty());
}

// The picker answered by choosing the tile at `index` and pressing Export.
std::function<int(QDialog&)> choose(int index) {
    return [index](QDialog& dialog) {
        // The cast relies on the preview's Export button asking for the picker and no other
        // dialog. Tile 0 is PDF, 1 is xlsx and 2 is csv.
        auto& picker = static_cast<TransitPreviewExportSheet&>(dialog);
        picker.formatTiles()->tileAt(index)->click();
        picker.exportButton()->click();
        // The Export click has set the picker's result by now; it is handed back as the modal
        // answer.
        return picker.result();
    };
}

TEST_F(TransitExportSheetsTest, ChoosingCsvRunsOnlyItsActionAndShowsNoMessage) {
    PreviewActions actions;
    TransitPdfPreviewSheet sheet(service, desktop, QStringLiteral("Column.pdf"), actions.actions(), ready(samplePdf()),
                                 &window);
    shown(sheet);
    desktop.answerModal(choose(2));
    click(sheet.exportButton());
    EXPECT_EQ(actions.ran, QStringList{"csv"});
    EXPECT_EQ(sheet.currentPane(), sheet.pdf());
    EXPECT_TRUE(dialog.asked.isEmpty());
    // An error without a sentence of its own reads as the fallback.
    actions.failure = QString();
    // An empty QString still fills the optional, so the action fails, only without a text to show.
    desktop.answerModal(choose(1));
    click(sheet.exportButton());
    // An action notes its name before it fails, so "xlsx" is listed as well.
    EXPECT_EQ(actions.ran, (QStringList{"csv", "xlsx"}));
    EXPECT_EQ(sheet.message()->text(), "An unexpected error occurred");
}

TEST_F(TransitExportSheetsTest, AFailedPdfSaveOfAColumnSaysTheExportFailed) {
    block();
    PreviewActions actions;
    TransitPdfPreviewSheet sheet(service, desktop, QStringLiteral("Column.pdf"), actions.actions(), ready(samplePdf()),
                                 &window);
    shown(sheet);
    TextSetInstaller languages;
    // Set after the sheet is shown, so the failure sentence must follow the current language, not
    // the one the sheet was made in.
    languages.use(AppLocale::bahasaMelayu);
    settle();
    dialog.answers = {out("blocker/Column.pdf")};
    desktop.answerModal(choose(0));
    click(sheet.exportButton());
    // For PDF the sheet goes to the save dialog itself, with the file name it was given, and runs
    // neither action.
    EXPECT_EQ(dialog.asked, QStringList{"Save export|Column.pdf|pdf"});
    EXPECT_EQ(sheet.message()->text(), "Eksport PDF tidak dapat diselesaikan.");
    EXPECT_TRUE(actions.ran.isEmpty());
}

TEST_F(TransitExportSheetsTest, APendingPdfThatFailsLeavesExportDisabled) {
    PreviewActions actions;
    // The build ends without bytes, so there is nothing to export and the sheet shows a message
    // instead.
    TransitPdfPreviewSheet sheet(service, desktop, QStringLiteral("Column.pdf"), actions.actions(), ready(std::nullopt),
                                 &window);
    shown(sheet);
    EXPECT_EQ(sheet.message()->text(), "PDF preview could not be generated.");
    EXPECT_FALSE(sheet.exportButton()->isEnabled());
}

// -- How they look

TEST_F(TransitExportSheetsTest, TheSheetsLookAsDesigned) {
    window.resize(720, 1000);
    settle();
    // Built once outside the loop; each look gets a fresh task holding these bytes.
    const QByteArray pdf = samplePdf();
    for (const test::Look look : test::kAllLooks) {
        // Adds the look to failure messages, since the same assertions run once per look.
        SCOPED_TRACE(test::lookName(look));
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        settle();
        const auto matches = [&](BottomSheetDialog& sheet, const char* name) {
            // Set to the largest share and settled before the grab, so the image shows the panel
            // at its full height with the layout done.
            sheet.setHeightShare(BottomSheetDialog::kMaxShare);
            settle();
            EXPECT_TRUE(test::matchesThemedReference(sheet.panel()->grab().toImage(), QString::fromUtf8(name), look.dark,
                                                     look.malay));
        };
        {
            // The error look comes from a real failed save, not from a text set by the test.
            block();
            TransitTableExportSheet sheet(service, input(12, 4), &window);
            shown(sheet);
            dialog.answers = {out("blocker/Sains.pdf")};
            click(sheet.exportButton());
            matches(sheet, "transit_table_export_sheet_error");
        }
        {
            TransitPreviewExportSheet picker(QStringLiteral("Export"), &window);
            shown(picker);
            click(picker.formatTiles()->tileAt(1));
            matches(picker, "transit_preview_export_sheet");
        }
        {
            TransitTablePdfPreviewSheet sheet(service, input(12, 4), &window);
            shown(sheet);
            // Waits for the PDF view itself, because a grab taken before it is ready would not
            // show the pages.
            for (int round = 0; round < 50 && !sheet.pdf()->isReady(); ++round) settle();
            matches(sheet, "transit_table_pdf_preview_sheet");
        }
        {
            PreviewActions actions;
            TransitPdfPreviewSheet sheet(service, desktop, QStringLiteral("Column.pdf"), actions.actions(), ready(pdf),
                                         &window);
            shown(sheet);
            for (int round = 0; round < 50 && !sheet.pdf()->isReady(); ++round) settle();
            matches(sheet, "transit_pdf_preview_sheet");
        }
    }
}

}  // namespace
}  // namespace transit_export_sheets_test
}  // namespace sk
