/*
 * Drives the real export sheet with mouse and keyboard and checks what it shows and what reaches
 * the service. Most tests open the sheet directly over the fixture's window, act on its widgets
 * and then compare visible parts with the calls kept by the fake service. Dialogs that would block
 * go through the recording desktop, which runs the answer a test queued with answerModal(). The
 * last test compares pictures of the sheet with stored references for each look.
 */
#include "features/records/widgets/record_export_sheet.h"

#include "features/records/widgets/export_format_tiles.h"
#include "features/records/widgets/export_sheet_records.h"
#include "features/records/widgets/fake_record_export_actions.h"
#include "features/records/widgets/record_export_controller.h"
#include "features/records/widgets/record_export_option_cards.h"
#include "features/records/widgets/record_export_outcome_cards.h"
#include "ui/dialogs/export_settings_dialog.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/buttons/switch_button.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace record_export_sheet_test {
namespace {

using test::exportedRecord;
using test::FakeRecordExportActions;

class RecordExportSheetTest : public ::testing::Test {
protected:
    // The window must be visible before a test starts, because RecordExportSheet::show() does
    // nothing over a hidden one.
    RecordExportSheetTest() {
        window.resize(800, 1000);
        window.show();
        QApplication::processEvents();
    }

    // Builds the sheet without going through the desktop, so the test keeps control and can act on
    // it step by step. The sheet has the window as parent but belongs to the returned pointer; it
    // is destroyed at the end of the test, before the window, and so is not deleted twice.
    std::unique_ptr<RecordExportSheet> open(QList<SavedRecord> records) {
        auto sheet = std::make_unique<RecordExportSheet>(std::move(records), RecordExportSheetSeams{actions, desktop},
                                                         &window);
        sheet->show();
        // Keyboard focus follows the active window, and key() and the focus checks rely on it.
        QApplication::setActiveWindow(sheet.get());
        QApplication::processEvents();
        return sheet;
    }
    static void settle() { QApplication::processEvents(); }
    static void click(QWidget* widget) {
        // A failed assertion only leaves this helper, so the test itself goes on after a missing
        // widget.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        settle();
    }
    // Sends the key to whatever has the focus now, as a user's key press would go, so the result
    // depends on the keys pressed before.
    static void key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
        settle();
    }
    // Asks about visibility relative to the sheet, so a part counts as shown if nothing between it
    // and the sheet hides it, whatever the state of the sheet itself.
    static bool shown(const RecordExportSheet& sheet, const QWidget* widget) { return widget->isVisibleTo(&sheet); }

    // Declared first and therefore destroyed last, after the service and the desktop.
    QWidget window;
    FakeRecordExportActions actions;
    test::RecordingDesktop desktop;
};

