#include "ui/statistics/statistics_chart_card_image.h"

#include <QCoreApplication>
#include <QPainter>

namespace sk {

QImage drawStatisticsChartCard(const StatisticsVisualDisplay& visual, const StatisticsChartCardOptions& options,
                               const StatisticsChartLook& look, int width, double pixelRatio) {
    StatisticsChartCard card(visual, options, look);
    card.setAttribute(Qt::WA_DontShowOnScreen);
    card.ensurePolished();
    const int height = card.hasHeightForWidth() ? card.heightForWidth(width) : card.sizeHint().height();
    card.resize(width, height);
    // Drawing hands every child its size; the charts lay themselves out in the events that
    // follow, and the second drawing is the picture.
    {
        QImage sizing(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&sizing);
        card.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QCoreApplication::sendPostedEvents();

    QImage image(QSize(qRound(width * pixelRatio), qRound(height * pixelRatio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    card.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace sk
