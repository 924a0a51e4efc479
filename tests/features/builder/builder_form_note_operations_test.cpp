/*
 * Checks the functions that add, move, copy, replace and delete the blocks of a form note. Blocks
 * are found by id, apart from reordering, which works with indexes, and the result is a changed
 * note returned to the caller. An unknown id or an index out of range gives the note back as it
 * was. Moving, reordering and copying run as tables of named cases, while the other rules have
 * single tests built on the same three-block note.
 */
#include "features/builder/builder_form_note_operations.h"

#include <gtest/gtest.h>

namespace sk {
namespace builder_form_note_operations_test {
namespace {

using namespace builder_note;

const QString kHash = QString(64, QLatin1Char('a'));

// Two different 64-character hashes are passed, so a mix-up of the two arguments would show when
// blocks are compared.
FormNoteImageBlock readyImage(const QString& id) {
    FormNoteImageBlock block;
    block.id = id;
    block.altText = "Map";
    block.caption = "The school";
    return block.withStoredImage(kHash, QString(64, QLatin1Char('b')), "image/jpeg", 1200, 40, 30);
}

FormNote noteOf(QList<FormNoteBlock> blocks) {
    FormNote note;
    note.schemaVersion = 1;
    note.blocks = std::move(blocks);
    return note;
}

// Blocks are a variant of several types; formNoteBlockId reads the id whichever type is held.
QStringList idsOf(const FormNote& note) {
    QStringList ids;
    for (const FormNoteBlock& block : note.blocks) ids << formNoteBlockId(block);
    return ids;
}

FormNote threeBlocks() { return noteOf({newTextBlock("a"), newDividerBlock("b"), newSpacerBlock("c")}); }

TEST(BuilderFormNoteOperationsTest, NewBlocksStartEmptyAndTheSpacerAtTwenty) {
    FormNote note;
    note = appendBlock(note, newTextBlock("t"));
    note = appendBlock(note, newImageBlock("i"));
    note = appendBlock(note, newDividerBlock("d"));
    note = appendBlock(note, newSpacerBlock("s"));
    EXPECT_EQ(idsOf(note), QStringList({"t", "i", "d", "s"}));
    EXPECT_EQ(std::get<FormNoteTextBlock>(note.blocks[0]).markdown, QString());
    EXPECT_EQ(std::get<FormNoteImageBlock>(note.blocks[1]).state, FormNoteImageBlockState::empty);
    // The spacer is the one new block here with a size of its own, 20; text starts empty and the
    // image has no picture.
    EXPECT_EQ(std::get<FormNoteSpacerBlock>(note.blocks[3]).height, 20);
}

struct MoveCase {
    // Becomes part of the test's name, so it must be unique within its table and use only letters,
    // digits or underscores.
    const char* name;
    QString blockId;
    int offset;
    QStringList expected;
};

class BuilderFormNoteMoveTest : public testing::TestWithParam<MoveCase> {};

// An offset of -1 is one place up and +1 one place down. At either end, or for an id that is not
// there, the order stays as it is.
TEST_P(BuilderFormNoteMoveTest, MovesByOnePlaceAndNothingPastTheEnds) {
    const MoveCase& row = GetParam();
    EXPECT_EQ(idsOf(moveBlock(threeBlocks(), row.blockId, row.offset)), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BuilderFormNoteMoveTest,
    testing::Values(MoveCase{"FirstUp", "a", -1, {"a", "b", "c"}}, MoveCase{"LastDown", "c", +1, {"a", "b", "c"}},
                    MoveCase{"MiddleUp", "b", -1, {"b", "a", "c"}}, MoveCase{"FirstDown", "a", +1, {"b", "a", "c"}},
                    MoveCase{"Gone", "x", -1, {"a", "b", "c"}}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

struct ReorderCase {
    const char* name;
    // A place among the blocks before the move, so 0 to 2 is valid for three blocks; newIndex may
    // also be 3, meaning behind the last one.
    qsizetype oldIndex;
    qsizetype newIndex;
    QStringList expected;
};

class BuilderFormNoteReorderTest : public testing::TestWithParam<ReorderCase> {};

TEST_P(BuilderFormNoteReorderTest, DropPositionsCountBeforeTheBlockIsTakenOut) {
    const ReorderCase& row = GetParam();
    // Dropping 0 at 2 puts "a" before "c"; with "a" taken out, that place is index 1. Dropping 1
    // at 1 or at 2 both leave "b" where it was.
    EXPECT_EQ(idsOf(reorderBlocks(threeBlocks(), row.oldIndex, row.newIndex)), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BuilderFormNoteReorderTest,
    testing::Values(ReorderCase{"ZeroToDropTwoLandsAtOne", 0, 2, {"b", "a", "c"}},
                    ReorderCase{"ZeroToTheEnd", 0, 3, {"b", "c", "a"}},
                    ReorderCase{"LastToTheTop", 2, 0, {"c", "a", "b"}},
                    ReorderCase{"OntoItself", 1, 1, {"a", "b", "c"}},
                    ReorderCase{"JustBelowItself", 1, 2, {"a", "b", "c"}},
                    ReorderCase{"OldOutside", 3, 0, {"a", "b", "c"}},
                    ReorderCase{"OldNegative", -1, 0, {"a", "b", "c"}},
                    ReorderCase{"NewOutside", 0, 9, {"a", "b", "c"}}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

struct DuplicateCase {
    const char* name;
    FormNoteBlock original;
    FormNoteBlock expectedCopy;
};

FormNoteImageBlock emptyImageWithTexts(const QString& id) {
    FormNoteImageBlock block;
    block.id = id;
    block.altText = "Map";
    block.caption = "The school";
    return block;
}

// Starts from a ready image, so the copy test shows what is left behind when processing has not
// ended.
FormNoteImageBlock processingImage(const QString& id) { return readyImage(id).asProcessing(); }

// Differs from the original only in its id: the hashes, type and sizes are the same, so both
// blocks refer to one stored picture.
FormNoteImageBlock readyCopy() {
    FormNoteImageBlock copy = readyImage("copy");
    return copy;
}

class BuilderFormNoteDuplicateTest : public testing::TestWithParam<DuplicateCase> {};

TEST_P(BuilderFormNoteDuplicateTest, TheCopyComesRightAfterItsBlockUnderTheNewId) {
    const DuplicateCase& row = GetParam();
    // The trailing divider tells "right after its block" apart from "at the end", which would look
    // the same in a note of one block.
    const FormNote note = noteOf({row.original, newDividerBlock("after")});
    const FormNote duplicated = duplicateBlock(note, formNoteBlockId(row.original), "copy");
    ASSERT_EQ(duplicated.blocks.size(), 3);
    EXPECT_EQ(duplicated.blocks[0], row.original);
    EXPECT_EQ(duplicated.blocks[1], row.expectedCopy);
    EXPECT_EQ(formNoteBlockId(duplicated.blocks[2]), "after");
}

// A processing image is copied as an empty one that keeps its alternative text and caption. A
// ready image keeps its picture data too, and a spacer keeps its height, such as 33.
INSTANTIATE_TEST_SUITE_P(
    Rows, BuilderFormNoteDuplicateTest,
    testing::Values(
        DuplicateCase{"Text", FormNoteTextBlock{"o", "**Bring** a pen"}, FormNoteTextBlock{"copy", "**Bring** a pen"}},
        DuplicateCase{"EmptyText", FormNoteTextBlock{"o", ""}, FormNoteTextBlock{"copy", ""}},
        DuplicateCase{"EmptyImageKeepsItsTexts", emptyImageWithTexts("o"), emptyImageWithTexts("copy")},
        DuplicateCase{"ProcessingImageGivesAnEmptyOne", processingImage("o"), emptyImageWithTexts("copy")},
        DuplicateCase{"ReadyImageSharesTheStoredFile", readyImage("o"), readyCopy()},
        DuplicateCase{"Divider", FormNoteDividerBlock{"o"}, FormNoteDividerBlock{"copy"}},
        DuplicateCase{"Spacer", FormNoteSpacerBlock{"o", 33}, FormNoteSpacerBlock{"copy", 33}}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

TEST(BuilderFormNoteOperationsTest, DuplicatingAGoneBlockChangesNothing) {
    EXPECT_EQ(duplicateBlock(threeBlocks(), "x", "copy"), threeBlocks());
}

TEST(BuilderFormNoteOperationsTest, DeleteAndReplaceFindTheirBlockById) {
    EXPECT_EQ(idsOf(deleteBlock(threeBlocks(), "b")), QStringList({"a", "c"}));
    EXPECT_EQ(deleteBlock(threeBlocks(), "x"), threeBlocks());
    // The block passed in carries the id that selects which one it replaces, so no separate id is
    // given.
    const FormNote replaced = replaceBlock(threeBlocks(), FormNoteTextBlock{"a", "Edited"});
    EXPECT_EQ(std::get<FormNoteTextBlock>(replaced.blocks[0]).markdown, "Edited");
    // An unmatched id does not add the block; the text "Lost" appears nowhere.
    EXPECT_EQ(replaceBlock(threeBlocks(), FormNoteTextBlock{"x", "Lost"}), threeBlocks());
}

TEST(BuilderFormNoteOperationsTest, TheSchemaVersionIsKept) {
    FormNote note = threeBlocks();
    // Set to 3 because noteOf uses 1: an operation that built a fresh note with that number would
    // be noticed.
    note.schemaVersion = 3;
    EXPECT_EQ(deleteBlock(note, "a").schemaVersion, 3);
    EXPECT_EQ(reorderBlocks(note, 0, 2).schemaVersion, 3);
}

TEST(BuilderFormNoteOperationsTest, OnlyImageBlocksAreFoundAsImages) {
    const FormNote note = noteOf({newTextBlock("t"), readyImage("i")});
    EXPECT_EQ(findImageBlock(note, "i"), readyImage("i"));
    // The id exists but belongs to a text block, and the answer is the same as for an id that is
    // not there.
    EXPECT_EQ(findImageBlock(note, "t"), std::nullopt);
    EXPECT_EQ(findImageBlock(note, "x"), std::nullopt);
}

}  // namespace
}  // namespace builder_form_note_operations_test
}  // namespace sk
