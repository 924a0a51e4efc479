#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace sk {

enum class FormNoteBlockType { text, image, divider, spacer };
enum class FormNoteImageBlockState { empty, processing, ready };

QString formNoteBlockTypeName(FormNoteBlockType type);
QString formNoteImageBlockStateName(FormNoteImageBlockState state);
// The trimmed text as an exact lower-case name; none for anything else.
std::optional<FormNoteBlockType> parseFormNoteBlockType(const QString& text);
std::optional<FormNoteImageBlockState> parseFormNoteImageBlockState(const QString& text);
QString toText(FormNoteBlockType type);
QString toText(FormNoteImageBlockState state);

struct FormNoteTextBlock {
    QString id;
    QString markdown;

    bool operator==(const FormNoteTextBlock&) const = default;
};

// A picture in the note. Its files live in the form-note image store under their SHA-256, so the
// readers keep a hash only when it is 64 lower-case hex characters.
struct FormNoteImageBlock {
    QString id;
    FormNoteImageBlockState state = FormNoteImageBlockState::empty;
    std::optional<QString> sha256;
    std::optional<QString> thumbnailSha256;
    std::optional<QString> mimeType;
    std::optional<std::int64_t> byteLength;
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;
    std::optional<QString> altText;
    std::optional<QString> caption;

    // Ready, with a non-blank hash, an "image/" MIME type (case-sensitive) and positive sizes.
    bool isReady() const;
    // Empty for a sound ready block; otherwise the messages of what is missing.
    QStringList validate() const;
    // While a picked image is prepared: the image data cleared, id and texts kept.
    FormNoteImageBlock asProcessing() const;
    // Ready with the stored image; without a thumbnail the old one is cleared.
    FormNoteImageBlock withStoredImage(const QString& sha256, const std::optional<QString>& thumbnailSha256,
                                       const QString& mimeType, std::int64_t byteLength, std::int64_t width,
                                       std::int64_t height) const;

    bool operator==(const FormNoteImageBlock&) const = default;
};

struct FormNoteDividerBlock {
    QString id;

    bool operator==(const FormNoteDividerBlock&) const = default;
};

struct FormNoteSpacerBlock {
    QString id;
    int height = 20;  // pixels

    // The height held to 5..35.
    int sanitizedHeight() const;

    // Two spacers whose heights clamp alike are equal.
    bool operator==(const FormNoteSpacerBlock& other) const;
};

using FormNoteBlock =
    std::variant<FormNoteTextBlock, FormNoteImageBlock, FormNoteDividerBlock, FormNoteSpacerBlock>;

QString formNoteBlockId(const FormNoteBlock& block);
FormNoteBlockType formNoteBlockType(const FormNoteBlock& block);

// The blocks shown with a form, in order. The default value is the empty note.
struct FormNote {
    std::int64_t schemaVersion = 1;
    QList<FormNoteBlock> blocks;

    QList<FormNoteImageBlock> imageBlocks() const;
    // The messages that stop the template from being saved, in block order: the schema
    // version, empty and repeated block ids (compared trimmed), and each image block's own.
    QStringList validate() const;
    // The trimmed SHA-256 hex hashes of the ready image blocks; the image store keeps those files.
    QSet<QString> referencedDisplayAssetSha256s() const;
    QSet<QString> referencedThumbnailAssetSha256s() const;

    bool operator==(const FormNote&) const = default;
};

}  // namespace sk
