#pragma once

#include <QByteArray>
#include <QWidget>

#include <optional>

namespace sk {

class PictureDecode;

// The picture of an artwork card: a box 180 px wide and 180 / ratio px high (within 24..72 px)
// that shows the stored picture scaled to fit on a rounded neutral background, or, with no picture
// or one that does not decode, a rounded placeholder with a faint outline and an image icon 45 %
// of its height. The picture is decoded in a background worker; it does not react to clicks.
class ArtworkPreview final : public QWidget {
    Q_OBJECT
public:
    explicit ArtworkPreview(double aspectRatio, QWidget* parent = nullptr);

    // The box's height before it is rounded to whole pixels.
    double boxHeight() const { return boxHeight_; }
    void showPicture(const std::optional<QByteArray>& bytes);
    bool isDecoding() const;
    // Shows a picture (not the placeholder).
    bool showsPicture() const { return !shown_.isNull(); }

signals:
    void pictureShown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double boxHeight_;
    std::optional<QByteArray> bytes_;
    PictureDecode* decode_;
    QImage shown_;
};

}  // namespace sk
