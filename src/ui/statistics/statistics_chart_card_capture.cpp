#include "ui/statistics/statistics_chart_card_capture.h"

#include "application/images/background_work.h"
#include "ui/statistics/statistics_chart_card.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sk {
namespace {

constexpr int kFrameWidth = 868;
constexpr int kFramePadding = 24;
constexpr int kCapturedCardWidth = 820;
constexpr double kPixelRatio = 2.2;
constexpr int kLegendRowHeight = 34;
constexpr int kPngQuality = 80;  // Qt maps it to zlib level 1

std::optional<QByteArray> pngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    // Light compression: the PDF decodes the picture again at once, and stronger costs more time.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", kPngQuality) || png.isEmpty()) return std::nullopt;
    return png;
}

// The card in its white frame, drawn off screen at the pictures' pixel ratio.
QImage drawnChartCard(const StatisticsVisualDisplay& visual) {
    QWidget frame;
    frame.setAttribute(Qt::WA_DontShowOnScreen);
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(kFramePadding, kFramePadding, kFramePadding, kFramePadding);
    auto* card = new StatisticsChartCard(visual, StatisticsChartCardOptions::forExport(),
                                         StatisticsChartLook::exportedPicture(), &frame);
    card->setFixedWidth(kCapturedCardWidth);
    layout->addWidget(card, 0, Qt::AlignTop | Qt::AlignLeft);
    frame.ensurePolished();
    const int cardHeight = card->hasHeightForWidth() ? card->heightForWidth(kCapturedCardWidth) : card->sizeHint().height();
    const int frameHeight = std::max(statisticsCaptureFrameMinimumHeight(visual), cardHeight + 2 * kFramePadding);
    frame.resize(kFrameWidth, frameHeight);
    // Drawing hands every child its size; the charts lay themselves out in the events that
    // follow, and the second drawing is the picture.
    {
        QImage sizing(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&sizing);
        frame.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QCoreApplication::sendPostedEvents();

    // Opaque: the frame is white, and a picture without an alpha channel is half the work for the PDF.
    QImage image(QSize(qRound(kFrameWidth * kPixelRatio), qRound(frameHeight * kPixelRatio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(kPixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    frame.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace

int statisticsCaptureFrameMinimumHeight(const StatisticsVisualDisplay& visual) {
    const int height = visual.style.height;
    if (!visual.style.showLegend) return height + 36 + 48;
    const int legendRows = std::max(1, static_cast<int>(std::ceil(static_cast<double>(visual.entries.size()) / 3)));
    return height + legendRows * kLegendRowHeight + 54 + 48;
}

QCoro::Task<std::optional<QByteArray>> StatisticsChartCardCapture::captureVisual(StatisticsVisualDisplay visual) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::logic_error("No view is available for statistics export capture");
    const QImage image = drawnChartCard(visual);
    auto encoding = runInBackground<QByteArray>("Statistics chart picture encoding failed",
                                                [image] { return pngOf(image).value_or(QByteArray()); });
    std::optional<QByteArray> png = co_await encoding;
    if (!png || png->isEmpty()) co_return std::nullopt;
    co_return png;
}

}  // namespace sk
