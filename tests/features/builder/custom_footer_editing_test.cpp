/*
 * Checks the functions that edit custom footer settings and those that decide which preview values
 * outlast an edit. The edit functions return new settings and leave their argument alone, so a
 * test can compare the result with a fresh threeBlocks(). Preview values are kept outside the
 * settings, keyed by slot id: footerPreviewFieldTypes lists the fillable slots before and after an
 * edit, and reconcileFooterPreviewValues drops the values whose slot went or changed type.
 */
#include "features/builder/custom_footer_editing.h"

#include <gtest/gtest.h>

namespace sk {
namespace custom_footer_editing_test {
namespace {

using Type = FooterContentFieldType;

// Three blocks: a text input over a label; a dropdown; a drawing over a text input.
CustomFooterSettings threeBlocks() {
    CustomFooterSettings settings;
    settings.contentCount = 3;
    for (int index = 0; index < 3; ++index) settings.blocks.append(defaultFooterContentBlock(index));
    settings.blocks[0].label = QStringLiteral("Teacher");
    settings.blocks[0].field1.type = Type::textInput;
    settings.blocks[0].field2.type = Type::label;
    settings.blocks[0].field2.options = Json{{"text", "Signed"}};
    settings.blocks[1].field1.type = Type::dropdown;
    settings.blocks[1].field1.options = Json{{"choices", Json::array({"A", "B"})}};
    settings.blocks[2].field1.type = Type::drawing;
    settings.blocks[2].field2.type = Type::textInput;
    // Sanitised here, so that the results of the edit functions, which come out sanitised, can be
    // compared with it as a whole.
    return sanitizeCustomFooterSettings(settings);
}

// The id comes from the two indexes alone, so it stays the same whatever the slot holds. Slot 0 is
// field1 and slot 1 is field2.
QString slotId(int block, int slot) { return defaultFooterFieldId(block, slot); }

TEST(CustomFooterEditing, ThePreviewHoldsValuesOnlyForTheFillableSlotsOfVisibleBlocks) {
    // The label in block 0 and the unset second slot of block 1 are missing from the map, since
    // neither can be filled in.
    EXPECT_EQ(footerPreviewFieldTypes(threeBlocks()),
              (FooterPreviewFieldTypes{{slotId(0, 0), Type::textInput},
                                       {slotId(1, 0), Type::dropdown},
                                       {slotId(2, 0), Type::drawing},
                                       {slotId(2, 1), Type::textInput}}));
    EXPECT_EQ(footerPreviewFieldTypes(withFooterContentCount(threeBlocks(), 1)),
              (FooterPreviewFieldTypes{{slotId(0, 0), Type::textInput}}));
}

TEST(CustomFooterEditing, CountsAreRoundedAndHeldToOneToThreeAndHiddenBlocksKeepTheirSlots) {
    const struct {
        double given;
        int shown;
    } rows[] = {{0, 1}, {5, 3}, {2.4, 2}, {2.6, 3}, {-1, 1}};
    // Rounded first, then held to the limits: 2.4 gives 2 and 2.6 gives 3, while 0 and -1 give 1
    // and 5 gives 3.
    for (const auto& row : rows) EXPECT_EQ(withFooterContentCount(threeBlocks(), row.given).contentCount, row.shown) << row.given;
    const CustomFooterSettings one = withFooterContentCount(threeBlocks(), 1);
    EXPECT_EQ(one.visibleBlocks().size(), 1);
    // Comparing the whole settings shows that no type, label or option of the two hidden blocks
    // was lost on the way to one and back.
    EXPECT_EQ(withFooterContentCount(one, 3), threeBlocks()) << "shown again unchanged";
}

TEST(CustomFooterEditing, PreviewValuesGoWithASlotsTypeOrABlockOutOfSightAndSurviveOptionEdits) {
    const QMap<QString, Json> typed{{slotId(0, 0), "Pn. Aminah"}, {slotId(1, 0), "A"}, {slotId(2, 1), "Cikgu"}};
    const CustomFooterSettings before = threeBlocks();
    // Gives the ids whose values last through an edit. The keys of a QMap come sorted, so the
    // expected lists below are in that order too.
    const auto survive = [&](const CustomFooterSettings& after) {
        return reconcileFooterPreviewValues(typed, footerPreviewFieldTypes(before), footerPreviewFieldTypes(after))
            .keys();
    };
    FooterContentBlock retyped = before.blocks[1];
    retyped.field1.type = Type::textInput;
    FooterContentBlock hinted = before.blocks[0];
    // Replaces all options of the slot but leaves its type alone, and the type is what decides
    // whether the value stays.
    hinted.field1.options = Json{{"hintText", "Name"}};
    FooterContentBlock relabelled = before.blocks[0];
    relabelled.label = QStringLiteral("Class teacher");
    const struct {
        const char* change;
        CustomFooterSettings after;
        // Going from three blocks to one leaves only slot (0, 0) in the later map, so "A" and
        // "Cikgu" go. Retyping block 1 costs only its own "A".
        QStringList kept;
    } rows[] = {
        {"3 -> 1", withFooterContentCount(before, 1), {slotId(0, 0)}},
        {"dropdown -> text input", withFooterBlock(before, 1, retyped), {slotId(0, 0), slotId(2, 1)}},
        {"an option", withFooterBlock(before, 0, hinted), {slotId(0, 0), slotId(1, 0), slotId(2, 1)}},
        {"the label", withFooterBlock(before, 0, relabelled), {slotId(0, 0), slotId(1, 0), slotId(2, 1)}},
    };
    for (const auto& row : rows) EXPECT_EQ(survive(row.after), row.kept) << row.change;
}

TEST(CustomFooterEditing, ABlockIsSanitisedForItsIndexAndItsLabelStoredAsTyped) {
    FooterContentBlock edited = threeBlocks().blocks[1];
    edited.label = QStringLiteral("  Principal ");
    edited.field2.type = Type::drawing;  // only the top slot draws
    const CustomFooterSettings next = withFooterBlock(threeBlocks(), 1, edited);
    EXPECT_EQ(next.blocks[1].label, "  Principal ");
    // A type the slot may not have becomes none; the rest of the block is still taken over.
    EXPECT_EQ(next.blocks[1].field2.type, Type::none);
    EXPECT_EQ(next.blocks[0], threeBlocks().blocks[0]);
    // Index 3 is one past the last block, and the settings come back as they were.
    EXPECT_EQ(withFooterBlock(threeBlocks(), 3, edited), threeBlocks()) << "no block at that index";
}

TEST(CustomFooterEditing, ASourceChosenInThePreviewIsWrittenIntoItsSlotHiddenBlocksIncluded) {
    // Only block 0 is visible now, but the slot looked for is in block 2, so the search has to
    // cover the hidden blocks as well.
    const CustomFooterSettings hidden = withFooterContentCount(threeBlocks(), 1);
    const std::optional<CustomFooterSettings> next =
        withFooterSuggestionSource(hidden, slotId(2, 1), TextInputSuggestionSourceSelection::classes("Classes"));
    ASSERT_TRUE(next.has_value());
    const Json& options = next->blocks[2].field2.options;
    // Choosing a source also switches allowUseGroup on. Asking with a null default lets a missing
    // key fail the comparison instead of being read without a value.
    EXPECT_EQ(options.value("allowUseGroup", Json()), Json(true));
    EXPECT_EQ(options.value("textSuggestionSourceType", Json()), Json("classes"));
    EXPECT_EQ(options.value("textSuggestionSourceNameSnapshot", Json()), Json("Classes"));
    EXPECT_EQ(next->blocks[2].field2.type, Type::textInput);
    EXPECT_EQ(next->blocks[0], hidden.blocks[0]);
    EXPECT_EQ(next->contentCount, 1);
    // An unknown slot gives an empty optional, which a caller can tell apart from settings that
    // were written.
    EXPECT_FALSE(withFooterSuggestionSource(hidden, "no-such-slot", TextInputSuggestionSourceSelection::none()));
}

}  // namespace
}  // namespace custom_footer_editing_test
}  // namespace sk
