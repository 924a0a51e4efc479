#pragma once

#include "state/fields/attachment_field_prompts.h"
#include "ui/dialogs/app_image_viewer_dialog.h"
#include "ui/widgets/platform/file_picker.h"

#include <QPointer>
#include <QWidget>

namespace sk {

class DesktopSeam;

// The file picker's request for a kind's files: image fields the common picture files, file
// fields PDF, file-and-images fields PDF and the picture files ("pdf", "jpg", "jpeg", "png",
// "gif", "webp", "bmp", "heic", "heif", "avif", "tif", "tiff", "svg").
FilePickRequest attachmentPickRequest(AttachmentFieldKind kind, bool many);

// An attachment input's prompts as the teacher meets them: the file picker, and the crop,
// caption, remove, image viewer and file details dialogs, each run modally through the desktop
// seam over the input's window. The desktop, the picker and the viewer's seams must outlive it.
class AttachmentFieldDialogs final : public AttachmentFieldPrompts {
public:
    static constexpr int kFileDetailsWidth = 340;
    static constexpr int kMixedDetailsWidth = 320;

    AttachmentFieldDialogs(QWidget& owner, DesktopSeam& desktop, FilePicker& picker, ImageViewerSeams viewer);

    std::vector<PickedAttachmentFile> pickFiles(AttachmentFieldKind kind, bool many) override;
    std::optional<QByteArray> cropImage(const QByteArray& picture, const AttachmentCropRequest& request) override;
    std::optional<QString> askCaption(const QByteArray& picture, bool isNew,
                                      const std::optional<QString>& initialCaption) override;
    bool confirmRemove(AttachmentFieldKind kind) override;
    void viewImage(const QByteArray& picture, const std::optional<QString>& fileName) override;
    void showFileDetails(AttachmentFieldKind kind, const AttachmentFileDetails& details) override;

private:
    // The window the dialogs cover; none once the input is gone.
    QWidget* window() const;

    QPointer<QWidget> owner_;
    DesktopSeam& desktop_;
    FilePicker& picker_;
    ImageViewerSeams viewer_;
};

}  // namespace sk
