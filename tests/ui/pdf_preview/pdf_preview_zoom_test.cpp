/*
 * Checks the arithmetic behind the preview's zoom as plain functions, without a widget: whether a
 * button may act, the next zoom up or down, the zoom at opening and the name made from a
 * document's bytes. The expected zooms stay between 0.4 and 4.0.
 */
#include "ui/pdf_preview/pdf_preview_zoom.h"

#include <gtest/gtest.h>

namespace sk {
namespace pdf_preview_zoom_test {
namespace {

TEST(PdfPreviewZoomTest, TheButtonsStopAtTheLimitsAndWaitForTheDocument) {
    struct Case {
        bool ready;
        double zoom;
        bool in, out;
    };
    // 3.9995 and 0.4005 lie 0.0005 inside the limits and already count as having reached them, so
    // a small rounding remainder leaves no button enabled.
    const std::vector<Case> cases = {
        {true, 4.0, false, true},
        {true, 0.4, true, false},
        {true, 1.0, true, true},
        {true, 3.9995, false, true},
        {true, 0.4005, true, false},
        {false, 1.0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pdfPreviewCanZoomIn(c.ready, c.zoom), c.in) << c.zoom;
        EXPECT_EQ(pdfPreviewCanZoomOut(c.ready, c.zoom), c.out) << c.zoom;
    }
}

TEST(PdfPreviewZoomTest, ZoomsByTheStepsAndStaysWithinTheLimits) {
    EXPECT_DOUBLE_EQ(pdfPreviewZoomedIn(1.0), 1.25);
    // A zoom between two steps goes to the neighbouring step: 1.1 becomes 1.25, and below 0.45
    // becomes 0.4.
    EXPECT_DOUBLE_EQ(pdfPreviewZoomedIn(1.1), 1.25);
    EXPECT_DOUBLE_EQ(pdfPreviewZoomedIn(4.0), 4.0);
    EXPECT_DOUBLE_EQ(pdfPreviewZoomedOut(1.0), 0.75);
    EXPECT_DOUBLE_EQ(pdfPreviewZoomedOut(0.45), 0.4);
    EXPECT_DOUBLE_EQ(pdfPreviewZoomedOut(0.4), 0.4);
}

TEST(PdfPreviewZoomTest, TheInitialZoomIsTheFitTimesTheClampedStepWithinTheLimits) {
    EXPECT_DOUBLE_EQ(pdfPreviewZoomStep(12), 4.0);
    EXPECT_DOUBLE_EQ(pdfPreviewZoomStep(-1), 0.4);
    // Step 0 is 0.4, so a fit of 2.0 gives 0.8, while 0.5 gives 0.2 and is raised to 0.4. Step 12
    // counts as 4.0, and 1.5 times 4.0 is 6.0, cut to 4.0.
    EXPECT_DOUBLE_EQ(pdfPreviewInitialZoom(2.0, 0), 0.8);
    EXPECT_DOUBLE_EQ(pdfPreviewInitialZoom(0.5, 0), 0.4);
    EXPECT_DOUBLE_EQ(pdfPreviewInitialZoom(1.5, 12), 4.0);
    EXPECT_DOUBLE_EQ(pdfPreviewInitialZoom(1.5, -3), 0.6);
}

TEST(PdfPreviewZoomTest, TheSameContentGivesTheSameSourceName) {
    const QByteArray first("%PDF-1.4 one");
    // This constructor copies the bytes, so equal names have to come from equal content and not
    // from a shared buffer.
    const QByteArray copy(first.constData(), first.size());
    EXPECT_EQ(pdfPreviewSourceName(first), pdfPreviewSourceName(copy));
    EXPECT_NE(pdfPreviewSourceName(first), pdfPreviewSourceName(QByteArray("%PDF-1.4 two")));
    EXPECT_EQ(pdfPreviewSourceName(QByteArray("abc")), "pdf-preview-a9993e364706816aba3e25717850c26c9cd0d89d");
}

}  // namespace
}  // namespace pdf_preview_zoom_test
}  // namespace sk
