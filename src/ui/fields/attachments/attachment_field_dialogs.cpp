/*
 * Puts an attachment input's questions to the user through the file picker or a modal dialog and
 * returns the answer. Each call looks up the covering window afresh through window(), and apart
 * from picking and cropping it builds its dialog on the stack and runs it through desktop_. No
 * answer is kept between calls, so the caller gets everything from the return value.
 */
#include "ui/fields/attachments/attachment_field_dialogs.h"

#include "ui/dialogs/artwork_crop_dialog.h"
#include "ui/dialogs/image_caption_dialog.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/dialogs/zoomable_image_view.h"
#include "ui/fields/attachments/attachment_field_texts.h"
#include "ui/fields/attachments/attachment_file_details_dialog.h"
#include "ui/widgets/desktop/desktop_seam.h"

namespace sk {

FilePickRequest attachmentPickRequest(AttachmentFieldKind kind, bool many) {
    QStringList extensions;
    switch (kind) {
    case AttachmentFieldKind::image: extensions = pictureFileExtensions(); break;
    case AttachmentFieldKind::file: extensions = {QStringLiteral("pdf")}; break;
    case AttachmentFieldKind::fileAndImages:
        // These are written without dots and in lower case, and they start with the PDF extension,
        // so this list is the image and document choice in one.
        for (const char* extension :
             {"pdf", "jpg", "jpeg", "png", "gif", "webp", "bmp", "heic", "heif", "avif", "tif", "tiff", "svg"})
            extensions << QString::fromLatin1(extension);
        break;
    }
    return {AttachmentFieldTexts::pickTitle(kind), AttachmentFieldTexts::filterName(kind), extensions, many};
}

AttachmentFieldDialogs::AttachmentFieldDialogs(QWidget& owner, DesktopSeam& desktop, FilePicker& picker,
                                               ImageViewerSeams viewer)
    : owner_(&owner), desktop_(desktop), picker_(picker), viewer_(viewer) {}

// The QPointer turns null when the input is destroyed, so a late prompt opens without a parent
// instead of following a dangling pointer.
QWidget* AttachmentFieldDialogs::window() const { return owner_ ? owner_->window() : nullptr; }

std::vector<PickedAttachmentFile> AttachmentFieldDialogs::pickFiles(AttachmentFieldKind kind, bool many) {
    std::vector<PickedAttachmentFile> picked;
    for (PickedFile& file : picker_.pickFiles(window(), attachmentPickRequest(kind, many))) {
        // The name is copied out before the next line moves the file into the closure.
        const QString name = file.name;
        // The content is not read here: readPickedFile runs when the closure is called, and the
        // closure owns its file, so it stays usable after the picker's list is gone.
        picked.push_back({name, [file = std::move(file)] { return readPickedFile(file); }});
    }
    return picked;
}

std::optional<QByteArray> AttachmentFieldDialogs::cropImage(const QByteArray& picture,
                                                            const AttachmentCropRequest& request) {
    // artworkCropThrough yields a function bound to the desktop seam, which is called at once.
    // Without squareHint the hint is a null string.
    return artworkCropThrough(desktop_)(window(), picture, request.maxOutputDimension, request.title,
                                        request.aspectRatio,
                                        request.squareHint ? AttachmentFieldTexts::squareCropHint() : QString());
}

std::optional<QString> AttachmentFieldDialogs::askCaption(const QByteArray& picture, bool isNew,
                                                          const std::optional<QString>& initialCaption) {
    ImageCaptionDialog dialog(picture, initialCaption, isNew, window());
    desktop_.runModal(dialog);
    return dialog.answer();
}

bool AttachmentFieldDialogs::confirmRemove(AttachmentFieldKind kind) {
    QuestionDialog dialog({AttachmentFieldTexts::removeTitle(kind), AttachmentFieldTexts::removeMessage(kind),
                           AttachmentFieldTexts::cancel(), AttachmentFieldTexts::remove()},
                          window());
    // Any result other than Accepted counts as a no, so the attachment stays unless the user
    // agrees.
    return desktop_.runModal(dialog) == QDialog::Accepted;
}

void AttachmentFieldDialogs::viewImage(const QByteArray& picture, const std::optional<QString>& fileName) {
    // Without bytes there is nothing to show, so no viewer opens.
    if (picture.isEmpty()) return;
    AppImageViewerDialog dialog({AttachmentFieldTexts::fileName(fileName), {}, {}}, viewer_, window());
    dialog.imageView()->showBytes(picture);
    desktop_.runModal(dialog);
}

void AttachmentFieldDialogs::showFileDetails(AttachmentFieldKind kind, const AttachmentFileDetails& details) {
    AttachmentFileDetailsDialog dialog(
        details, kind == AttachmentFieldKind::fileAndImages ? kMixedDetailsWidth : kFileDetailsWidth, window());
    desktop_.runModal(dialog);
}

}  // namespace sk
