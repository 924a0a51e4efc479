#pragma once

#include "ui/dialogs/artwork_crop_frame.h"

#include <QByteArray>
#include <QDialog>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedLayout;

namespace sk {

class ArtworkCropView;
class DesktopSeam;

// "Crop Image: <title>": the picture with a frame locked to a ratio that the teacher moves and
// resizes, "Rotate Left" and "Rotate Right", and "Use Cropped Image", which closes with the framed
// part as PNG bytes no longer than the size limit on either side. A picture that cannot be read
// or cropped shows "Failed to crop image. Please try a different file." and the dialog stays.
// "Cancel" and Escape close it without a picture.
//
// The picture is decoded, and the crop cut and encoded, in background workers: a busy bar stands
// in for the picture until it is read, and while a crop runs both rotate buttons, "Cancel" and
// "Use Cropped Image" are disabled, the last with a progress ring for its icon, and a second
// confirmation does nothing. A dialog closed or gone before a worker answers drops its answer.
// Main thread only.
class ArtworkCropDialog final : public QDialog {
    Q_OBJECT
public:
    ArtworkCropDialog(const QByteArray& picture, int maxOutputDimension, const QString& title, double aspectRatio,
                      const QString& hintText, QWidget* parent = nullptr);
    ~ArtworkCropDialog() override;

    // The PNG bytes the dialog closed with; none until then.
    const std::optional<QByteArray>& croppedPicture() const { return cropped_; }
    // The frame; none while the picture is being read and when it could not be read.
    ArtworkCropFrame* frame() const { return frame_.get(); }
    bool isDecoding() const { return decoding_; }
    bool isProcessing() const { return processing_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* rotateLeftButton() const { return rotateLeft_; }
    QPushButton* rotateRightButton() const { return rotateRight_; }
    QLabel* hintLabel() const { return hint_; }
    QLabel* errorText() const { return error_; }
    // The busy bar shown while the picture is being read.
    QProgressBar* decodingIndicator() const { return decodingIndicator_; }

    void done(int result) override;

signals:
    // The picture has been read, or found unreadable: frame() tells which.
    void pictureDecoded();
    // A confirmation ended without closing the dialog (its error text shows).
    void cropFailed();

protected:
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<> decode(QByteArray bytes);
    void showPicture(QImage picture);
    QCoro::Task<> confirm();
    void setProcessing(bool processing);
    void showControls();
    void retranslate();

    QImage picture_;
    int maxOutputDimension_;
    QString title_;
    double aspectRatio_;
    QString hintText_;
    std::unique_ptr<ArtworkCropFrame> frame_;
    std::optional<QByteArray> cropped_;
    bool decoding_ = true;
    bool processing_ = false;
    bool closed_ = false;
    QLabel* heading_;
    QLabel* hint_;
    QStackedLayout* stage_;
    QProgressBar* decodingIndicator_;
    ArtworkCropView* view_ = nullptr;
    QPushButton* rotateLeft_;
    QPushButton* rotateRight_;
    QLabel* error_;
    QPushButton* cancel_;
    QPushButton* confirm_;
};

// How a dialog lets the teacher crop a picture: the picture's bytes, the longest side the crop may
// have, the title, the width/height ratio and the hint; the cropped PNG bytes, or none when the
// teacher cancelled. It returns once the teacher has answered (the dialog runs its own event
// loop). showTemplateArtworkCropDialog in the program, one that answers at once in tests; every
// caller that crops takes this one seam.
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
