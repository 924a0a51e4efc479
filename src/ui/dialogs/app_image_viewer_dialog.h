#pragma once

#include "ui/dialogs/barrier_dialog.h"
#include "ui/dialogs/image_view_placement.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QByteArray>
#include <QString>

class QToolButton;

namespace sk {

class ImageViewerTextBox;
class ZoomableImageView;

// What the image viewer takes from outside: where it remembers each picture's zoom (the run's
// shared memory by default) and its animation time. Tests hand in their own of both.
struct ImageViewerSeams {
    ImageViewMemory* memory = &ImageViewMemory::ofRun();
    AnimationSeams animation = AnimationSeams::system();
};

// One image shown large over the window: a black barrier at 87 % that closes the viewer on a
// click, and on it, 16 from every edge and at most 960 by 760, the zoomable picture
// (ZoomableImageView) with the optional title at its top left, the optional caption at its foot
// (both plain text) and the "Close" button at its top right. Escape closes it too; the standard
// zoom keys and Ctrl+0 zoom it from the keyboard. Blank texts count as absent; the picture's
// accessible name is the label, else the title, else the caption.
class AppImageViewerDialog final : public BarrierDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString caption;
        QString semanticsLabel;
    };
    static constexpr int kInset = 16;
    static constexpr QSize kMaxStack{960, 760};

    AppImageViewerDialog(Texts texts, const ImageViewerSeams& seams, QWidget* parent);

    // Opens the viewer on image bytes modally over `parent` and returns when it closes; empty
    // bytes open nothing. False when nothing was opened.
    static bool showMemory(QWidget* parent, const QByteArray& bytes, const QString& title,
                           const QString& semanticsLabel = {}, const ImageViewerSeams& seams = {});
    // The same for an image file, with a caption and no title; a path where no file is opens
    // nothing.
    static bool showFile(QWidget* parent, const QString& path, const QString& caption,
                         const ImageViewerSeams& seams = {});

    // The picture's part of the dialog: the inset window, at most 960 by 760, centred.
    QRect stackGeometry() const;
    QRect panelGeometry() const override { return stackGeometry(); }
    ZoomableImageView* imageView() const { return view_; }
    // None when the text is absent.
    ImageViewerTextBox* titleBox() const { return title_; }
    ImageViewerTextBox* captionBox() const { return caption_; }
    QToolButton* closeButton() const { return close_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layOut();
    void retranslate();

    ZoomableImageView* view_;
    ImageViewerTextBox* title_ = nullptr;
    ImageViewerTextBox* caption_ = nullptr;
    QToolButton* close_;
};

}  // namespace sk
