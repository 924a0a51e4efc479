/*
 * Encodes text as a QR code and paints it in a widget. setPayload() turns the text into UTF-8
 * bytes and keeps the resulting module matrix; paintEvent() draws that matrix again at whatever
 * size the widget has. The encoder is looked up at run time, and if that fails every matrix stays
 * empty and nothing is painted.
 */
#include "ui/widgets/qr/qr_code_view.h"

#include <QLibrary>
#include <QPainter>
#include <QPainterPath>

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace sk {
namespace {

constexpr int kPreferredSide = 232;
constexpr int kQrBackgroundRadius = 16;

// libqrencode is loaded when the first code is made, not at start: only the local sync's panels
// show codes, and every library the program links is mapped and relocated before its first window.
struct QrEncoder {
    decltype(&QRcode_encodeData) encodeData = nullptr;
    decltype(&QRcode_free) free = nullptr;
};

const QrEncoder& qrEncoder() {
    // Runs once, at the first call. A failed lookup is kept too: the pointers stay null and
    // loading is not tried again.
    static const QrEncoder encoder = [] {
        // A QLibrary that goes out of scope leaves the library loaded.
        QLibrary library(QStringLiteral("qrencode"), 4);
        return QrEncoder{reinterpret_cast<decltype(&QRcode_encodeData)>(library.resolve("QRcode_encodeData")),
                         reinterpret_cast<decltype(&QRcode_free)>(library.resolve("QRcode_free"))};
    }();
    return encoder;
}

}  // namespace

QrCodeMatrix QrCodeMatrix::encode(const QByteArray& data) {
    const QrEncoder& encoder = qrEncoder();
    if (!encoder.encodeData || !encoder.free) return {};
    // The library allocates the code, so its own free function has to release it, on every way
    // out.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        encoder.encodeData(static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.constData()), 0,
                           QR_ECLEVEL_M),
        encoder.free);
    if (!code) return {};
    QrCodeMatrix matrix;
    matrix.size = code->width;
    matrix.dark.resize(static_cast<qsizetype>(code->width) * code->width);
    // Each byte holds one module; its lowest bit is the colour (1 is dark), the other bits tell
    // the module's role.
    for (qsizetype i = 0; i < matrix.dark.size(); ++i) matrix.dark[i] = (code->data[i] & 1) != 0;
    return matrix;
}

QImage renderQrCode(const QrCodeMatrix& matrix, int moduleSize) {
    const int modules = matrix.size + 2 * kQrQuietZoneModules;
    QImage image(modules * moduleSize, modules * moduleSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < matrix.size; ++y) {
        for (int x = 0; x < matrix.size; ++x) {
            if (!matrix.isDark(x, y)) continue;
            painter.fillRect((x + kQrQuietZoneModules) * moduleSize, (y + kQrQuietZoneModules) * moduleSize, moduleSize,
                             moduleSize, Qt::black);
        }
    }
    return image;
}

QrCodeView::QrCodeView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void QrCodeView::setPayload(const QString& payload) {
    // An unchanged payload costs neither a new encoding nor a repaint.
    if (payload == payload_) return;
    payload_ = payload;
    matrix_ = QrCodeMatrix::encode(payload.toUtf8());
    update();
}

QSize QrCodeView::sizeHint() const { return {kPreferredSide, kPreferredSide}; }
QSize QrCodeView::minimumSizeHint() const { return sizeHint(); }

void QrCodeView::paintEvent(QPaintEvent*) {
    if (matrix_.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height());
    const QRect square((width() - side) / 2, (height() - side) / 2, side, side);
    QPainterPath rounded;
    rounded.addRoundedRect(square, kQrBackgroundRadius, kQrBackgroundRadius);
    painter.fillPath(rounded, Qt::white);

    // The code keeps a small margin inside the rounded corners; modules stay whole pixels.
    const int modules = matrix_.size + 2 * kQrQuietZoneModules;
    // Rounds down to whole pixels, but never to 0, which would give an empty image. With side 232
    // and a code of 21 modules: 21 + 8 = 29 modules, (232 - 8) / 29 = 7 pixels each, an image of
    // 203, drawn 14 pixels in from the square's edge.
    const int moduleSize = std::max(1, (side - kQrBackgroundRadius / 2) / modules);
    const QImage code = renderQrCode(matrix_, moduleSize);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(square.x() + (side - code.width()) / 2, square.y() + (side - code.height()) / 2, code);
}

}  // namespace sk
