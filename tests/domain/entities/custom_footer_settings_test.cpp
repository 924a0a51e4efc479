/*
 * Checks custom footer settings from stored JSON to the form fields a user fills in. Reading
 * already sanitises: it yields three blocks of three slots, with missing parts filled by defaults,
 * slot ids made unique and types and options cut down to what a slot allows.
 * buildVisibleFooterRuntimeFields then turns the fillable slots of the visible blocks into form
 * fields that carry the slot ids. Several tests compare dumped JSON, so they pin key order as well
 * as values.
 */
#include "domain/entities/custom_footer_settings.h"

#include "domain/common/json_reader.h"
#include "domain/entities/custom_footer_settings_json.h"
#include "domain/entities/footer_runtime_fields.h"
#include "domain/schema/default_attachments.h"

#include <gtest/gtest.h>

namespace sk {
namespace custom_footer_settings_test {
namespace {

using Type = FooterContentFieldType;

CustomFooterSettings read(const std::string& json) { return customFooterSettingsFromJson(Json::parse(json)); }

// Indexes count from 0 but ids from 1, so index 1 gives footer-block-2. A default block has
// emptySpace in its first slot and none in the other two.
TEST(CustomFooterSettings, EmptySettingsGiveThreeDefaultBlocks) {
    const CustomFooterSettings sanitized = sanitizeCustomFooterSettings(CustomFooterSettings{});
    ASSERT_EQ(sanitized.blocks.size(), 3);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(sanitized.blocks[index], defaultFooterContentBlock(index));
    EXPECT_EQ(read(R"({"blocks":[]})"), sanitized);
    EXPECT_EQ(footerContentBlockToJson(sanitized.blocks[1]).dump(),
              R"({"id":"footer-block-2","label":"","displayLabelInExport":true,)"
              R"("field1":{"id":"footer-block-2-field-1","type":"emptySpace","required":false},)"
              R"("field2":{"id":"footer-block-2-field-2","type":"none","required":false},)"
              R"("field3":{"id":"footer-block-2-field-3","type":"none","required":false}})");
}

// Numbers are cut to whole ones and held in range: 2.5 gives 2, 0 gives 1 and 5 gives 3. A missing
// count means 1, but a boolean throws JsonError instead of being converted.
TEST(CustomFooterSettings, ContentCountIsHeldToOneToThree) {
    const std::pair<const char*, int> cases[] = {{R"({"contentCount":0})", 1},
                                                 {R"({"contentCount":5})", 3},
                                                 {R"({"contentCount":2.5})", 2},
                                                 {R"({})", 1}};
    for (const auto& [json, count] : cases) EXPECT_EQ(read(json).contentCount, count) << json;
    EXPECT_THROW(read(R"({"contentCount":true})"), JsonError);
}

// The string entry is skipped before places are given out, so "a" becomes the first block and "d"
// is the one beyond the limit.
TEST(CustomFooterSettings, NonObjectEntriesAreSkippedAndAFourthBlockDropped) {
    const auto settings = read(R"({"blocks":["x",{"id":"a"},{"id":"b"},{"id":"c"},{"id":"d"}]})");
    ASSERT_EQ(settings.blocks.size(), 3);
    EXPECT_EQ(settings.blocks[0].id, QStringLiteral("a"));
    EXPECT_EQ(settings.blocks[2].id, QStringLiteral("c"));
}

// Default ids depend on the block's position, so the third block gets footer-block-3 ids even
// though the two before it are empty objects.
TEST(CustomFooterSettings, SlotsWithoutAStoredIdTakeTheirOwnBlocksDefault) {
    const auto settings = read(R"({"blocks":[{},{},{"field1":{"type":"textInput"}}]})");
    EXPECT_EQ(settings.blocks[2].field1.id, QStringLiteral("footer-block-3-field-1"));
    EXPECT_EQ(settings.blocks[2].field2.id, QStringLiteral("footer-block-3-field-2"));
    EXPECT_EQ(settings.blocks[2].field2.type, Type::none);
    // Here the second argument gives the position: index 1 leads to footer-block-2.
    EXPECT_EQ(footerContentBlockFromJson(Json::object(), 1).field3.id,
              QStringLiteral("footer-block-2-field-3"));
}

// Slots are taken in order, and an id already in use is replaced by the slot's own default. The
// second "sig" becomes footer-block-1-field-2, so block 2, which stored that same id, falls back
// to footer-block-2-field-1. In block 3 the first slot turns into footer-block-3-field-1, which
// forces the third slot, stored under that id, to footer-block-3-field-3.
TEST(CustomFooterSettings, SanitisingMakesSlotIdsUnique) {
    const auto settings = read(
        R"({"contentCount":3,"blocks":[{"field1":{"id":"sig","type":"textInput"},"field2":{"id":"sig","type":"textInput"}},)"
        R"({"field1":{"id":"footer-block-1-field-2","type":"textInput"}},)"
        R"({"field1":{"id":"sig","type":"textInput"},"field3":{"id":"footer-block-3-field-1","type":"label"}}]})");
    QStringList ids;
    for (const FooterContentBlock& block : settings.blocks)
        ids << block.field1.id << block.field2.id << block.field3.id;
    EXPECT_EQ(ids,
              QStringList({"sig", "footer-block-1-field-2", "footer-block-1-field-3",  //
                           "footer-block-2-field-1", "footer-block-2-field-2", "footer-block-2-field-3",
                           "footer-block-3-field-1", "footer-block-3-field-2", "footer-block-3-field-3"}));
    // The runtime fields must carry the repaired ids. Four of the nine slots are text inputs; the
    // label, none and default slots give no field.
    QStringList runtimeIds;
    for (const FormField& field : buildVisibleFooterRuntimeFields(settings)) runtimeIds << field.id;
    EXPECT_EQ(runtimeIds, QStringList({"sig", "footer-block-1-field-2", "footer-block-2-field-1",
                                       "footer-block-3-field-1"}));
}

// A type that the slot doesn't allow falls back to emptySpace in the first slot and to none in the
// others. The stored name "text" is read as textInput. The required flag survives for types that
// take an answer, such as drawing, and is cleared for label and emptySpace.
TEST(CustomFooterSettings, SlotTypesAreLimitedBySlot) {
    struct Case {
        const char* slot;
        int slotIndex;
        Type type;
        bool required;
    };
    const Case cases[] = {
        {R"({"type":"image","options":{"maxCount":4}})", 1, Type::none, false},
        {R"({"type":"none"})", 0, Type::emptySpace, false},
        {R"({"type":"signature"})", 0, Type::emptySpace, false},
        {R"({"type":"signature"})", 2, Type::none, false},
        {R"({"type":"text","required":true})", 2, Type::textInput, true},
        {R"({"type":"label","required":true})", 0, Type::label, false},
        {R"({"type":"emptySpace","required":true})", 0, Type::emptySpace, false},
        {R"({"type":"drawing","required":true})", 0, Type::drawing, true},
    };
    // The fallback type is passed in by the caller, so the loop has to pick it by slot index in
    // the same way as the expected values do.
    for (const Case& c : cases) {
        const FooterContentField slot = sanitizeFooterContentField(
            footerContentFieldFromJson(Json::parse(c.slot)), 0, c.slotIndex,
            allowedFooterContentFieldTypes(c.slotIndex), c.slotIndex == 0 ? Type::emptySpace : Type::none);
        EXPECT_EQ(slot.type, c.type) << c.slot;
        EXPECT_EQ(slot.required, c.required) << c.slot;
        // A slot that ended up as none must also lose its options, such as the image case's
        // maxCount.
        if (c.type == Type::none) {
            EXPECT_EQ(slot.options, Json::object()) << c.slot;
        }
    }
}

TEST(CustomFooterSettings, OptionsKeepOnlyTheirKeysInOrder) {
    struct Case {
        Type type;
        const char* options;
        const char* sanitized;
    };
    // In the image row, maxCount 4 is forced to 1, the string "true" doesn't count as a boolean
    // and gives false, and the unknown key is dropped. Dropdown choices are trimmed, blanks
    // removed and 3 turned into "3", but the repeated "a" stays. The text input's maxLength "9"
    // becomes a number, while its placeholder keeps its blanks.
    const Case table[] = {
        {Type::image, R"({"maxCount":4,"cameraCapture":"true","extra":1})",
         R"({"maxCount":1,"displayStyle":"grid","gridType":"vertical","forceSquareCrop":true,)"
         R"("showFileNamesInExport":false,"hideWhenNoAttachmentsInExport":false,"allowDefaultEdits":true,)"
         R"("cameraCapture":false,"customFooterFieldType":"image"})"},
        {Type::drawing, R"({"allowDefaultEdits":false})",
         R"({"maxCount":1,"displayStyle":"grid","gridType":"vertical","showFileNamesInExport":false,)"
         R"("hideWhenNoAttachmentsInExport":false,"allowDefaultEdits":false,"customFooterFieldType":"drawing"})"},
        {Type::dropdown, R"({"choices":[" a ","",3," b"," a "],"dropdownHint":"","searchable":"yes"})",
         R"({"choices":["a","3","b","a"],"dropdownHint":""})"},
        {Type::dropdown, R"({"choices":"a"})", R"({"choices":[]})"},
        {Type::textInput,
         R"({"placeholder":" x ","maxLength":"9","numbersOnly":true,"regexFilterEnabled":true})",
         R"({"placeholder":" x ","maxLength":9,"numbersOnly":true,"regexFilterEnabled":true})"},
        {Type::label, R"({"text":"  "})", R"({"text":"  "})"},
    };
    for (const Case& c : table)
        EXPECT_EQ(sanitizeFooterFieldOptions(c.type, Json::parse(c.options)).dump(), c.sanitized)
            << c.options;
}

// The PDF comes first on purpose: images have to be picked out before the list is cut to one, or
// nothing would be left. An empty list leaves the key out altogether.
TEST(CustomFooterSettings, ImageSlotKeepsOnlyItsFirstDefaultImage) {
    const auto png = FormFieldDefaultAttachment::fromBytes(QByteArray("png"), QStringLiteral("a.png"),
                                                           QStringLiteral("image/png"));
    const auto pdf = FormFieldDefaultAttachment::fromBytes(QByteArray("pdf"), QStringLiteral("a.pdf"),
                                                           QStringLiteral("application/pdf"));
    Json options = Json::object();
    options["defaultImages"] = serializeDefaultAttachments({pdf, png, png});
    const Json sanitized = sanitizeFooterFieldOptions(Type::image, options);
    ASSERT_EQ(sanitized["defaultImages"].size(), 1u);
    EXPECT_EQ(sanitized["defaultImages"][0]["filename"], "a.png");
    EXPECT_FALSE(sanitizeFooterFieldOptions(Type::image, Json{{"defaultImages", Json::array()}})
                     .contains("defaultImages"));
}

// A stored false has to survive reading a single block, reading whole settings and writing them
// back. Blocks without the key, and the default block built from nullopt, get true.
TEST(CustomFooterSettings, BlockExportLabelFlagIsKeptOnceSanitisedAndOnForADefaultBlock) {
    const Json block = Json::parse(R"({"id":"b","displayLabelInExport":false})");
    EXPECT_FALSE(footerContentBlockFromJson(block, 0).displayLabelInExport);
    const auto settings = read(R"({"blocks":[{"id":"b","displayLabelInExport":false}]})");
    EXPECT_FALSE(settings.blocks[0].displayLabelInExport) << "the teacher turned it off";
    EXPECT_EQ(customFooterSettingsToJson(settings)["blocks"][0]["displayLabelInExport"], false);
    EXPECT_TRUE(settings.blocks[1].displayLabelInExport);
    EXPECT_TRUE(sanitizeFooterContentBlock(std::nullopt, 2).displayLabelInExport);
}

// contentCount 2 hides the third block although it has a text input. Block 1 gives fields for
// slots 1 and 3, since its second slot defaults to none. Its blank label is replaced by "Footer
// Content", while " Signed " is merely trimmed.
TEST(FooterRuntimeFields, IdsOfTwoVisibleBlocks) {
    const auto settings = read(R"({"contentCount":2,"blocks":[)"
                               R"({"label":"  ","field1":{"type":"textInput"},"field3":{"type":"dropdown"}},)"
                               R"({"label":" Signed ","field1":{"type":"drawing","required":true}},)"
                               R"({"field1":{"type":"textInput"}}]})");
    const QList<FormField> fields = buildVisibleFooterRuntimeFields(settings);
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].id, QStringLiteral("footer-block-1-field-1"));
    EXPECT_EQ(fields[0].label, QStringLiteral("Footer Content"));
    EXPECT_EQ(fields[1].id, QStringLiteral("footer-block-1-field-3"));
    EXPECT_EQ(fields[1].type, FormFieldType::dropdown);
    EXPECT_EQ(fields[2].id, QStringLiteral("footer-block-2-field-1"));
    EXPECT_EQ(fields[2].label, QStringLiteral("Signed"));
    // A drawing becomes an ordinary image field; the customFooterFieldType option is what still
    // tells it apart from a photo.
    EXPECT_EQ(fields[2].type, FormFieldType::image);
    EXPECT_TRUE(fields[2].required());
    EXPECT_EQ(fields[2].option("customFooterFieldType"), "drawing");
    EXPECT_EQ(parseFooterContentFieldType(QStringLiteral("drawing")), Type::drawing);
}

// The third block isn't stored, so it is filled with defaults, which can't be filled in either.
TEST(FooterRuntimeFields, UnfillableSlotsHaveNone) {
    const auto settings =
        read(R"({"contentCount":3,"blocks":[{"field1":{"type":"label"},"field2":{"type":"none"}},)"
             R"({"field1":{"type":"emptySpace"}}]})");
    EXPECT_TRUE(buildVisibleFooterRuntimeFields(settings).isEmpty());
}

// This slot is built by hand and skips the sanitiser, so maxCount 2 is kept. Missing layout keys
// are added at the end, but showFileNamesInExport is set to false in its old place even though the
// slot had true.
TEST(FooterRuntimeFields, ImageFieldFillsTheLayoutOnlyWhereMissing) {
    FooterContentField slot;
    slot.id = QStringLiteral("s");
    slot.type = Type::image;
    slot.options = Json{{"maxCount", 2}, {"showFileNamesInExport", true}};
    const auto field = buildFooterRuntimeField(slot, QStringLiteral("Photo"));
    ASSERT_TRUE(field.has_value());
    EXPECT_EQ(field->options.dump(),
              R"({"maxCount":2,"showFileNamesInExport":false,"displayStyle":"grid","gridType":"vertical",)"
              R"("hideWhenNoAttachmentsInExport":false,"customFooterFieldType":"image"})");
}

// A label without a text option gives an empty string. Blanks are trimmed here, when the text is
// used; the sanitiser leaves them in the stored option.
TEST(FooterRuntimeFields, LabelText) {
    FooterContentField slot;
    slot.type = Type::label;
    EXPECT_EQ(footerLabelText(slot), QString());
    slot.options = Json{{"text", " Signed by "}};
    EXPECT_EQ(footerLabelText(slot), QStringLiteral("Signed by"));
}

}  // namespace
}  // namespace custom_footer_settings_test
}  // namespace sk
