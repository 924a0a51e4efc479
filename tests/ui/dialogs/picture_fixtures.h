#pragma once

#include "ui/dialogs/zoomable_image_view.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace sk::test {

// A sunset of the given size as PNG: a sky from deep blue to orange, a sun and a dark hill, so
// that where the picture sits and how it is cut shows in a screenshot.
inline QByteArray sunsetPng(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(0x1d, 0x2b, 0x64));
    sky.setColorAt(0.7, QColor(0xf8, 0x8a, 0x3c));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xe0, 0x7a));
    painter.drawEllipse(QPointF(width * 0.68, height * 0.62), height * 0.14, height * 0.14);
    painter.setBrush(QColor(0x23, 0x1b, 0x2e));
    painter.drawEllipse(QPointF(width * 0.3, height * 1.25), width * 0.75, height * 0.55);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Waits, without sleeping, for the background decoding of a view's picture (in a nested event
// loop: not from inside a modal dialog's answer, see whenPictureShown).
template <typename View, typename Signal>
::testing::AssertionResult finishDecoding(View& view, Signal decoded) {
    if (!view.isDecoding()) return ::testing::AssertionSuccess();
    QSignalSpy spy(&view, decoded);
    if (spy.wait(10000)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the picture was not decoded";
}

inline ::testing::AssertionResult finishDecoding(ZoomableImageView& view) {
    return finishDecoding(view, &ZoomableImageView::pictureShown);
}

// Acts once the view shows its decoded picture: at once when it does already. For a view inside
// a modal dialog, whose own event loop then delivers the decoding's end.
inline void whenPictureShown(ZoomableImageView& view, std::function<void()> act) {
    if (!view.isDecoding()) return act();
    QObject::connect(&view, &ZoomableImageView::pictureShown, &view, std::move(act),
                     Qt::SingleShotConnection);
}

}  // namespace sk::test
