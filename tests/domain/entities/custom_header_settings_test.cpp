/*
 * Parses small JSON texts into header settings and pins down three things: what the reader
 * normalises, what the writer emits, and which form fields the settings yield at runtime. Most
 * tests go through read(), so a failure can come from the reader as well as from the function
 * called on its result. Settings hold blocks by position, and contentCount decides which of them
 * are visible; the runtime field tests build on that choice. Expected JSON is compared as text, so
 * key order counts as much as the values do.
 */
#include "domain/entities/custom_header_settings.h"

#include "domain/common/json_reader.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/header_runtime_fields.h"

#include <gtest/gtest.h>

namespace sk {
namespace custom_header_settings_test {
namespace {

using Position = HeaderContentBlockPosition;
using Type = HeaderContentFieldType;

// Has the shape of a SHA-256 in lower-case hex, which the asset reader accepts. It is a
// std::string because tests splice it into raw JSON literals.
const std::string kHash(64, 'a');

CustomHeaderSettings read(const std::string& json) { return customHeaderSettingsFromJson(Json::parse(json)); }

TEST(CustomHeaderSettings, EmptySettingsWriteThreeDefaultBlocks) {
    // A count of 1 does not shorten the written list: all three blocks appear, each with its
    // default ids and a field of type none.
    EXPECT_EQ(
        customHeaderSettingsToJson(CustomHeaderSettings{}).dump(),
        R"({"contentCount":1,"blocks":[)"
        R"({"id":"header-left-block","position":"left","label":"","field":{"id":"header-left-field","type":"none","required":false}},)"
        R"({"id":"header-center-block","position":"center","label":"","field":{"id":"header-center-field","type":"none","required":false}},)"
        R"({"id":"header-right-block","position":"right","label":"","field":{"id":"header-right-field","type":"none","required":false}}]})");
}

TEST(CustomHeaderSettings, ContentCountIsHeldToOneToThree) {
    // Out-of-range counts are clamped (0 becomes 1, 7 becomes 3), a fraction is cut off rather
    // than rounded (2.9 becomes 2), and a missing or null count means 1.
    const std::pair<const char*, int> cases[] = {
        {R"({"contentCount":0})", 1},    {R"({"contentCount":7})", 3},
        {R"({"contentCount":2.9})", 2},  {R"({})", 1},
        {R"({"contentCount":null})", 1},
    };
    for (const auto& [json, count] : cases) EXPECT_EQ(read(json).contentCount, count) << json;
    // A number in quotes is an error here, while the field option minLength accepts "12" as 12.
    EXPECT_THROW(read(R"({"contentCount":"2"})"), JsonError);
}

TEST(CustomHeaderSettings, BlocksComeOutLeftCentreRightAndTheLastOfAPositionWins) {
    // Traced in order: r goes right, l1 goes left, c has no position and goes to the centre, l2
    // replaces l1, x replaces c in the centre, and the 5 is skipped because it is not an object.
    const auto settings =
        read(R"({"blocks":[{"position":"right","id":"r"},{"position":"left","id":"l1"},)"
             R"({"id":"c"},{"position":"left","id":"l2"},{"position":"Left","id":"x"}, 5]})");
    // The size is asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(settings.blocks.size(), 3);
    EXPECT_EQ(settings.blocks[0].id, QStringLiteral("l2"));
    EXPECT_EQ(settings.blocks[1].id, QStringLiteral("x"));  // "Left" is no position: a centre block
    EXPECT_EQ(settings.blocks[2].id, QStringLiteral("r"));
    EXPECT_EQ(settings.blocks[1].position, Position::center);
}

TEST(CustomHeaderSettings, BlankIdsTakeTheDefaultAndOthersKeepTheirSpaces) {
    // The second block gives no position and so lands in the centre, at index 1.
    const auto settings = read(R"({"blocks":[{"position":"left","id":"   "},{"id":" x "}]})");
    EXPECT_EQ(settings.blocks[0].id, QStringLiteral("header-left-block"));
    EXPECT_EQ(settings.blocks[1].id, QStringLiteral(" x "));
}

TEST(CustomHeaderSettings, FieldTypesAreLimitedByPosition) {
    const auto settings =
        read(R"({"blocks":[{"field":{"type":"image","options":{"cameraCapture":true}}},)"
             R"({"position":"right","field":{"type":"text","required":true,"options":{"text":" Hi "}}}]})");
    // An image is not accepted in the centre. The field falls back to none and its options go with
    // it, so cameraCapture must not survive.
    EXPECT_EQ(settings.blockFor(Position::center).field.type, Type::none);
    EXPECT_EQ(settings.blockFor(Position::center).field.options, Json::object());
    const HeaderContentField right = settings.blockFor(Position::right).field;
    // The type "text" on the right is read as a label. A label cannot be required, so the stored
    // true is dropped, and its text is trimmed.
    EXPECT_EQ(right.type, Type::label);
    EXPECT_FALSE(right.required);
    EXPECT_EQ(right.options.dump(), R"({"text":"Hi"})");
}

TEST(CustomHeaderSettings, OptionsKeepOnlyTheirKeysInOrder) {
    struct Case {
        const char* position;
        // Raw JSON of the whole field object, spliced unquoted into the document that the loop
        // builds.
        const char* field;
        // Expected dump of the options after reading, so it also fixes the order of the keys.
        const char* options;
    };
    // In the textInput rows "12" becomes 12 and 3.7 becomes 3, while the blank hint, the
    // non-numeric "abc" and the unknown key choices disappear. When alphabetsOnly and numbersOnly
    // are both true, alphabetsOnly stays. The string "true" does not count as a boolean. In the
    // image rows allowDefaultEdits is written as true even when missing or malformed, and an asset
    // with a bad hash is left out. The centre label keeps title and subtitle but not text.
    const Case cases[] = {
        {"left",
         R"({"type":"textInput","options":{"minLength":"12","maxLength":3.7,"hintText":"  ","choices":[1]}})",
         R"({"minLength":12,"maxLength":3})"},
        {"left",
         R"({"type":"textInput","options":{"minLength":"abc","alphabetsOnly":true,"numbersOnly":true}})",
         R"({"alphabetsOnly":true})"},
        {"left", R"({"type":"textInput","options":{"regexPattern":"x","numbersOnly":"true"}})", R"({})"},
        {"center",
         R"({"type":"textInput","options":{"displayLabelInExport":false,"sub_textSuggestionSourceId":"g1","sub_textboxName":" Class ","placeholder":" Name "}})",
         R"({"placeholder":"Name","sub_textboxName":"Class","sub_textSuggestionSourceId":"g1","displayLabelInExport":false})"},
        {"left", R"({"type":"image","options":{"allowDefaultEdits":"no","cameraCapture":"true"}})",
         R"({"allowDefaultEdits":true})"},
        {"left", R"({"type":"image","options":{"asset":{"sha256":"x","mimeType":"image/png"}}})",
         R"({"allowDefaultEdits":true})"},
        {"center", R"({"type":"label","options":{"subtitle":" Term 1 ","title":"Report","text":"gone"}})",
         R"({"title":"Report","subtitle":"Term 1"})"},
    };
    for (const Case& c : cases) {
        const auto settings =
            read(std::string(R"({"blocks":[{"position":")") + c.position + R"(","field":)" + c.field + "}]}");
        // Anything other than "center" is looked up on the left, so a row for the right needs this
        // mapping extended first.
        const Position position = std::string(c.position) == "center" ? Position::center : Position::left;
        EXPECT_EQ(settings.blockFor(position).field.options.dump(), c.options) << c.field;
    }
}

TEST(CustomHeaderSettings, AssetsNeedAShaHashAndAMimeType) {
    // A valid thumbnail hash for the left asset, which leaves the missing MIME type as the reason
    // that asset is dropped.
    const std::string thumb(64, 'b');
    // The right asset's hash is padded with a space on each side and must still come out equal to
    // kHash. Its thumbnail value is a path, not a hash, so only the thumbnail is lost and the
    // asset stays.
    const auto settings =
        read(R"({"contentCount":1,"blocks":[{"position":"right","field":{"type":"image","options":)"
             R"({"asset":{"sha256":" )" +
             kHash +
             R"( ","mimeType":"image/png","width":3.5,)"
             R"("thumbnailSha256":"../../etc"}}}},)"
             R"({"position":"left","field":{"type":"image","options":{"asset":)"
             R"({"sha256":")" +
             kHash + R"(","thumbnailSha256":")" + thumb + R"("}}}}]})");
    const QList<HeaderImageAsset> assets = settings.imageAssets();
    ASSERT_EQ(assets.size(), 1);  // the left asset has no MIME type; the right one is counted though hidden
    EXPECT_EQ(assets[0].sha256, QString::fromStdString(kHash));
    EXPECT_EQ(assets[0].width, 3);
    EXPECT_FALSE(assets[0].thumbnailSha256.has_value());
    // Sizes that were not given are written as 0, whereas an absent thumbnail hash has no key at
    // all.
    EXPECT_EQ(headerImageAssetToJson(assets[0]).dump(),
              R"({"sha256":")" + kHash + R"(","mimeType":"image/png","byteLength":0,"width":3,"height":0})");

    // The first value is too short. The second has the full 64 hex digits but in upper case, which
    // is refused too.
    for (const char* sha : {"ABCDEF", "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF"}) {
        EXPECT_FALSE(headerImageAssetFromJson(Json{{"sha256", sha}, {"mimeType", "image/png"}})) << sha;
    }
    // A bad hash or MIME type quietly yields no asset, but a dimension of the wrong JSON type
    // throws, even when the rest is valid.
    EXPECT_THROW(
        headerImageAssetFromJson(Json{{"sha256", kHash}, {"mimeType", "image/png"}, {"height", "9"}}),
        JsonError);
}

