#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

namespace sk::test {

// Small image files made on the spot, for what each test shows.

inline QByteArray encoded(const QImage& image, const char* format, int quality = 90) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// A photo-like picture: smooth gradients, which JPEG compresses well.
inline QByteArray gradientPhotoJpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(220, 180, 60));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    return encoded(image, "JPEG");
}

// Random pixels, which no JPEG quality compresses much.
inline QByteArray noiseJpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(42);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return encoded(image, "JPEG", 95);
}

// A PNG whose left half is fully transparent and right half opaque red.
inline QByteArray halfTransparentPng(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(width / 2, 0, width - width / 2, height, QColor(255, 0, 0));
    painter.end();
    return encoded(image, "PNG");
}

// A JPEG stored landscape, red on the left and blue on the right, with the EXIF orientation 6
// ("turn 90 degrees clockwise to show"): shown upright it is portrait, red on top.
inline QByteArray sidewaysJpeg(int storedWidth, int storedHeight) {
    QImage image(storedWidth, storedHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, storedWidth / 2, storedHeight, QColor(255, 0, 0));
    painter.fillRect(storedWidth / 2, 0, storedWidth - storedWidth / 2, storedHeight, QColor(0, 0, 255));
    painter.end();
    const QByteArray jpeg = encoded(image, "JPEG");
    // APP1 "Exif": a little-endian TIFF header and one IFD entry, Orientation (0x0112) = 6.
    const QByteArray exif = QByteArray::fromHex(
        "ffe10022457869660000"  // APP1, length 34, "Exif\0\0"
        "49492a0008000000"      // "II", 42, IFD at 8
        "0100"
        "1201"
        "0300"
        "01000000"
        "0600"
        "0000"        // one entry: orientation, SHORT, 1, 6
        "00000000");  // no next IFD
    return jpeg.left(2) + exif + jpeg.mid(2);
}

// A GIF of one pixel (GIF can be read but not written by Qt).
inline QByteArray onePixelGif() {
    return QByteArray::fromHex(
        "47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");
}

inline QImage decoded(const QByteArray& bytes) { return QImage::fromData(bytes); }

}  // namespace sk::test
