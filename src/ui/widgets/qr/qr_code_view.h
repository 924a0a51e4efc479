#pragma once

#include <QByteArray>
#include <QImage>
#include <QVector>
#include <QWidget>

namespace sk {

// The modules of one QR code: 8-bit data at error correction level M, the smallest version that
// holds it. Empty when the data does not fit any version.
struct QrCodeMatrix {
    int size = 0;             // modules per side, without the quiet zone
    QVector<bool> dark;       // row by row

    bool isEmpty() const { return size == 0; }
    bool isDark(int x, int y) const { return dark[y * size + x]; }

    static QrCodeMatrix encode(const QByteArray& data);
};

// Modules of white around the code, so that scanners find its edge.
inline constexpr int kQrQuietZoneModules = 4;

// The code drawn black on white with its quiet zone, `moduleSize` whole pixels per module.
QImage renderQrCode(const QrCodeMatrix& matrix, int moduleSize);

// A QR code on a white rounded square, centred, each module a whole number of pixels as large as
// the widget allows. Shows nothing for data that fits no QR code.
class QrCodeView final : public QWidget {
    Q_OBJECT
public:
    explicit QrCodeView(QWidget* parent = nullptr);

    void setPayload(const QString& payload);
    const QString& payload() const { return payload_; }
    const QrCodeMatrix& matrix() const { return matrix_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString payload_;
    QrCodeMatrix matrix_;
};

}  // namespace sk