TEST_F(RecordExportSheetTest, TheSummaryAndTheBatchOptionsFollowTheRecords) {
    struct Case {
        const char* name;
        QList<SavedRecord> records;
        QStringList rows;
        bool batch;
        bool sheetPerTemplate;
    };
    // The last summary row shows the title when there is just one and a count otherwise. The third
    // case has 2 + 0 + 38 = 40 students, and a count of one takes the singular.
    const Case cases[] = {
        {"one record", {exportedRecord("r1", "Quiz", 1)}, {"1 record", "1 student", "Quiz"}, false, false},
        {"two of one title",
         {exportedRecord("r1", "Quiz"), exportedRecord("r2", "Quiz")},
         {"2 records", "4 students", "Quiz"},
         true,
         false},
        {"three templates",
         {exportedRecord("r1", "Quiz"), exportedRecord("r2", "Reading", 0), exportedRecord("r3", "Spelling", 38)},
         {"3 records", "40 students", "3 templates"},
         true,
         true},
        {"no records", {}, {"0 records", "0 students", "0 templates"}, false, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto sheet = open(row.records);
        EXPECT_EQ(sheet->titleLabel()->text(), "Export Records");
        EXPECT_EQ((QStringList{sheet->summaryRow(0)->text(), sheet->summaryRow(1)->text(), sheet->summaryRow(2)->text()}),
                  row.rows);
        RecordExportOptionsView& options = *sheet->optionsView();
        // PDF is chosen when the sheet opens. Its options only make sense for several records, so
        // with one record the whole card is hidden.
        EXPECT_EQ(shown(*sheet, options.pdfCard()), row.batch);
        EXPECT_EQ(shown(*sheet, options.summaryPageSwitch()), row.batch);
        EXPECT_EQ(shown(*sheet, options.organizationField()), row.batch);
        EXPECT_FALSE(shown(*sheet, options.xlsxCard()));
        click(sheet->formatTiles()->tile(ExportFormat::xlsx));
        EXPECT_TRUE(shown(*sheet, options.xlsxCard()));
        // Header styling applies to any number of records, which is why the spreadsheet card
        // appears in every row, unlike the PDF card.
        EXPECT_TRUE(shown(*sheet, options.headerStylingSwitch()));
        EXPECT_EQ(shown(*sheet, options.summarySheetSwitch()), row.batch);
        EXPECT_EQ(shown(*sheet, options.sheetPerTemplateSwitch()), row.sheetPerTemplate);
    }
}

TEST_F(RecordExportSheetTest, TheMouseChoosesAFormatAndItsOptionsAndTheButtonsFollowTheFormat) {
    const auto sheet = open({exportedRecord("r1", "Quiz"), exportedRecord("r2", "Reading")});
    EXPECT_TRUE(sheet->formatTiles()->tile(ExportFormat::pdf)->isChecked()) << "PDF is chosen at first";
    EXPECT_TRUE(shown(*sheet, sheet->shareButton()));
    EXPECT_TRUE(shown(*sheet, sheet->printButton()));
    click(sheet->formatTiles()->tile(ExportFormat::xlsx));
    EXPECT_TRUE(shown(*sheet, sheet->shareButton()));
    EXPECT_FALSE(shown(*sheet, sheet->printButton()));
    // This click goes to the switch widget itself, the next one to the toggle inside another
    // switch; either must turn its option off.
    click(sheet->optionsView()->headerStylingSwitch());
    click(sheet->optionsView()->sheetPerTemplateSwitch()->toggle());
    click(sheet->saveButton());
    ASSERT_EQ(actions.calls().size(), 1u);
    EXPECT_EQ(*actions.calls()[0].xlsx, (XlsxExportOptions{.includeMetadata = false,
                                                           .includeHeaderStyling = false,
                                                           .sheetPerTemplate = false,
                                                           .includeSummarySheet = true}));
    ASSERT_TRUE(shown(*sheet, sheet->successCard()));
    EXPECT_EQ(sheet->successCard()->pathLabel()->text(), "Saved to: /exports/exportToXlsx");
    // The fake's default result has an empty list of warnings, so the card leaves the label out.
    EXPECT_FALSE(shown(*sheet, sheet->successCard()->warningsLabel()));

    click(sheet->formatTiles()->tile(ExportFormat::xlsx));
    EXPECT_FALSE(shown(*sheet, sheet->successCard())) << "a click on a tile, even the chosen one, removes the card";
    click(sheet->formatTiles()->tile(ExportFormat::csv));
    EXPECT_FALSE(shown(*sheet, sheet->shareButton()));
    EXPECT_FALSE(shown(*sheet, sheet->optionsView()->xlsxCard()));
    actions.answerNext({.error = ExportError::fileSave("/x/Quiz.csv", "Disk full")});
    click(sheet->saveButton());
    ASSERT_TRUE(shown(*sheet, sheet->errorCard()));
    EXPECT_EQ(sheet->errorCard()->message(), "Failed to save file to /x/Quiz.csv: Disk full");
    QStringList errorTexts;
    // Gathers the text of every label in the card, so the check does not depend on which of them
    // holds the general sentence.
    for (const QLabel* label : sheet->errorCard()->findChildren<QLabel*>()) errorTexts << label->text();
    EXPECT_TRUE(errorTexts.contains("An unexpected error occurred"));
    click(sheet->closeButton());
    // The close button has a result code of its own, distinct from the plain rejection that Escape
    // gives.
    EXPECT_EQ(sheet->result(), BottomSheetDialog::kClosedByButton);
}

TEST_F(RecordExportSheetTest, TheKeyboardAloneChoosesAFormatSetsItsOptionsAndSaves) {
    const auto sheet = open({exportedRecord("r1", "Quiz"), exportedRecord("r2", "Reading")});
    // The focus starts on the chosen tile, so the arrow keys work without a Tab or a click first.
    ASSERT_EQ(QApplication::focusWidget(), sheet->formatTiles()->tile(ExportFormat::pdf));
    key(Qt::Key_Up);
    EXPECT_EQ(sheet->controller().state().selectedFormat, ExportFormat::xlsx);
    EXPECT_EQ(QApplication::focusWidget(), sheet->formatTiles()->tile(ExportFormat::xlsx));
    // The tiles run vasorec, csv, xlsx, pdf. From xlsx two steps up reach vasorec and the third
    // has nowhere to go.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(sheet->controller().state().selectedFormat, ExportFormat::vasorec) << "the first tile stays first";
    // Down and Right both move forward: csv, xlsx, then pdf.
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ(sheet->controller().state().selectedFormat, ExportFormat::pdf);

    // Tab goes from the chosen tile to the summary page switch, then the organisation name.
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sheet->optionsView()->summaryPageSwitch()->toggle());
    key(Qt::Key_Space);
    EXPECT_FALSE(sheet->controller().state().includeSummaryPage);
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), sheet->optionsView()->organizationField()->lineEdit());
    QTest::keyClicks(QApplication::focusWidget(), "SK Melati");
    // Pressed while the cursor is still in the name field, so the shortcut has to work there and
    // the save must already know the typed text.
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(actions.calls().size(), 1u);
    EXPECT_EQ(actions.calls()[0].name, "exportToPdf");
    EXPECT_EQ(actions.calls()[0].pdf->summaryCaption, "SK Melati");
    // The caption is handed over even though the summary page is off; the sheet does not drop it.
    EXPECT_FALSE(actions.calls()[0].pdf->includeSummaryPage);
    EXPECT_TRUE(shown(*sheet, sheet->successCard()));

    // Tab carries on from the name field to the buttons, and the success card that has just
    // appeared adds no stop on the way.
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sheet->saveButton());
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sheet->shareButton());
    key(Qt::Key_Space);
    key(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(actions.calls().size(), 3u);
    EXPECT_EQ(actions.calls()[1].name, "sharePdf");
    EXPECT_EQ(actions.calls()[2].name, "printPdf");
    EXPECT_TRUE(shown(*sheet, sheet->successCard())) << "share and print keep the earlier result";

    key(Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
}

TEST_F(RecordExportSheetTest, EveryButtonWaitsWhileAnExportRunsAndClosingMeanwhileChangesNothing) {
    auto sheet = open({exportedRecord("r1", "Quiz")});
    actions.answerNext({.held = true});
    click(sheet->saveButton());
    // Print and share are blocked as well as save, since the controller runs one action at a time.
    for (QPushButton* button : {sheet->saveButton(), sheet->shareButton(), sheet->printButton()})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    actions.release();
    settle();
    for (QPushButton* button : {sheet->saveButton(), sheet->shareButton(), sheet->printButton()})
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();

    actions.answerNext({.held = true});
    click(sheet->printButton());
    // Sent to the sheet itself, so it does not matter where the focus went when the clicked button
    // was disabled.
    QTest::keyClick(sheet.get(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    // Destroys the sheet and its controller while the print is still held; the release below then
    // resumes a call whose sheet is gone.
    sheet.reset();
    actions.release();
    settle();
    EXPECT_EQ(actions.finished(), 2) << "the print went on after the sheet closed";
}

TEST_F(RecordExportSheetTest, AWindowClosedWhileTheSheetIsOpenTakesTheSheetWithIt) {
    auto* page = new QWidget(&window);
    page->show();
    // Becomes null when the dialog is deleted, which makes it possible to ask about the sheet
    // after its end. Inside this test the name hides the fixture's shown() helper.
    QPointer<QDialog> shown;
    desktop.answerModal([&](QDialog& dialog) {
        shown = &dialog;
        delete page;  // the window closes with the sheet open
        EXPECT_TRUE(shown.isNull()) << "the sheet outlived its page";
        // A fixed value, because the dialog no longer exists and cannot be asked for its result.
        return int(QDialog::Rejected);
    });
    // When the modal call returns, the sheet has already been deleted together with its page, so
    // show() must not use or delete it again.
    RecordExportSheet::show(page, {exportedRecord("r1", "Quiz")}, {actions, desktop});
    EXPECT_TRUE(shown.isNull());
}

TEST_F(RecordExportSheetTest, APdfOfARecordWithPageArtworkAsksTheSettingsDialogFirst) {
    const auto sheet = open({test::recordWithHeaderImage("r1", "Quiz")});
    desktop.answerModal(QDialog::Rejected);
    click(sheet->saveButton());
    EXPECT_TRUE(actions.calls().empty()) << "the dismissed dialog stopped the save";
    // The second save asks again, since the first dialog was dismissed. Only the header row
    // exists, because the record has a header image but neither a footer nor page numbers.
    desktop.answerModal([](QDialog& dialog) {
        // A cast to a reference throws if another dialog was opened, so the test cannot pass with
        // the wrong one.
        auto& settings = dynamic_cast<ExportSettingsDialog&>(dialog);
        EXPECT_EQ(settings.footerRow(), nullptr);
        EXPECT_EQ(settings.pageNumbersRow(), nullptr);
        // The header starts included, so one click leaves it out.
        settings.headerRow()->click();
        settings.exportButton()->click();
        // Hands back the result that the export button set, so the sheet sees the dialog as
        // confirmed.
        return dialog.result();
    });
    click(sheet->saveButton());
    ASSERT_EQ(actions.calls().size(), 1u);
    EXPECT_FALSE(actions.calls()[0].pdf->includeTemplateHeader);
    ASSERT_EQ(desktop.asked().size(), 2u);
    EXPECT_EQ(desktop.asked()[1].dialogClass, "sk::ExportSettingsDialog");
}

TEST_F(RecordExportSheetTest, ShowOpensTheSheetThroughTheDesktopOnlyOverAShownWindow) {
    QWidget hidden;
    RecordExportSheet::show(&hidden, {exportedRecord("r1", "Quiz")}, {actions, desktop});
    RecordExportSheet::show(nullptr, {exportedRecord("r1", "Quiz")}, {actions, desktop});
    // Neither the hidden window nor the null one got as far as the desktop.
    EXPECT_TRUE(desktop.asked().empty());
    desktop.answerModal([](QDialog& dialog) {
        auto& sheet = dynamic_cast<RecordExportSheet&>(dialog);
        EXPECT_EQ(sheet.summaryRow(0)->text(), "1 record");
        return int(QDialog::Rejected);
    });
    RecordExportSheet::show(&window, {exportedRecord("r1", "Quiz")}, {actions, desktop});
    ASSERT_EQ(desktop.asked().size(), 1u);
    EXPECT_EQ(desktop.asked()[0].title, "Export Records");
    EXPECT_EQ(desktop.asked()[0].dialogClass, "sk::RecordExportSheet");
}

TEST_F(RecordExportSheetTest, TheSheetLooksAsDesignedWithEachFormatAndEachOutcome) {
    window.resize(720, 1000);
    settle();
    // Two records with different titles bring out the batch options and the sheet per template
    // choice, so the pictures include them.
    const QList<SavedRecord> records = {exportedRecord("r1", "Quiz", 20), exportedRecord("r2", "Reading", 20)};
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        // Theme and language are in place before any sheet of this look is built.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        // Each picture gets a new sheet, so a format or outcome prepared for one does not carry
        // over to the next. The settle after the preparation lets a started save finish and its
        // card appear before the grab.
        const auto shot = [&](const char* name, auto prepare) {
            const auto sheet = open(records);
            sheet->setHeightShare(BottomSheetDialog::kMaxShare);
            prepare(*sheet);
            settle();
            EXPECT_TRUE(test::matchesThemedReference(sheet->panel()->grab().toImage(), QString::fromUtf8(name),
                                                     look.dark, look.malay));
        };
        shot("record_export_sheet_pdf", [](RecordExportSheet&) {});
        shot("record_export_sheet_xlsx", [](RecordExportSheet& sheet) {
            sheet.controller().selectFormat(ExportFormat::xlsx);
        });
        shot("record_export_sheet_success", [this](RecordExportSheet& sheet) {
            sheet.controller().selectFormat(ExportFormat::csv);
            // A fixed path and two warnings keep the picture the same on every run and show the
            // warnings label, which the fake's default result would leave hidden.
            actions.answerNext({.result = ExportResult{"/home/guru/Documents/Quiz-2025-03-04-02-05-PM.csv",
                                                       {"one", "two"}}});
            sheet.saveButton()->click();
        });
        shot("record_export_sheet_error", [this](RecordExportSheet& sheet) {
            sheet.controller().selectFormat(ExportFormat::vasorec);
            actions.answerNext({.error = ExportError::fileSave("/media/usb/Quiz.krcd", "No space left on device")});
            sheet.saveButton()->click();
        });
    }
}

}  // namespace
}  // namespace record_export_sheet_test
}  // namespace sk
