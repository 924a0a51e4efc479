/*
 * Holds the rules of a form note and its blocks: names for types and states, checks before saving,
 * and the image files a note refers to. An image block goes through asProcessing() while its
 * picture is prepared and withStoredImage() once it is stored; both return a changed copy.
 * FormNote::validate() walks the blocks once and adds the messages of each image block that has an
 * id. The two hash queries share readyHashes() and look only at blocks for which isReady() holds.
 */
#include "domain/entities/form_note.h"

#include "domain/common/digest.h"
#include "domain/common/json.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/layout_sanitizers.h"

#include <array>

namespace sk {
namespace {

// The order must match the alternatives of the FormNoteBlock variant, because formNoteBlockType
// uses the variant's index as the position here. Swapping divider and spacer in one place alone
// would mislabel both.
constexpr std::array kBlockTypes{FormNoteBlockType::text, FormNoteBlockType::image,
                                 FormNoteBlockType::divider, FormNoteBlockType::spacer};
constexpr std::array kImageStates{FormNoteImageBlockState::empty, FormNoteImageBlockState::processing,
                                  FormNoteImageBlockState::ready};

bool isPositive(const std::optional<std::int64_t>& value) { return value && *value > 0; }

// The text is compared as it stands: "Image/png" and " image/png" both fail.
bool hasImageMimeType(const FormNoteImageBlock& block) {
    return block.mimeType && block.mimeType->startsWith(QLatin1String("image/"));
}

// Collects one hash per ready block, with hashOf choosing the display or the thumbnail hash.
// Readiness does not depend on the thumbnail, so a ready block may add nothing to the thumbnail
// set. Blocks that share a picture give a single entry.
template <typename Hash>
QSet<QString> readyHashes(const FormNote& note, Hash hashOf) {
    QSet<QString> hashes;
    for (const FormNoteImageBlock& block : note.imageBlocks()) {
        if (!block.isReady()) continue;
        if (const std::optional<QString>& hash = hashOf(block)) {
            const QString trimmed = trimUnicode(*hash);
            // isReady() asks only for a non-blank hash, so the form is checked here: a ready block
            // with the hash "abc" adds nothing.
            if (isSha256Hex(trimmed)) hashes.insert(trimmed);
        }
    }
    return hashes;
}

}  // namespace

QString formNoteBlockTypeName(FormNoteBlockType type) {
    switch (type) {
        case FormNoteBlockType::text:
            return QStringLiteral("text");
        case FormNoteBlockType::image:
            return QStringLiteral("image");
        case FormNoteBlockType::divider:
            return QStringLiteral("divider");
        case FormNoteBlockType::spacer:
            return QStringLiteral("spacer");
    }
    // Reached only by a value outside the enumerators.
    return QStringLiteral("text");
}

QString formNoteImageBlockStateName(FormNoteImageBlockState state) {
    switch (state) {
        case FormNoteImageBlockState::empty:
            return QStringLiteral("empty");
        case FormNoteImageBlockState::processing:
            return QStringLiteral("processing");
        case FormNoteImageBlockState::ready:
            return QStringLiteral("ready");
    }
    return QStringLiteral("empty");
}

// Compares with the names formNoteBlockTypeName gives, so reading and writing cannot disagree.
// Letter case counts: " image " is found, "Image" is not.
std::optional<FormNoteBlockType> parseFormNoteBlockType(const QString& text) {
    const QString trimmed = trimUnicode(text);
    for (const FormNoteBlockType type : kBlockTypes) {
        if (trimmed == formNoteBlockTypeName(type)) return type;
    }
    return std::nullopt;
}

std::optional<FormNoteImageBlockState> parseFormNoteImageBlockState(const QString& text) {
    const QString trimmed = trimUnicode(text);
    for (const FormNoteImageBlockState state : kImageStates) {
        if (trimmed == formNoteImageBlockStateName(state)) return state;
    }
    return std::nullopt;
}

QString toText(FormNoteBlockType type) {
    return QStringLiteral("FormNoteBlockType.") + formNoteBlockTypeName(type);
}

QString toText(FormNoteImageBlockState state) {
    return QStringLiteral("FormNoteImageBlockState.") + formNoteImageBlockStateName(state);
}

bool FormNoteImageBlock::isReady() const {
    // The test that sha256 is present must come before it is dereferenced.
    return state == FormNoteImageBlockState::ready && sha256 && !isBlank(*sha256) &&
           hasImageMimeType(*this) && isPositive(byteLength) && isPositive(width) && isPositive(height);
}

// An empty or processing block gets a single message, since its missing data is expected and would
// only add noise. For a ready block the checks mirror isReady(), so a condition added to one
// belongs in the other as well.
QStringList FormNoteImageBlock::validate() const {
    switch (state) {
        case FormNoteImageBlockState::empty:
            return {QStringLiteral("Form note image block has no attached image yet")};
        case FormNoteImageBlockState::processing:
            return {QStringLiteral("Form note image block is still processing its image")};
        case FormNoteImageBlockState::ready:
            break;
    }
    QStringList messages;
    if (!sha256 || isBlank(*sha256))
        messages.append(QStringLiteral("Form note image block is missing its image hash"));
    if (!hasImageMimeType(*this))
        messages.append(QStringLiteral("Form note image block has an invalid MIME type"));
    if (!isPositive(byteLength))
        messages.append(QStringLiteral("Form note image block has an invalid byte length"));
    // Width and height share a message: 0 x 0 is reported once.
    if (!isPositive(width) || !isPositive(height))
        messages.append(QStringLiteral("Form note image block has invalid dimensions"));
    return messages;
}

// Starts from a fresh block, so any member not copied here is cleared; a new member that should
// outlive a change of picture must be added.
FormNoteImageBlock FormNoteImageBlock::asProcessing() const {
    FormNoteImageBlock block;
    block.id = id;
    block.state = FormNoteImageBlockState::processing;
    block.altText = altText;
    block.caption = caption;
    return block;
}

FormNoteImageBlock FormNoteImageBlock::withStoredImage(const QString& sha256Hash,
                                                       const std::optional<QString>& thumbnailHash,
                                                       const QString& type, std::int64_t bytes,
                                                       std::int64_t imageWidth,
                                                       std::int64_t imageHeight) const {
    // Starts from a copy, which keeps the id, alternative text and caption. The arguments are not
    // checked: with a width of 0 the state is ready, yet isReady() is false.
    FormNoteImageBlock block = *this;
    block.state = FormNoteImageBlockState::ready;
    block.sha256 = sha256Hash;
    block.thumbnailSha256 = thumbnailHash;
    block.mimeType = type;
    block.byteLength = bytes;
    block.width = imageWidth;
    block.height = imageHeight;
    return block;
}

// The sanitizer takes a JSON value, so the height is wrapped; the JSON reader applies the same
// function to stored heights.
int FormNoteSpacerBlock::sanitizedHeight() const { return sanitizeSpacerHeightPx(Json(height)); }

// Heights 40 and 60 both become 35, so such spacers are equal. Comparing whole notes uses this
// operator too.
bool FormNoteSpacerBlock::operator==(const FormNoteSpacerBlock& other) const {
    return id == other.id && sanitizedHeight() == other.sanitizedHeight();
}

// Works for each alternative because all four have an id; a new block type without one would not
// compile.
QString formNoteBlockId(const FormNoteBlock& block) {
    return std::visit([](const auto& kind) { return kind.id; }, block);
}

FormNoteBlockType formNoteBlockType(const FormNoteBlock& block) { return kBlockTypes[block.index()]; }

// The blocks are copies, so changing them does not change the note.
QList<FormNoteImageBlock> FormNote::imageBlocks() const {
    QList<FormNoteImageBlock> images;
    for (const FormNoteBlock& block : blocks) {
        if (const auto* image = std::get_if<FormNoteImageBlock>(&block)) images.append(*image);
    }
    return images;
}

QStringList FormNote::validate() const {
    QStringList messages;
    if (schemaVersion < 1) messages.append(QStringLiteral("Form note schema version is invalid"));
    QSet<QString> seen;
    for (const FormNoteBlock& block : blocks) {
        // Trimmed, so "a" and " a " count as the same id.
        const QString id = trimUnicode(formNoteBlockId(block));
        if (id.isEmpty()) {
            messages.append(QStringLiteral("Form note contains a block with an empty ID"));
            // Skips the image checks too, so an image block without an id reports only the empty
            // id.
            continue;
        }
        // Added for each repeat: three blocks with one id give this message twice.
        if (seen.contains(id)) messages.append(QStringLiteral("Duplicate form note block IDs found"));
        seen.insert(id);
        if (const auto* image = std::get_if<FormNoteImageBlock>(&block)) messages.append(image->validate());
    }
    return messages;
}

QSet<QString> FormNote::referencedDisplayAssetSha256s() const {
    return readyHashes(
        *this, [](const FormNoteImageBlock& block) -> const auto& { return block.sha256; });
}

QSet<QString> FormNote::referencedThumbnailAssetSha256s() const {
    return readyHashes(
        *this, [](const FormNoteImageBlock& block) -> const auto& { return block.thumbnailSha256; });
}

}  // namespace sk