TEST(CustomHeaderSettings, VisibleBlocksFollowTheCount) {
    // A single block means the centre one, not the first in order. A count of 2 adds the left and
    // 3 adds the right.
    const std::pair<int, QList<Position>> cases[] = {
        {1, {Position::center}},
        {2, {Position::left, Position::center}},
        {3, {Position::left, Position::center, Position::right}},
    };
    for (const auto& [count, positions] : cases) {
        // No blocks are set here, yet each visible position must still supply one.
        CustomHeaderSettings settings;
        settings.contentCount = count;
        QList<Position> visible;
        for (const HeaderContentBlock& block : settings.visibleBlocks()) visible.append(block.position);
        EXPECT_EQ(visible, positions) << count;
    }
}

TEST(HeaderRuntimeFields, IdsOfAThreeBlockHeader) {
    // The total of three is not one field per block: the left label gives none, the centre text
    // input gives a main field and a subtitle, and the right image gives one.
    const auto settings =
        read(R"({"contentCount":3,"blocks":[{"position":"left","field":{"type":"label"}},)"
             R"({"position":"center","label":" Name ","field":{"type":"textInput","required":true}},)"
             R"({"position":"right","field":{"type":"image","options":{"cameraCapture":true}}}]})");
    const QList<FormField> fields = buildVisibleHeaderRuntimeFields(settings);
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].id, QStringLiteral("header-center-field"));
    EXPECT_EQ(fields[0].label, QStringLiteral("Name"));
    EXPECT_TRUE(fields[0].required());
    EXPECT_EQ(fields[1].id, QStringLiteral("header-center-field_sub"));
    // The subtitle does not inherit required from the main field of its block.
    EXPECT_FALSE(fields[1].required());
    EXPECT_EQ(fields[2].id, QStringLiteral("header-right-field"));
    // The right block has no label, so the name of its position stands in.
    EXPECT_EQ(fields[2].label, QStringLiteral("Right"));
    EXPECT_EQ(fields[2].type, FormFieldType::image);
    // Of these options the settings supplied only cameraCapture; the rest must be filled in when
    // the runtime field is built.
    EXPECT_EQ(
        fields[2].options.dump(),
        R"({"maxCount":1,"displayStyle":"grid","gridType":"vertical","forceSquareCrop":true,)"
        R"("showFileNamesInExport":false,"hideWhenNoAttachmentsInExport":false,"allowDefaultEdits":true,)"
        R"("cameraCapture":true})");
}

