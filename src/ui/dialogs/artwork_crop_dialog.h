#pragma once

#include "ui/dialogs/artwork_crop_frame.h"

#include <QByteArray>
#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace sk {

class ArtworkCropView;
class DesktopSeam;

// "Crop Image: <title>": the picture with a frame locked to a ratio that the teacher moves and
// resizes, "Rotate Left" and "Rotate Right", and "Use Cropped Image", which closes with the framed
// part as PNG bytes no longer than the size limit on either side. A picture that cannot be read
// or cropped shows "Failed to crop image. Please try a different file." and the dialog stays.
// "Cancel" and Escape close it without a picture.
class ArtworkCropDialog final : public QDialog {
    Q_OBJECT
public:
    ArtworkCropDialog(const QByteArray& picture, int maxOutputDimension, const QString& title, double aspectRatio,
                      const QString& hintText, QWidget* parent = nullptr);
    ~ArtworkCropDialog() override;

    // The PNG bytes the dialog closed with; none until then.
    const std::optional<QByteArray>& croppedPicture() const { return cropped_; }
    // The frame; none when the picture could not be read.
    ArtworkCropFrame* frame() const { return frame_.get(); }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* rotateLeftButton() const { return rotateLeft_; }
    QPushButton* rotateRightButton() const { return rotateRight_; }
    QLabel* errorText() const { return error_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void confirm();
    void retranslate();

    QImage picture_;
    int maxOutputDimension_;
    QString title_;
    QString hintText_;
    std::unique_ptr<ArtworkCropFrame> frame_;
    std::optional<QByteArray> cropped_;
    QLabel* heading_;
    QLabel* hint_;
    ArtworkCropView* view_ = nullptr;
    QPushButton* rotateLeft_;
    QPushButton* rotateRight_;
    QLabel* error_;
    QPushButton* cancel_;
    QPushButton* confirm_;
};

// How a dialog lets the teacher crop a picture: the picture's bytes, the longest side the crop may
// have, the title, the width/height ratio and the hint; the cropped PNG bytes, or none when the
// teacher cancelled. showTemplateArtworkCropDialog in the program, one that answers at once in tests.
using ArtworkCrop = std::function<std::optional<QByteArray>(QWidget* parent, const QByteArray& picture,
                                                            int maxOutputDimension, const QString& title,
                                                            double aspectRatio, const QString& hintText)>;

// Opens the crop dialog modally over `parent`; the cropped PNG bytes, or none when the teacher
// cancelled. Without `hintText` the hint reads "Adjust the frame to fit the banner area before
// saving.".
std::optional<QByteArray> showTemplateArtworkCropDialog(QWidget* parent, const QByteArray& picture,
                                                        int maxOutputDimension, const QString& title,
                                                        double aspectRatio, const QString& hintText = {});

// The same crop, with the dialog run through the desktop (which must outlive the crop).
ArtworkCrop artworkCropThrough(DesktopSeam& desktop);

}  // namespace sk
