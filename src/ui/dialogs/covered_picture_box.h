#pragma once

#include <QImage>
#include <QWidget>

namespace sk {

class PictureDecode;

// A picture scaled to cover a box with corners of 12, centred and clipped, on the highest surface
// container colour; decoded in the background, and left empty when the bytes hold no picture.
// As wide as its layout makes it; its owner sets its height.
class CoveredPictureBox final : public QWidget {
    Q_OBJECT
public:
    // Pictures are decoded no longer than this on either side, enough for the largest box on a
    // screen of twice the density.
    static constexpr int kMaxDecodedEdge = 1280;

    explicit CoveredPictureBox(const QByteArray& bytes, QWidget* parent = nullptr);

    bool isDecoding() const;
    bool hasPicture() const { return !picture_.isNull(); }

signals:
    void decoded();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureDecode* decode_;
    QImage picture_;
};

}  // namespace sk
