/*
 * Checks how the PDF preview moves from loading to a shown PDF or a failure, and what becomes of
 * an answer that arrives too late. The fake exporter lists the renders it was asked for and leaves
 * each one open until the test answers it by index, so the state in between can be checked. An
 * answer may also come after close() or after the controller is destroyed, and the render must
 * then end as cancelled.
 */
#include "features/records/saved_record_pdf_preview_controller.h"

#include "state/fill/fake_saved_record_pdf_exporter.h"

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_pdf_preview_controller_test {
namespace {

using test::FakeExporter;

SavedRecord record() {
    SavedRecord made;
    made.id = "r1";
    return made;
}

TEST(SavedRecordPdfPreviewController, OpensGeneratingThenShowsThePdf) {
    FakeExporter exporter;
    SavedRecordPdfPreviewController preview(exporter.render());
    preview.open(record());
    EXPECT_TRUE(preview.state().isOpen);
    EXPECT_TRUE(preview.state().isLoading);
    ASSERT_EQ(exporter.renders.size(), 1u);
    EXPECT_EQ(exporter.renders[0]->record.id, "r1");
    EXPECT_EQ(exporter.renders[0]->options, SavedRecordPdfOptions{});
    exporter.finish(0, Success(SavedRecordPdf{.bytes = "%PDF"}));
    // Comparing the whole state also covers the fields not named here, so a loading flag left on
    // would fail.
    EXPECT_EQ(preview.state(), (SavedRecordPdfPreviewState{.isOpen = true, .pdfBytes = QByteArray("%PDF")}));
}

TEST(SavedRecordPdfPreviewController, AnExporterThatThrowsOrFailsEndsInTheFailure) {
    FakeExporter exporter;
    SavedRecordPdfPreviewController preview(exporter.render());
    preview.open(record());
    exporter.fail(0);
    EXPECT_EQ(preview.state(), (SavedRecordPdfPreviewState{.isOpen = true, .failed = true}));
    preview.open(record());
    // The second open() starts a render of its own, so its answer goes to index 1.
    exporter.finish(1, Failure(SavedRecordPdfExportError{}));
    EXPECT_TRUE(preview.state().failed);
    EXPECT_FALSE(preview.state().isLoading);
}

TEST(SavedRecordPdfPreviewController, AResultAfterTheSheetClosedIsDropped) {
    FakeExporter exporter;
    SavedRecordPdfPreviewController preview(exporter.render());
    preview.open(record());
    preview.close();
    exporter.finish(0, Success(SavedRecordPdf{.bytes = "%PDF"}));
    EXPECT_EQ(preview.state(), SavedRecordPdfPreviewState{});
    EXPECT_TRUE(exporter.renders[0]->endedCancelled);
}

TEST(SavedRecordPdfPreviewController, AControllerGoneWhileItWaitsDoesNothingMore) {
    FakeExporter exporter;
    auto preview = std::make_unique<SavedRecordPdfPreviewController>(exporter.render());
    preview->open(record());
    preview.reset();
    exporter.finish(0, Success(SavedRecordPdf{.bytes = "%PDF"}));
    // With the controller gone, only the exporter's own record of the render is left to check.
    EXPECT_TRUE(exporter.renders[0]->endedCancelled);
}

}  // namespace
}  // namespace saved_record_pdf_preview_controller_test
}  // namespace sk
