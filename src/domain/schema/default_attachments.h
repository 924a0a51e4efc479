#pragma once

#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/form_field.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace sk {

// Why one stored default attachment was refused. Readers of a whole list skip such entries,
// so one damaged entry never blocks the rest of a template.
enum class DefaultAttachmentFormatError { invalidPayload, invalidBytes, emptyBytes, invalidThumbnail };

// The message of the error: "Invalid default attachment payload", "Invalid default attachment
// bytes", "Default attachment bytes cannot be empty" or "Invalid default attachment thumbnail".
QString toText(DefaultAttachmentFormatError error);

// A file the form designer put into an attachment field so that every new fill starts with it.
// The bytes travel inside the template as base64, so packages and sync carry them without the
// attachment store.
struct FormFieldDefaultAttachment {
    QString filename;
    QString mimeType;
    QString bytesBase64;  // standard alphabet with "=" padding
    QString sha256;       // of the decoded bytes, 64 lower-case hex digits
    std::optional<QString> thumbnailBase64;

    // Reads one stored entry. "filename", "mimeType" and "bytesBase64" must be non-blank texts,
    // the bytes valid base64 of at least one byte, and a non-blank thumbnail valid base64. The
    // digest is always computed from the decoded bytes: a stored "sha256" is not trusted, since
    // it names the file the bytes are kept in once copied into a fill. Texts are kept trimmed.
    static Result<FormFieldDefaultAttachment, DefaultAttachmentFormatError> fromMap(const Json& map);

    // Encodes the bytes (and the thumbnail when given) and digests them; nothing is checked.
    static FormFieldDefaultAttachment fromBytes(
        QByteArrayView bytes, const QString& filename, const QString& mimeType,
        const std::optional<QByteArray>& thumbnailBytes = std::nullopt);

    // "filename", "mimeType", "bytesBase64", "sha256", and "thumbnailBase64" when not empty.
    Json toMap() const;

    // None when the stored text is not valid base64 (never for entries read with fromMap).
    std::optional<QByteArray> decodeBytes() const;
    // None also when there is no thumbnail.
    std::optional<QByteArray> decodeThumbnailBytes() const;
};

// A default-attachment list holds at most this many entries.
inline constexpr qsizetype kMaxDefaultAttachments = 9;

// The options key of the field type's list: "defaultImages" (image), "defaultFiles" (file),
// "defaultAttachments" (fileAndImages); none for other types.
std::optional<std::string> defaultAttachmentsOptionKey(FormFieldType type);

// The first 9 entries of a stored list that read and whose MIME type suits the type: "image/"
// at the start for images, "pdf" anywhere for files, either for file and images, anything for
// other types (both tests case-sensitive). A value that is not a list gives an empty list.
QList<FormFieldDefaultAttachment> parseDefaultAttachments(const Json& raw, FormFieldType type);

// The maps of the first 9 attachments, in order.
Json serializeDefaultAttachments(const QList<FormFieldDefaultAttachment>& attachments);

// The field's stored list for its type; empty for other types. The legacy "defaultImagePath"
// of old image fields is read apart (legacy_default_image.h), since it touches the disk.
QList<FormFieldDefaultAttachment> defaultAttachmentsForField(const FormField& field);

}  // namespace sk