TEST(HeaderRuntimeFields, SubtitleIsMultilineAndTakesItsSuggestionSource) {
    // The blank sub_textboxName makes the label fall back to "Subtitle", and sub_required has no
    // effect on the built field.
    const auto settings = read(
        R"({"blocks":[{"field":{"type":"textInput","options":{"sub_textboxName":"   ","sub_hintText":"Hint",)"
        R"("sub_allowUseGroup":true,"sub_required":true,"sub_textSuggestionSourceType":"group",)"
        R"("sub_textSuggestionSourceId":"g1","sub_textSuggestionSourceNameSnapshot":"Clubs"}}}]})");
    const auto subtitle = buildHeaderSubtitleRuntimeField(settings.blockFor(Position::center));
    ASSERT_TRUE(subtitle.has_value());
    EXPECT_EQ(subtitle->label, QStringLiteral("Subtitle"));
    EXPECT_FALSE(subtitle->required());
    // The keys lose their sub_ prefix, sub_textboxName and sub_required are not carried over, and
    // multiline is added at the end.
    EXPECT_EQ(
        subtitle->options.dump(),
        R"({"hintText":"Hint","allowUseGroup":true,"textSuggestionSourceType":"group",)"
        R"("textSuggestionSourceId":"g1","textSuggestionSourceNameSnapshot":"Clubs","multiline":true})");
    // The main field keeps the subtitle keys for the builder.
    const auto main = buildHeaderRuntimeField(settings.blockFor(Position::center), QStringLiteral("Center"));
    EXPECT_EQ(main->option("sub_textSuggestionSourceId"), "g1");
}

TEST(HeaderRuntimeFields, LabelsAndEmptyBlocksHaveNone) {
    // The right block is not listed and so defaults to type none. All three blocks are visible
    // here, so the empty result comes from their types and not from the count.
    const auto settings = read(
        R"({"contentCount":3,"blocks":[{"position":"left","field":{"type":"label"}},{"field":{"type":"none"}}]})");
    EXPECT_TRUE(buildVisibleHeaderRuntimeFields(settings).isEmpty());
}

TEST(HeaderRuntimeFields, FindsOnlyVisibleBlocks) {
    // With a count of 2 the right block exists but is hidden, so looking up its field id must find
    // nothing.
    const auto settings = read(R"({"contentCount":2,"blocks":[{"position":"right","field":{"type":"image"}},)"
                               R"({"field":{"type":"textInput"}}]})");
    EXPECT_FALSE(findVisibleHeaderBlockByFieldId(settings, QStringLiteral("header-right-field")));
    // The id with the _sub suffix leads back to the block that owns the subtitle, since a subtitle
    // has no block of its own.
    const auto subtitleBlock =
        findVisibleHeaderBlockByFieldId(settings, QStringLiteral("header-center-field_sub"));
    ASSERT_TRUE(subtitleBlock.has_value());
    EXPECT_EQ(subtitleBlock->position, Position::center);
}

}  // namespace
}  // namespace custom_header_settings_test
}  // namespace sk
