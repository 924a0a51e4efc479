#pragma once

#include "state/fields/attachment_field_config.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sk {

// A file the teacher picked, read only when its turn comes.
struct PickedAttachmentFile {
    QString name;  // without its folder
    // Its bytes; none when it cannot be read. Called at most once, on the main thread.
    std::function<QCoro::Task<std::optional<QByteArray>>()> read;
};

// How a picked image is cropped before it is added.
struct AttachmentCropRequest {
    QString title;           // the field's label, else the file's name
    double aspectRatio = 1;  // width over height
    int maxOutputDimension = AttachmentFieldConfig::kDefaultCropOutputDimension;
    bool squareHint = false;  // the field asks for square pictures

    bool operator==(const AttachmentCropRequest&) const = default;
};

// What the details of a stored file show.
struct AttachmentFileDetails {
    std::optional<QString> fileName;
    std::optional<QByteArray> thumbnail;
    QString formattedSize;
    QString mimeType;
    std::int64_t storedBytes = 0;  // as read from the store

    bool operator==(const AttachmentFileDetails&) const = default;
};

// The questions and views an attachment input puts to the teacher, all of them modal: each call
// returns once the teacher has answered. A field's input hands in its own; they must outlive its
// controller.
class AttachmentFieldPrompts {
public:
    virtual ~AttachmentFieldPrompts() = default;

    // The platform's file picker for the kind's files (several when `many`); empty when cancelled.
    virtual std::vector<PickedAttachmentFile> pickFiles(AttachmentFieldKind kind, bool many) = 0;
    // The cropped picture, or none when the crop was cancelled.
    virtual std::optional<QByteArray> cropImage(const QByteArray& picture, const AttachmentCropRequest& request) = 0;
    // The caption dialog ("new" for an image being added): the trimmed caption, an empty text when
    // it was emptied, none when cancelled. May throw when the dialog fails.
    virtual std::optional<QString> askCaption(const QByteArray& picture, bool isNew,
                                              const std::optional<QString>& initialCaption) = 0;
    // Whether the teacher confirmed removing one attachment of the kind's field.
    virtual bool confirmRemove(AttachmentFieldKind kind) = 0;
    // The image viewer, titled with the file name (a fallback when there is none).
    virtual void viewImage(const QByteArray& picture, const std::optional<QString>& fileName) = 0;
    // The details of a stored file (the kind says how wide they show).
    virtual void showFileDetails(AttachmentFieldKind kind, const AttachmentFileDetails& details) = 0;
};

}  // namespace sk
