#pragma once

#include <QImage>
#include <QWidget>

namespace sk {

// The school logo dialog's preview: a square of 168 with corners of 28, outlined in the
// outline-variant colour on the highest surface container, showing the picture scaled to cover
// it, or a school icon of 56 when there is none.
class SchoolLogoPreview final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 168;

    explicit SchoolLogoPreview(QWidget* parent = nullptr);

    // Shows the picture of the bytes; bytes that are empty or no picture show the school icon.
    void showPicture(const QByteArray& bytes);
    void showNoPicture();
    bool showsPicture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace sk
