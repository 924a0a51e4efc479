#pragma once

#include "state/fields/attachment_field_batch.h"
#include "state/fields/attachment_field_config.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace sk {

// The words of the attachment inputs, in the active language.
class AttachmentFieldTexts {
    Q_DECLARE_TR_FUNCTIONS(AttachmentFieldTexts)
public:
    // The add button: "Add Image" while nothing is stored, else "Add More Images"; a file field
    // names its extensions ("Add File (PDF)").
    static QString addLabel(AttachmentFieldKind kind, bool anyStored);
    // What a read-only field with nothing attached says.
    static QString emptyText(AttachmentFieldKind kind);
    // The warning a notice gives.
    static QString notice(AttachmentFieldKind kind, const AttachmentFieldNotice& notice, int maxCount);

    static QString removeTitle(AttachmentFieldKind kind);
    static QString removeMessage(AttachmentFieldKind kind);
    static QString cancel();
    static QString remove();
    static QString close();
    static QString processing();
    // A file's name, else "Attachment".
    static QString fileName(const std::optional<QString>& name);
    static QString squareCropHint();

    // The file picker's title and filter name.
    static QString pickTitle(AttachmentFieldKind kind);
    static QString filterName(AttachmentFieldKind kind);

    // The details of a stored file: "Size: ", "MIME type: ", "Stored bytes: ".
    static QString sizeLine(const QString& formattedSize);
    static QString mimeTypeLine(const QString& mimeType);
    static QString storedBytesLine(qint64 bytes);
};

}  // namespace sk
