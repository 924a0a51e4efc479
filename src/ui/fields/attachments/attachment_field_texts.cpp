/*
 * Chooses the wording of the attachment inputs from the field's kind and, for warnings, from the
 * notice. The functions keep no state and look each text up at the time of the call, so a caller
 * that asks again after a language change gets the new words. Most switches have no default and
 * end in an empty string, which is what a value outside the enumerators yields.
 */
#include "ui/fields/attachments/attachment_field_texts.h"

namespace sk {

using Kind = AttachmentFieldKind;

QString AttachmentFieldTexts::addLabel(Kind kind, bool anyStored) {
    switch (kind) {
    case Kind::image: return anyStored ? tr("Add More Images") : tr("Add Image");
    // The suffix is joined on outside tr(), so translators see just "Add File" and the extension
    // stays the same in every language. Once a file is stored the suffix is dropped.
    case Kind::file: return anyStored ? tr("Add More Files") : tr("Add File") + QStringLiteral(" (PDF)");
    case Kind::fileAndImages: return anyStored ? tr("Add More Files & Images") : tr("Add Files & Images");
    }
    return {};
}

QString AttachmentFieldTexts::emptyText(Kind kind) {
    switch (kind) {
    case Kind::image: return tr("No images attached.");
    case Kind::file: return tr("No files attached.");
    case Kind::fileAndImages: return tr("No files or images attached.");
    }
    return {};
}

// The notice's kind selects the message and the field's kind its noun; name, detail and maxCount
// are used just by the messages that show them. For example, maxReached on a file field with
// maxCount 5 gives "Maximum of 5 files allowed".
QString AttachmentFieldTexts::notice(Kind kind, const AttachmentFieldNotice& notice, int maxCount) {
    using enum AttachmentFieldNoticeKind;
    switch (notice.kind) {
    case maxReached:
        switch (kind) {
        case Kind::image: return tr("Maximum of %1 images allowed").arg(maxCount);
        case Kind::file: return tr("Maximum of %1 files allowed").arg(maxCount);
        case Kind::fileAndImages: return tr("Maximum of %1 attachments allowed").arg(maxCount);
        }
        // This return also keeps an unknown field kind from falling through into the next notice.
        return {};
    case unprocessable:
        switch (kind) {
        case Kind::image: return tr("Unable to process image %1.").arg(notice.name);
        case Kind::file: return tr("Unable to process PDF %1.").arg(notice.name);
        case Kind::fileAndImages:
            return tr("Unable to process attachment %1. Please use an image or PDF file.").arg(notice.name);
        }
        return {};
    case notPdf: return tr("Only PDF files are supported in this field.");
    // The detail is shown as it came, so whoever raises this notice must supply a finished
    // sentence.
    case preparedWarning: return notice.detail;
    case lockedReorder: return tr("Default attachments are locked and cannot be reordered.");
    case lockedRemove: return tr("This default attachment is locked and cannot be removed.");
    case lockedEdit: return tr("This default attachment is locked and cannot be edited.");
    // These texts and the two caption ones bypass tr(), so they read the same in every language.
    case reorderFailed:
        switch (kind) {
        case Kind::image: return QStringLiteral("Unable to reorder images right now.");
        case Kind::file: return QStringLiteral("Unable to reorder files right now.");
        case Kind::fileAndImages: return QStringLiteral("Unable to reorder attachments right now.");
        }
        return {};
    case captionFailed: return QStringLiteral("Unable to update image caption right now.");
    case captionDialogFailed: return QStringLiteral("Caption dialog error: ") + notice.detail;
    }
    return {};
}

QString AttachmentFieldTexts::removeTitle(Kind kind) {
    switch (kind) {
    case Kind::image: return tr("Remove Image");
    case Kind::file: return tr("Remove File");
    // Shares the word of the confirm button, so title and button cannot drift apart.
    case Kind::fileAndImages: return remove();
    }
    return {};
}

QString AttachmentFieldTexts::removeMessage(Kind kind) {
    switch (kind) {
    case Kind::image: return tr("Are you sure you want to remove this image?");
    case Kind::file: return tr("Are you sure you want to remove this file?");
    case Kind::fileAndImages: return tr("Are you sure you want to remove this attachment?");
    }
    return {};
}

QString AttachmentFieldTexts::cancel() { return tr("Cancel"); }

QString AttachmentFieldTexts::remove() { return tr("Remove"); }

QString AttachmentFieldTexts::close() { return tr("Close"); }

QString AttachmentFieldTexts::processing() { return tr("Processing..."); }

QString AttachmentFieldTexts::fileName(const std::optional<QString>& name) {
    // A name made of blanks counts as missing, yet a real name is returned untrimmed: "  " gives
    // "Attachment", while " a.pdf" keeps its leading space.
    if (name && !name->trimmed().isEmpty()) return *name;
    return tr("Attachment");
}

QString AttachmentFieldTexts::squareCropHint() {
    return tr("Crop the image to a square so it fits the side header block.");
}

QString AttachmentFieldTexts::pickTitle(Kind kind) {
    switch (kind) {
    case Kind::image: return tr("Choose Images");
    case Kind::file: return tr("Choose PDF Files");
    case Kind::fileAndImages: return tr("Choose Files & Images");
    }
    return {};
}

QString AttachmentFieldTexts::filterName(Kind kind) {
    switch (kind) {
    case Kind::image: return tr("Images");
    case Kind::file: return QStringLiteral("PDF");
    case Kind::fileAndImages: return tr("Images and PDF files");
    }
    return {};
}

// The trailing space belongs to the translated text, here and in the next two lines, so a
// translation has to keep it or label and value run together.
QString AttachmentFieldTexts::sizeLine(const QString& formattedSize) { return tr("Size: ") + formattedSize; }

QString AttachmentFieldTexts::mimeTypeLine(const QString& mimeType) { return tr("MIME type: ") + mimeType; }

// QString::number writes plain digits without group separators: 1048576 gives "Stored bytes:
// 1048576".
QString AttachmentFieldTexts::storedBytesLine(qint64 bytes) { return tr("Stored bytes: ") + QString::number(bytes); }

}  // namespace sk
