#pragma once

#include "ui/fields/attachments/attachment_field_input.h"

namespace sk {

// The input of an image field: the images as 117-wide cards in a wrap, "Add Image".
class ImageFieldInput final : public AttachmentFieldInput {
    Q_OBJECT
public:
    ImageFieldInput(FieldInputArgs args, const QString& key, const QString& recordEntryId,
                    const FieldInputEnvironment& fields, const AttachmentInputEnvironment& attachments,
                    QWidget* parent = nullptr);
};

// The input of a file field (PDF documents only): the files as cards in a grid of one column,
// or two from 520 wide, "Add File (PDF)".
class FileFieldInput final : public AttachmentFieldInput {
    Q_OBJECT
public:
    FileFieldInput(FieldInputArgs args, const QString& key, const QString& recordEntryId,
                   const FieldInputEnvironment& fields, const AttachmentInputEnvironment& attachments,
                   QWidget* parent = nullptr);
};

// The input of a file-and-images field: images and PDFs as 117-wide cards in one wrap,
// "Add Files & Images".
class FileAndImagesFieldInput final : public AttachmentFieldInput {
    Q_OBJECT
public:
    FileAndImagesFieldInput(FieldInputArgs args, const QString& key, const QString& recordEntryId,
                            const FieldInputEnvironment& fields, const AttachmentInputEnvironment& attachments,
                            QWidget* parent = nullptr);
};

// The key of an attachment input: "attachment-" + field id + "-" + type name + "-" + mode name +
// "-" + record entry id, so that another owner of the attachments gets a fresh input.
QString attachmentFieldInputKey(const FieldInputArgs& args, const QString& recordEntryId);

// The input of an image, file or file-and-images field whose attachments `recordEntryId` owns;
// none for another type. Both environments must outlive it.
AttachmentFieldInput* buildAttachmentFieldInput(FieldInputArgs args, const QString& recordEntryId,
                                                const FieldInputEnvironment& fields,
                                                const AttachmentInputEnvironment& attachments,
                                                QWidget* parent = nullptr);

}  // namespace sk
