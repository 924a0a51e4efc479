/*
 * Converts the files that a form field starts with between stored JSON, raw bytes and checked
 * entries. The field's type gives the options key, the list under that key is read entry by entry,
 * and entries that fail to read or do not suit the type are left out. Writing goes the other way
 * through toMap, with the same limit on the number of entries. Base64 text is the stored form
 * throughout; bytes are decoded again on each request.
 */
#include "domain/schema/default_attachments.h"

#include "domain/common/digest.h"
#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"

#include <algorithm>

namespace sk {
namespace {

// Only a JSON string counts. A number or a list under the key is treated like a missing or blank
// text, not converted.
std::optional<QString> requiredText(const Json& map, const char* key) {
    const Json value = jsonMember(map, key);
    return value.is_string() ? trimmedString(value) : std::nullopt;
}

// Strict decoding: without the abort option Qt skips characters outside the alphabet, and damaged
// text would yield wrong bytes instead of none.
std::optional<QByteArray> decodeBase64(const QString& text) {
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return *decoded;
}

bool suitsFieldType(const QString& mimeType, FormFieldType type) {
    const bool image = mimeType.startsWith(QLatin1String("image/"));
    const bool pdf = mimeType.contains(QLatin1String("pdf"));
    switch (type) {
        case FormFieldType::image:
            return image;
        case FormFieldType::file:
            return pdf;
        case FormFieldType::fileAndImages:
            return image || pdf;
        // Types without a default list of their own accept any MIME type; this matters only to
        // direct callers of parseDefaultAttachments, since defaultAttachmentsForField stops
        // earlier for them.
        default:
            return true;
    }
}

}  // namespace

QString toText(DefaultAttachmentFormatError error) {
    switch (error) {
        case DefaultAttachmentFormatError::invalidPayload:
            return QStringLiteral("Invalid default attachment payload");
        case DefaultAttachmentFormatError::invalidBytes:
            return QStringLiteral("Invalid default attachment bytes");
        case DefaultAttachmentFormatError::emptyBytes:
            return QStringLiteral("Default attachment bytes cannot be empty");
        case DefaultAttachmentFormatError::invalidThumbnail:
            return QStringLiteral("Invalid default attachment thumbnail");
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new error lacks a text.
    return QStringLiteral("Invalid default attachment payload");
}

Result<FormFieldDefaultAttachment, DefaultAttachmentFormatError> FormFieldDefaultAttachment::fromMap(
    const Json& map) {
    using Error = DefaultAttachmentFormatError;
    // The first failing check decides the error, so a blank "bytesBase64" is reported as
    // invalidPayload and never gets as far as emptyBytes.
    if (!map.is_object()) return Failure{Error::invalidPayload};
    const auto filename = requiredText(map, "filename");
    const auto mimeType = requiredText(map, "mimeType");
    const auto bytesBase64 = requiredText(map, "bytesBase64");
    if (!filename || !mimeType || !bytesBase64) return Failure{Error::invalidPayload};
    const auto bytes = decodeBase64(*bytesBase64);
    if (!bytes) return Failure{Error::invalidBytes};
    if (bytes->isEmpty()) return Failure{Error::emptyBytes};
    // The thumbnail is optional although requiredText reads it: a blank or non-string one counts
    // as absent, and only text that does not decode refuses the entry.
    const auto thumbnail = requiredText(map, "thumbnailBase64");
    if (thumbnail && !decodeBase64(*thumbnail)) return Failure{Error::invalidThumbnail};

    FormFieldDefaultAttachment attachment;
    attachment.filename = *filename;
    attachment.mimeType = *mimeType;
    attachment.bytesBase64 = *bytesBase64;
    // The digest covers the decoded bytes, not their text: for "SGk=" it is taken over the two
    // bytes of "Hi", not over four characters.
    attachment.sha256 = sha256Hex(QByteArrayView(*bytes));
    attachment.thumbnailBase64 = thumbnail;
    return Success{std::move(attachment)};
}

// The caller must pass at least one byte and non-blank texts if the entry is to be read back:
// empty bytes encode to an empty text, which fromMap refuses as invalidPayload.
FormFieldDefaultAttachment FormFieldDefaultAttachment::fromBytes(
    QByteArrayView bytes, const QString& filename, const QString& mimeType,
    const std::optional<QByteArray>& thumbnailBytes) {
    FormFieldDefaultAttachment attachment;
    attachment.filename = filename;
    attachment.mimeType = mimeType;
    attachment.bytesBase64 = QString::fromLatin1(bytes.toByteArray().toBase64());
    attachment.sha256 = sha256Hex(bytes);
    if (thumbnailBytes) attachment.thumbnailBase64 = QString::fromLatin1(thumbnailBytes->toBase64());
    return attachment;
}

Json FormFieldDefaultAttachment::toMap() const {
    Json map = Json::object();
    map["filename"] = toJson(filename);
    map["mimeType"] = toJson(mimeType);
    map["bytesBase64"] = toJson(bytesBase64);
    map["sha256"] = toJson(sha256);
    if (thumbnailBase64 && !thumbnailBase64->isEmpty()) map["thumbnailBase64"] = toJson(*thumbnailBase64);
    return map;
}

std::optional<QByteArray> FormFieldDefaultAttachment::decodeBytes() const {
    return decodeBase64(bytesBase64);
}

std::optional<QByteArray> FormFieldDefaultAttachment::decodeThumbnailBytes() const {
    // An empty text would decode successfully to zero bytes, so it is caught here to mean "no
    // thumbnail", as in toMap.
    if (!thumbnailBase64 || thumbnailBase64->isEmpty()) return std::nullopt;
    return decodeBase64(*thumbnailBase64);
}

std::optional<std::string> defaultAttachmentsOptionKey(FormFieldType type) {
    switch (type) {
        case FormFieldType::image:
            return "defaultImages";
        case FormFieldType::file:
            return "defaultFiles";
        case FormFieldType::fileAndImages:
            return "defaultAttachments";
        default:
            return std::nullopt;
    }
}

QList<FormFieldDefaultAttachment> parseDefaultAttachments(const Json& raw, FormFieldType type) {
    QList<FormFieldDefaultAttachment> attachments;
    if (!raw.is_array()) return attachments;
    for (const Json& entry : raw) {
        // The limit counts accepted entries, not positions: in a list of eleven with two unusable
        // entries, the other nine are all kept.
        if (attachments.size() == kMaxDefaultAttachments) break;
        if (!entry.is_object()) continue;
        auto read = FormFieldDefaultAttachment::fromMap(entry);
        if (read.isSuccess() && suitsFieldType(read.value().mimeType, type)) attachments.append(read.value());
    }
    return attachments;
}

Json serializeDefaultAttachments(const QList<FormFieldDefaultAttachment>& attachments) {
    Json list = Json::array();
    // QList::first needs a count no larger than the list, hence the minimum: twelve attachments
    // give nine, three give three.
    for (const FormFieldDefaultAttachment& attachment :
         attachments.first(std::min(attachments.size(), kMaxDefaultAttachments)))
        list.push_back(attachment.toMap());
    return list;
}

QList<FormFieldDefaultAttachment> defaultAttachmentsForField(const FormField& field) {
    const auto key = defaultAttachmentsOptionKey(field.type);
    if (!key) return {};
    return parseDefaultAttachments(field.option(*key), field.type);
}

}  // namespace sk
