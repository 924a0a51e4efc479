/*
 * Checks how notes and their blocks are read from JSON, validated, compared and written back. A
 * block is one of several types held in a variant, so the tests read it through readBlock and pick
 * out the expected type with std::get. Image blocks get most of the attention, because their state
 * and their data can disagree: isReady and validate look at both. Reading drops blocks it cannot
 * identify, throws on some wrongly typed values, and leaves other problems for validate to report
 * as messages.
 */
#include "domain/entities/form_note.h"

#include "domain/common/json_reader.h"
#include "domain/entities/form_note_json.h"

#include <gtest/gtest.h>

namespace sk {
namespace form_note_test {
namespace {

// Both values are well-formed lower-case hashes, but they differ, so mixing up the display image
// and its thumbnail would show.
const QString kHash = QString(64, QLatin1Char('c'));
const QString kThumb = QString(64, QLatin1Char('d'));

FormNote read(const std::string& json) { return formNoteFromJson(Json::parse(json)); }

// An empty result means that the block was dropped; a wrongly typed value can throw instead.
std::optional<FormNoteBlock> readBlock(const std::string& json) {
    return formNoteBlockFromJson(Json::parse(json));
}

// Builds a complete image block. The numbers are the byte length 10, the width 4 and the height 3,
// and withStoredImage returns a new block instead of changing this one.
FormNoteImageBlock readyImage(const QString& id) {
    FormNoteImageBlock image;
    image.id = id;
    return image.withStoredImage(kHash, kThumb, QStringLiteral("image/png"), 10, 4, 3);
}

TEST(FormNoteJson, BlocksWithoutIdOrKnownTypeAreDropped) {
    // Covers a missing id, a blank id, a type in the wrong case, an unknown type and a missing
    // type.
    for (const char* json : {R"({"type":"text"})", R"({"id":"  ","type":"text"})",
                             R"({"id":"a","type":"Text"})", R"({"id":"a","type":"note"})", R"({"id":"a"})"}) {
        EXPECT_FALSE(readBlock(json).has_value()) << json;
    }
    // Id and type are both trimmed before they are used, so this block is kept and its id is "a".
    const auto spacer = readBlock(R"({"id":" a ","type":" spacer "})");
    ASSERT_TRUE(spacer.has_value());
    EXPECT_EQ(formNoteBlockType(*spacer), FormNoteBlockType::spacer);
    EXPECT_EQ(formNoteBlockId(*spacer), QStringLiteral("a"));
}

TEST(FormNoteJson, SpacerHeightIsClamped) {
    // Heights are held between 5 and 35, and a missing one becomes 20. The quoted "12" is
    // accepted, although a quoted image width throws.
    const std::pair<const char*, int> cases[] = {
        {R"({"id":"s","type":"spacer","height":3})", 5},
        {R"({"id":"s","type":"spacer","height":50})", 35},
        {R"({"id":"s","type":"spacer","height":"12"})", 12},
        {R"({"id":"s","type":"spacer"})", 20},
    };
    for (const auto& [json, height] : cases)
        EXPECT_EQ(std::get<FormNoteSpacerBlock>(*readBlock(json)).sanitizedHeight(), height) << json;
    // Built directly, so the raw height of 2 is not corrected by the reader. Writing and comparing
    // both use the clamped value, which makes it equal to a spacer of height 5.
    const FormNoteSpacerBlock low{QStringLiteral("s"), 2};
    EXPECT_EQ(formNoteBlockToJson(low)["height"], 5);
    EXPECT_EQ(low, (FormNoteSpacerBlock{QStringLiteral("s"), 5}));
}

TEST(FormNoteJson, ImageStateComesFromTheDataWhenNotStored) {
    // Leaves out the width and the closing brace, so each case below can finish the object in its
    // own way.
    const std::string data =
        R"("sha256":")" + kHash.toStdString() + R"(","mimeType":"image/png","byteLength":9,"height":2)";
    const auto complete =
        std::get<FormNoteImageBlock>(*readBlock(R"({"id":"i","type":"image",)" + data + R"(,"width":3})"));
    EXPECT_EQ(complete.state, FormNoteImageBlockState::ready);
    EXPECT_TRUE(complete.isReady());
    // One missing dimension is enough for the derived state to be empty instead of ready.
    const auto noWidth =
        std::get<FormNoteImageBlock>(*readBlock(R"({"id":"i","type":"image",)" + data + "}"));
    EXPECT_EQ(noWidth.state, FormNoteImageBlockState::empty);

    // A stored state is kept even when no data backs it up. That is why isReady is false here, and
    // why validate lists each missing piece in this order.
    const auto bare =
        std::get<FormNoteImageBlock>(*readBlock(R"({"id":"i","type":"image","state":"ready"})"));
    EXPECT_EQ(bare.state, FormNoteImageBlockState::ready);
    EXPECT_FALSE(bare.isReady());
    EXPECT_EQ(bare.validate(), QStringList({"Form note image block is missing its image hash",
                                            "Form note image block has an invalid MIME type",
                                            "Form note image block has an invalid byte length",
                                            "Form note image block has invalid dimensions"}));
    EXPECT_THROW(readBlock(R"({"id":"i","type":"image","width":"3"})"), JsonError);
}

TEST(FormNoteJson, HashesThatAreNotLowerCaseHexAreAbsent) {
    // A path, a hash in upper case, and one that is a character short of 64.
    for (const std::string& hash :
         {std::string("../../secret"), kHash.toUpper().toStdString(), std::string(63, 'a')}) {
        const auto image = std::get<FormNoteImageBlock>(
            *readBlock(R"({"id":"i","type":"image","sha256":")" + hash + R"(","thumbnailSha256":")" + hash +
                       R"(","mimeType":"image/png","byteLength":1,"width":1,"height":1})"));
        EXPECT_FALSE(image.sha256.has_value()) << hash;
        EXPECT_FALSE(image.thumbnailSha256.has_value()) << hash;
        // Losing the hash also changes the derived state, although the MIME type and sizes are all
        // valid.
        EXPECT_EQ(image.state, FormNoteImageBlockState::empty) << hash;
    }
}

TEST(FormNoteImageBlock, ValidationMessagesByState) {
    FormNoteImageBlock image;
    image.id = QStringLiteral("i");
    // An empty or processing block gives a single message about its state, not the list of missing
    // data that a ready one gets.
    EXPECT_EQ(image.validate(), QStringList({"Form note image block has no attached image yet"}));
    EXPECT_EQ(image.asProcessing().validate(),
              QStringList({"Form note image block is still processing its image"}));
    EXPECT_TRUE(readyImage(QStringLiteral("i")).validate().isEmpty());

    FormNoteImageBlock upper = readyImage(QStringLiteral("i"));
    // The MIME type is compared with its case, so this block keeps its ready state but is no
    // longer ready to use.
    upper.mimeType = QStringLiteral("IMAGE/PNG");
    EXPECT_FALSE(upper.isReady());
    EXPECT_EQ(upper.validate(), QStringList({"Form note image block has an invalid MIME type"}));
}

TEST(FormNoteImageBlock, Lifecycle) {
    FormNoteImageBlock image = readyImage(QStringLiteral("i"));
    image.altText = QStringLiteral("Map");
    // Going back to processing clears the stored image data but keeps what the user typed, such as
    // the alt text.
    const FormNoteImageBlock processing = image.asProcessing();
    EXPECT_EQ(processing.state, FormNoteImageBlockState::processing);
    EXPECT_FALSE(processing.sha256 || processing.thumbnailSha256 || processing.mimeType ||
                 processing.byteLength);
    EXPECT_EQ(processing.altText, QStringLiteral("Map"));
    // The source block has a thumbnail, so this shows that passing none removes the old one
    // instead of keeping it.
    const FormNoteImageBlock restored =
        image.withStoredImage(kHash, std::nullopt, QStringLiteral("image/jpeg"), 5, 1, 1);
    EXPECT_FALSE(restored.thumbnailSha256.has_value());
}

TEST(FormNote, ValidationMessages) {
    // Ids are trimmed before they are compared, so "a", "a" and " a " give two duplicate messages,
    // one for each repeat. A block with a blank id reports only that and its image is not checked,
    // whereas a duplicate image block still adds its own message.
    const struct {
        FormNote note;
        QStringList messages;
    } cases[] = {
        {FormNote{0, {}}, {"Form note schema version is invalid"}},
        {FormNote{1,
                  {FormNoteTextBlock{QStringLiteral("a"), {}}, FormNoteDividerBlock{QStringLiteral("a")},
                   FormNoteSpacerBlock{QStringLiteral(" a "), 20}}},
         {"Duplicate form note block IDs found", "Duplicate form note block IDs found"}},
        {FormNote{1, {FormNoteImageBlock{QStringLiteral(" ")}, FormNoteImageBlock{QStringLiteral("b")}}},
         {"Form note contains a block with an empty ID", "Form note image block has no attached image yet"}},
        {FormNote{1, {readyImage(QStringLiteral("x")), FormNoteImageBlock{QStringLiteral("x")}}},
         {"Duplicate form note block IDs found", "Form note image block has no attached image yet"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.note.validate(), c.messages);
}

TEST(FormNote, SchemaVersionAndBlocksList) {
    EXPECT_EQ(read("{}").schemaVersion, 1);
    // The reader keeps a version of 0 as it is, so that validate can report it; only a missing
    // version becomes 1.
    EXPECT_EQ(read(R"({"schemaVersion":0})").validate(),
              QStringList({"Form note schema version is invalid"}));
    EXPECT_THROW(read(R"({"blocks":{}})"), JsonError);
    EXPECT_THROW(read(R"({"schemaVersion":"1"})"), JsonError);
    // Entries that are not objects are skipped, while a blocks value that is not a list throws.
    EXPECT_EQ(read(R"({"blocks":[1,"a"]})"), FormNote{});
}

TEST(FormNote, WritesImageKeysOnlyWhenPresent) {
    FormNoteImageBlock image = readyImage(QStringLiteral("i"));
    // A blank alt text is not written at all, while the caption is written trimmed.
    image.altText = QStringLiteral("  ");
    image.caption = QStringLiteral(" Map ");
    // No state key is written for a complete image, as reading it back derives ready from the
    // data.
    EXPECT_EQ(formNoteBlockToJson(image).dump(),
              R"({"id":"i","type":"image","sha256":")" + kHash.toStdString() + R"(","thumbnailSha256":")" +
                  kThumb.toStdString() +
                  R"(","mimeType":"image/png","byteLength":10,"width":4,"height":3,"caption":"Map"})");
    // An empty block does write its state.
    EXPECT_EQ(formNoteBlockToJson(FormNoteImageBlock{QStringLiteral("e")}).dump(),
              R"({"id":"e","type":"image","state":"empty"})");
}

TEST(FormNote, RoundTripAndReferencedHashes) {
    FormNoteImageBlock notReady = readyImage(QStringLiteral("p")).asProcessing();
    // Gives a processing block a hash, which it would not normally have. It must survive the round
    // trip, count as an image block, and still be left out of the referenced hashes.
    notReady.sha256 = QString(64, QLatin1Char('e'));
    const FormNote note{1,
                        {FormNoteTextBlock{QStringLiteral("t"), QStringLiteral(" **Bring** pencils ")},
                         readyImage(QStringLiteral("i")), notReady, FormNoteDividerBlock{QStringLiteral("d")},
                         FormNoteSpacerBlock{QStringLiteral("s"), 12}}};
    EXPECT_EQ(formNoteFromJson(formNoteToJson(note)), note);
    EXPECT_EQ(note.imageBlocks().size(), 2);
    // Only the ready image contributes, so the hash made of "e" is not in the set.
    EXPECT_EQ(note.referencedDisplayAssetSha256s(), QSet<QString>({kHash}));
    EXPECT_EQ(note.referencedThumbnailAssetSha256s(), QSet<QString>({kThumb}));
}

}  // namespace
}  // namespace form_note_test
}  // namespace sk
