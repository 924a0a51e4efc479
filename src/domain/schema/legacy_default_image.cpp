/*
 * Turns an image path stored in a field's options into a default attachment, in two stages.
 * legacyDefaultImagePath decides from the field alone, without touching the disk, whether there is
 * a path to read; readLegacyDefaultImage then opens the file and takes its type from the
 * extension. Every refusal or failure comes back as an empty optional, with no reason given.
 */
#include "domain/schema/legacy_default_image.h"

#include "domain/common/option_readers.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace sk {
namespace {

// A path that could leave the folder it names or reach beyond this device.
bool isPlainLocalFilePath(const QString& path) {
    if (path.contains(QChar(0))) return false;
    if (path.startsWith(QLatin1String("//")) || path.startsWith(QLatin1String("\\\\"))) return false;
    // A scheme of two or more letters ("smb:", "file:", "http:"); "C:" is a drive.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    // At least two characters must stand before the colon, so "C:/pic.png" passes while
    // "file:/pic.png" is refused.
    if (scheme.match(path).hasMatch()) return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    // Compared step by step, so only a whole ".." step is refused; a name such as "a..b.png"
    // passes.
    const QStringList steps = path.split(separators);
    return !steps.contains(QStringLiteral(".."));
}

}  // namespace

std::optional<QString> legacyDefaultImagePath(const FormField& field, bool templateIsLocal) {
    if (!templateIsLocal || field.type != FormFieldType::image) return std::nullopt;
    // Default attachments that can be used win over the path.
    if (!defaultAttachmentsForField(field).isEmpty()) return std::nullopt;
    const Json stored = field.option("defaultImagePath");
    if (!stored.is_string()) return std::nullopt;
    // The trimmed text is both what is checked and what is returned, so the caller opens exactly
    // the path that passed.
    const auto path = trimmedString(stored);
    if (!path || !isPlainLocalFilePath(*path)) return std::nullopt;
    return path;
}

std::optional<QString> legacyDefaultImageMimeType(const QString& path) {
    // Only the file name is searched for a dot, so "photos.old/pic" has no extension although its
    // folder has one.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return std::nullopt;
    // The dot stays part of the extension, as in the table: "IMG.JPG" gives ".jpg" and so
    // "image/jpeg".
    const QString extension = name.mid(dot).toLower();
    static const QList<std::pair<QString, QString>> table = {
        {QStringLiteral(".jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral(".jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral(".png"), QStringLiteral("image/png")},
        {QStringLiteral(".gif"), QStringLiteral("image/gif")},
        {QStringLiteral(".webp"), QStringLiteral("image/webp")},
        {QStringLiteral(".bmp"), QStringLiteral("image/bmp")},
        {QStringLiteral(".heic"), QStringLiteral("image/heic")},
        {QStringLiteral(".heif"), QStringLiteral("image/heif")},
        {QStringLiteral(".avif"), QStringLiteral("image/avif")},
        {QStringLiteral(".tif"), QStringLiteral("image/tiff")},
        {QStringLiteral(".tiff"), QStringLiteral("image/tiff")},
        {QStringLiteral(".svg"), QStringLiteral("image/svg+xml")},
    };
    for (const auto& [known, mimeType] : table) {
        if (extension == known) return mimeType;
    }
    return std::nullopt;
}

std::optional<FormFieldDefaultAttachment> readLegacyDefaultImage(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return std::nullopt;
    // Settled before opening, so a file of an unknown type is never read.
    const auto mimeType = legacyDefaultImageMimeType(path);
    if (!mimeType) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll does not signal a failure itself and may return only part of the data, so the file's
    // error state is checked too.
    if (bytes.isEmpty() || file.error() != QFileDevice::NoError) return std::nullopt;
    return FormFieldDefaultAttachment::fromBytes(bytes, info.fileName(), *mimeType);
}

}  // namespace sk
