/*
 * Loads small PDFs, drawn in memory by samplePdf, into a ZoomablePdfPreview and checks its opening
 * zoom, its buttons, its reaction to new bytes and its looks. Loading goes on in the event loop,
 * so the tests wait through showSettled or untilSettled before they look at the state. a4FitZoom
 * works out the expected fit on its own, to compare with the zoom the preview reports.
 */
#include "ui/pdf_preview/zoomable_pdf_preview.h"

#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/pdf_preview/pdf_preview_zoom.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfView>
#include <QPdfWriter>
#include <QTest>
#include <QToolButton>

#include <QStyle>

#include <gtest/gtest.h>

namespace sk {
namespace zoomable_pdf_preview_test {
namespace {

// A one-page A4 document with a heading and a few ruled lines.
QByteArray samplePdf(const QString& heading) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots per inch one painter unit is one point, so the coordinates below are measured on
    // a page about 595 wide.
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPixelSize(28);
    painter.setFont(font);
    painter.drawText(QRect(40, 40, 500, 40), heading);
    painter.setPen(QPen(QColor(0x1565C0), 2));
    for (int i = 0; i < 8; ++i) painter.drawLine(40, 120 + i * 40, 540, 120 + i * 40);
    painter.fillRect(QRect(40, 460, 200, 120), QColor(0xFFB300));
    // Ending the painter finishes the PDF; bytes returned before that would be an incomplete file.
    painter.end();
    return bytes;
}

// The document is read through the event loop; nothing waits on a timer.
void untilSettled(const ZoomablePdfPreview& preview) {
    // Gives up after 200 rounds without reporting a failure, so a caller that needs the document
    // checks isReady afterwards.
    for (int i = 0; i < 200 && !preview.isReady() && !preview.isUnavailable(); ++i) QApplication::processEvents();
}

void showSettled(ZoomablePdfPreview& preview, QSize size = {480, 640}) {
    preview.resize(size);
    preview.show();
    untilSettled(preview);
}

// The zoom at which an A4 page fits into a preview of 480 by 640: its frame and page margins off.
double a4FitZoom(const QWidget& preview) {
    const double pixelsPerPoint = preview.logicalDpiY() / 72.0;
    // The page's width fills the frame beside the scroll bar of a page taller than the frame.
    const int scrollBar = preview.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &preview);
    // At 96 dpi the page is 595 * 96 / 72 = 793.3 pixels wide; with a scroll bar of 16, 446 pixels
    // remain and the fit is about 0.562. The 480 is written in, so the result holds for
    // showSettled's default width and no other.
    return (480 - 2 - 16 - scrollBar) / (595.0 * pixelsPerPoint);
}

TEST(ZoomablePdfPreviewTest, LoadsTheBytesAndOpensAtTheFitTimesTheInitialStepWithinTheLimits) {
    struct Case {
        int index;
        double scale;
    };
    // Index 12 falls back to the 4.0 of index 8, and -2 to the 0.4 of index 0. The product with
    // the fit is clamped again: at a fit of 0.562, index 0 gives 0.225 and opens at 0.4, while
    // index 8 opens at about 2.25.
    for (const Case& c : std::vector<Case>{{0, 0.4}, {3, 1.0}, {8, 4.0}, {12, 4.0}, {-2, 0.4}}) {
        ZoomablePdfPreview preview(samplePdf("Class 4A"), c.index);
        showSettled(preview);
        ASSERT_TRUE(preview.isReady());
        EXPECT_NEAR(preview.zoom(), std::clamp(a4FitZoom(preview) * c.scale, 0.4, 4.0), 0.01) << c.index;
        EXPECT_TRUE(preview.zoomInButton()->isEnabled());
    }
}

TEST(ZoomablePdfPreviewTest, TheZoomButtonsStopAtTheLimits) {
    ZoomablePdfPreview preview(samplePdf("Class 4A"));
    showSettled(preview);
    ASSERT_TRUE(preview.isReady());
    // Clicks beyond the limit change nothing, since click() has no effect on a disabled button.
    for (int i = 0; i < 12; ++i) preview.zoomInButton()->click();
    EXPECT_DOUBLE_EQ(preview.zoom(), 4.0);
    EXPECT_FALSE(preview.zoomInButton()->isEnabled());
    EXPECT_TRUE(preview.zoomOutButton()->isEnabled());
    for (int i = 0; i < 12; ++i) preview.zoomOutButton()->click();
    EXPECT_DOUBLE_EQ(preview.zoom(), 0.4);
    EXPECT_TRUE(preview.zoomInButton()->isEnabled());
    EXPECT_FALSE(preview.zoomOutButton()->isEnabled());
}

TEST(ZoomablePdfPreviewTest, TheSameContentKeepsTheDocumentAndItsZoomAndNewContentStartsAgain) {
    const QByteArray first = samplePdf("Class 4A");
    ZoomablePdfPreview preview(first);
    showSettled(preview);
    const QString name = preview.sourceName();
    EXPECT_EQ(name, pdfPreviewSourceName(first));
    // The zoom is moved away from its opening value through the inner view, so that a reload of
    // the same content would show as a lost 3.0.
    preview.findChild<QPdfView*>()->setZoomFactor(3.0);
    preview.setBytes(QByteArray(first.constData(), first.size()));
    EXPECT_EQ(preview.sourceName(), name);
    EXPECT_DOUBLE_EQ(preview.zoom(), 3.0);

    preview.setBytes(samplePdf("Class 5B"));
    EXPECT_NE(preview.sourceName(), name);
    untilSettled(preview);
    EXPECT_TRUE(preview.isReady());
    EXPECT_LT(preview.zoom(), 3.0) << "a new document opens at its initial zoom";
}

TEST(ZoomablePdfPreviewTest, BytesThatAreNoPdfShowTheUnavailableTextAndKeepTheButtonsDisabled) {
    TextSetInstaller texts;
    ZoomablePdfPreview preview(QByteArray("not a PDF at all"));
    showSettled(preview, {300, 300});
    EXPECT_TRUE(preview.isUnavailable());
    EXPECT_FALSE(preview.zoomInButton()->isEnabled());
    EXPECT_FALSE(preview.zoomOutButton()->isEnabled());
    // The language changes while the preview already exists, so this checks that tool tips set
    // earlier are renewed.
    texts.use(AppLocale::bahasaMelayu);
    QApplication::processEvents();  // the change of language reaches the widgets through the event loop
    EXPECT_EQ(preview.zoomInButton()->toolTip(), "Zum masuk");
    EXPECT_EQ(preview.zoomOutButton()->toolTip(), "Zum keluar");
}

TEST(ZoomablePdfPreviewTest, LooksAsDesignedInLightAndDark) {
    const QByteArray pdf = samplePdf("Class 4A");
    for (const bool dark : {false, true}) {
        const test::InstalledTheme theme(dark);
        QWidget window;
        window.setAutoFillBackground(true);
        auto* preview = new ZoomablePdfPreview(pdf, 0, &window);
        preview->setGeometry(12, 12, 360, 420);
        window.resize(384, 444);
        window.show();
        untilSettled(*preview);
        ASSERT_TRUE(preview->isReady());
        preview->zoomInButton()->click();
        // The viewer renders its pages on a thread of its own and shows them when they arrive.
        const QImage blank = window.grab().toImage();
        // qWaitFor keeps the event loop running, so that the rendered page can arrive, and grabs
        // the window again until the picture differs from the first one or 10 s have passed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.grab().toImage() != blank; }, 10000));
        EXPECT_TRUE(test::matchesThemedReference(window.grab().toImage(), "zoomable_pdf_preview", dark));
    }
}

}  // namespace
}  // namespace zoomable_pdf_preview_test
}  // namespace sk
