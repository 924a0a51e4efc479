/*
 * Exercises the export controller without any widgets: its summary, the options it hands to the
 * service, the settings prompt, its messages and its guard against overlapping actions. The
 * fixture supplies a fake service and a recording prompt, and each test builds its controllers
 * from these two. An action is started, settle() lets the event loop deliver its outcome, and the
 * test then reads the controller's state and the recorded calls. Answers for the service and the
 * prompt are queued before the action that uses them, since both are consumed in order.
 */
#include "features/records/widgets/record_export_controller.h"

#include "features/records/widgets/export_sheet_records.h"
#include "features/records/widgets/fake_record_export_actions.h"
#include "support/log_capture.h"
#include "ui/language.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace record_export_controller_test {
namespace {

using test::exportedRecord;
using test::FakeRecordExportActions;
using test::recordWithHeaderImage;

// The prompt of a test: it answers with what it was given ahead and keeps what it was asked.
struct RecordingPrompt {
    std::vector<std::pair<TemplateExportSettingsOffer, TemplateExportSettings>> asked;
    std::deque<std::optional<TemplateExportSettings>> answers;

    // The returned function keeps a pointer to this object, so the object must stay in place as
    // long as a controller may ask.
    TemplateExportSettingsPrompt prompt() {
        return [this](const TemplateExportSettingsOffer& offer, const TemplateExportSettings& current) {
            asked.emplace_back(offer, current);
            // With nothing queued the prompt counts as dismissed, so a test that forgets an answer
            // sees no export. The type is spelled out because both returns of the lambda must have
            // the same type.
            if (answers.empty()) return std::optional<TemplateExportSettings>();
            auto answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
};

class RecordExportControllerTest : public ::testing::Test {
protected:
    // The controller uses the fixture's service and prompt. Controllers are locals of a test and
    // so are destroyed before these members.
    std::unique_ptr<RecordExportController> controllerOf(QList<SavedRecord> records) {
        return std::make_unique<RecordExportController>(std::move(records), actions, prompt.prompt());
    }
    static void settle() { QApplication::processEvents(); }

    FakeRecordExportActions actions;
    RecordingPrompt prompt;
    test::LogCapture logs;
};

TEST_F(RecordExportControllerTest, TheSummaryCountsRecordsStudentsAndDistinctTemplateTitles) {
    struct Case {
        const char* name;
        QList<SavedRecord> records;
        RecordExportSummary summary;
        bool batch;
        bool sheetPerTemplate;
    };
    // A record has two students unless told otherwise, so the third row counts 2 + 3 = 5 and the
    // last 2 + 2 + 2 = 6. Quiz and quiz stay two titles, so the case of letters counts. Batch
    // options need more than one record, and a sheet per template more than one title.
    const Case cases[] = {
        {"none", {}, {0, 0, {}}, false, false},
        {"one", {exportedRecord("r1", "Quiz", 40)}, {1, 40, {"Quiz"}}, false, false},
        {"two of one title", {exportedRecord("r1", "Quiz"), exportedRecord("r2", "Quiz", 3)}, {2, 5, {"Quiz"}}, true,
         false},
        {"three templates",
         {exportedRecord("r1", "Quiz"), exportedRecord("r2", "Reading"), exportedRecord("r3", "quiz")},
         {3, 6, {"Quiz", "Reading", "quiz"}},
         true,
         true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto controller = controllerOf(row.records);
        EXPECT_EQ(controller->summary(), row.summary);
        EXPECT_EQ(controller->offersBatchOptions(), row.batch);
        EXPECT_EQ(controller->offersSheetPerTemplate(), row.sheetPerTemplate);
    }
}

TEST_F(RecordExportControllerTest, EachFormatIsSavedWithItsOptions) {
    // No record has page artwork, so the PDF saves below run without a prompt. Each save is
    // settled before the next one, because an action started while another runs is ignored.
    const auto controller = controllerOf({exportedRecord("r1", "Quiz"), exportedRecord("r2", "Reading")});
    controller->save();
    settle();
    controller->setOrganizationName("SK Taman Melati");
    controller->setOrganizationName("");
    controller->setIncludeSummaryPage(false);
    controller->save();
    settle();
    controller->selectFormat(ExportFormat::xlsx);
    controller->setSheetPerTemplate(false);
    controller->save();
    settle();
    controller->selectFormat(ExportFormat::csv);
    controller->save();
    settle();
    controller->selectFormat(ExportFormat::vasorec);
    controller->save();
    settle();

    const auto& calls = actions.calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].name, "exportToPdf");
    EXPECT_EQ(calls[0].records.size(), 2);
    SavedRecordPdfOptions pdf;
    // The comparison below only says that the options equal the defaults; this line pins one of
    // those defaults down.
    EXPECT_EQ(pdf.orientation, pdf::PageOrientation::portrait);
    EXPECT_EQ(*calls[0].pdf, pdf) << "portrait, no caption, summary page, header, footer and page numbers";
    pdf.includeSummaryPage = false;
    EXPECT_EQ(*calls[1].pdf, pdf) << "a name typed and deleted again is no caption";
    EXPECT_EQ(calls[1].pdf->summaryCaption, std::nullopt);
    EXPECT_EQ(calls[2].name, "exportToXlsx");
    // Only sheetPerTemplate was changed above. The other three values are the controller's own
    // starting choices, written out so that a changed default is noticed.
    EXPECT_EQ(*calls[2].xlsx, (XlsxExportOptions{.includeMetadata = false,
                                                 .includeHeaderStyling = true,
                                                 .sheetPerTemplate = false,
                                                 .includeSummarySheet = true}));
    EXPECT_EQ(calls[3].name, "exportToCsv");
    EXPECT_EQ(calls[3].includeMetadata, false);
    EXPECT_EQ(calls[4].name, "exportToVasoRec");
    EXPECT_EQ(controller->state().lastResult, (ExportResult{"/exports/exportToVasoRec", {}}));
    EXPECT_TRUE(prompt.asked.empty()) << "no record has a header image, a footer image or page numbers";

    controller->selectFormat(ExportFormat::pdf);
    controller->setOrganizationName("SK Taman Melati");
    controller->save();
    settle();
    EXPECT_EQ(actions.calls().back().pdf->summaryCaption, "SK Taman Melati");
}

TEST_F(RecordExportControllerTest, TheSettingsDialogOpensOnlyWhenASettingAppliesAndItsChoiceIsKept) {
    SavedRecord numbered = exportedRecord("r2", "Reading");
    numbered.templateSnapshot.pageNumbersEnabled = true;
    SavedRecord footerOff = exportedRecord("r3", "Notes");
    footerOff.templateSnapshot.footerImage = QByteArrayLiteral("footer");  // the footer itself is off
    // One record is enough to offer a setting: r1 brings the header and r2 the page numbers. The
    // footer image of r3 does not count while its footer is off.
    EXPECT_EQ(templateExportSettingsOffer({recordWithHeaderImage("r1", "Quiz"), numbered, footerOff}),
              (TemplateExportSettingsOffer{.header = true, .footer = false, .pageNumbers = true}));
    SavedRecord emptyImage = exportedRecord("r4", "Quiz");
    emptyImage.templateSnapshot.headerEnabled = true;
    emptyImage.templateSnapshot.headerImage = QByteArray();
    // A header that is switched on but has no image bytes offers nothing, so the dialog would have
    // no rows to show.
    EXPECT_FALSE(templateExportSettingsOffer({emptyImage, footerOff}).any());

    const auto controller = controllerOf({recordWithHeaderImage("r1", "Quiz")});
    // A copy taken before the save, so the comparison after the dismissal covers the whole state,
    // including the exporting flag.
    const RecordExportController::State before = controller->state();
    prompt.answers.push_back(std::nullopt);
    controller->save();
    settle();
    EXPECT_TRUE(actions.calls().empty()) << "a dismissed dialog starts nothing";
    EXPECT_EQ(controller->state(), before);

    const TemplateExportSettings noHeader{.includeTemplateHeader = false};
    prompt.answers.push_back(noHeader);
    controller->share();
    settle();
    prompt.answers.push_back(noHeader);
    controller->print();
    settle();
    // The dismissed save, the share and the print asked once each, but only the last two reached
    // the service.
    ASSERT_EQ(prompt.asked.size(), 3u);
    EXPECT_EQ(prompt.asked[0].first, (TemplateExportSettingsOffer{.header = true}));
    // The dismissal left no choice behind, so the share still starts from the defaults.
    EXPECT_EQ(prompt.asked[1].second, TemplateExportSettings{});
    EXPECT_EQ(prompt.asked[2].second, noHeader) << "the next PDF action starts from the choice";
    ASSERT_EQ(actions.calls().size(), 2u);
    EXPECT_EQ(actions.calls()[0].name, "sharePdf");
    EXPECT_FALSE(actions.calls()[0].pdf->includeTemplateHeader);
    EXPECT_EQ(actions.calls()[1].name, "printPdf");
    EXPECT_FALSE(actions.calls()[1].pdf->includeTemplateHeader);

    controller->selectFormat(ExportFormat::xlsx);
    controller->save();
    settle();
    // No answer was queued for this save; had it asked, the count would be 4.
    EXPECT_EQ(prompt.asked.size(), 3u) << "only PDF actions ask";
}

TEST_F(RecordExportControllerTest, FailuresShowTheirMessageButACancelledSaveShowsNothing) {
    struct Case {
        const char* name;
        FakeRecordExportActions::Answer answer;
        bool malay;
        std::optional<QString> shown;
    };
    // A thrown exception shows its own text if it has one. The thrown number 42 is no
    // std::exception and carries no text, so the general sentence appears in the language in use.
    const Case cases[] = {
        {"cancelled", {.error = ExportError::cancelled()}, false, std::nullopt},
        {"no records", {.error = ExportError::noRecords()}, false, "No records provided for export"},
        {"not saved", {.error = ExportError::fileSave("/x/Quiz.pdf", "Permission denied")}, false,
         "Failed to save file to /x/Quiz.pdf: Permission denied"},
        {"a sentence thrown", {.thrown = std::make_exception_ptr(std::runtime_error("The disk is full."))}, false,
         "The disk is full."},
        {"nothing to say", {.thrown = std::make_exception_ptr(42)}, false, "An unexpected error occurred"},
        {"nothing to say in Malay", {.thrown = std::make_exception_ptr(42)}, true, "Ralat tidak dijangka berlaku"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TextSetInstaller texts;
        texts.use(test::localeOf(row.malay));
        const auto controller = controllerOf({exportedRecord("r1", "Quiz")});
        // Nothing is queued yet, so this first save succeeds and leaves a result for the failing
        // save to remove.
        controller->save();
        settle();
        EXPECT_EQ(controller->state().lastResult, ExportResult("/exports/exportToPdf", {}));
        // Queued only now, so that the second save meets it and not the first.
        actions.answerNext(row.answer);
        controller->save();
        settle();
        EXPECT_EQ(controller->state().errorMessage, row.shown);
        EXPECT_EQ(controller->state().lastResult, std::nullopt) << "a new save takes the old result away";
        EXPECT_FALSE(controller->state().isExporting);
    }
    // Checked once after all the rows, as the capture belongs to the fixture and spans the whole
    // test.
    EXPECT_TRUE(logs.contains("save failed unexpectedly"));

    const auto controller = controllerOf({exportedRecord("r1", "Quiz")});
    // The same cancelled error as in the first row, now given to a share, where its message is
    // shown.
    actions.answerNext({.error = ExportError::cancelled()});
    controller->share();
    settle();
    EXPECT_EQ(controller->state().errorMessage, "Export was cancelled") << "only a save ends quietly";
}

TEST_F(RecordExportControllerTest, ATileRemovesTheOutcomeAndShareAndPrintKeepAnEarlierResult) {
    const auto controller = controllerOf({exportedRecord("r1", "Quiz")});
    controller->share();
    settle();
    EXPECT_EQ(controller->state().lastResult, std::nullopt) << "a share shows no result";
    // Creates the result that the following share and print have to leave alone.
    controller->save();
    settle();
    ASSERT_TRUE(controller->state().lastResult);
    controller->share();
    settle();
    controller->print();
    settle();
    EXPECT_EQ(controller->state().lastResult, ExportResult("/exports/exportToPdf", {}));
    actions.answerNext({.error = ExportError::fileShare("Unable to share this export right now.")});
    controller->share();
    settle();
    EXPECT_EQ(controller->state().errorMessage, "Unable to share file: Unable to share this export right now.");
    EXPECT_TRUE(controller->state().lastResult) << "the earlier result stays beside the error";
    controller->selectFormat(ExportFormat::pdf);
    EXPECT_EQ(controller->state().lastResult, std::nullopt) << "even the format already chosen";
    EXPECT_EQ(controller->state().errorMessage, std::nullopt);

    controller->selectFormat(ExportFormat::csv);
    controller->share();
    controller->print();
    settle();
    // The five are share, save, share, print and the failed share; the last two requests, made
    // with CSV chosen, add none.
    EXPECT_EQ(actions.calls().size(), 5u) << "a CSV is neither shared nor printed";
}

TEST_F(RecordExportControllerTest, OneActionRunsAtATimeAndAResultAfterTheSheetClosedIsDropped) {
    auto controller = controllerOf({exportedRecord("r1", "Quiz"), exportedRecord("r2", "Quiz")});
    // Holding the answer keeps the first save running, which is the only way to meet the guard
    // against a second action.
    actions.answerNext({.held = true});
    controller->save();
    settle();
    EXPECT_TRUE(controller->state().isExporting);
    controller->save();
    controller->share();
    controller->print();
    // The save, share and print asked for meanwhile are dropped, not queued: the service still has
    // just the one call, and no other starts after the release.
    EXPECT_EQ(actions.calls().size(), 1u);
    actions.release();
    settle();
    EXPECT_FALSE(controller->state().isExporting);
    ASSERT_TRUE(controller->state().lastResult);

    actions.answerNext({.held = true});
    controller->selectFormat(ExportFormat::xlsx);
    controller->save();
    settle();
    // Destroys the controller while its save is still waiting in the service. The release that
    // follows resumes the call, and its outcome must not touch the destroyed controller.
    controller.reset();
    actions.release();
    settle();
    // One for the first held save and one for the save whose controller is gone.
    EXPECT_EQ(actions.finished(), 2) << "the service finishes all the same";
}

}  // namespace
}  // namespace record_export_controller_test
}  // namespace sk
