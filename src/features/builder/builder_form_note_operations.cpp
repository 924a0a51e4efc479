/*
 * Each edit copies the block list, changes the copy and wraps it in a new note, leaving the given
 * note untouched. Most operations look up a block by id and work on the first match, while
 * deleting and replacing go through the whole list and affect each block with that id. Ids for new
 * blocks and copies come from the caller and are not checked for duplicates.
 */
#include "features/builder/builder_form_note_operations.h"

#include <type_traits>

namespace sk::builder_note {
namespace {

// Gives -1 when the id is absent; callers must test for that before they index the list.
qsizetype indexOf(const FormNote& note, const QString& blockId) {
    for (qsizetype i = 0; i < note.blocks.size(); ++i)
        if (formNoteBlockId(note.blocks[i]) == blockId) return i;
    return -1;
}

// Starts from an empty note and carries over only the schema version, so a further member of
// FormNote would have to be copied here or it would be lost on each edit.
FormNote withBlocks(const FormNote& note, QList<FormNoteBlock> blocks) {
    FormNote next;
    next.schemaVersion = note.schemaVersion;
    next.blocks = std::move(blocks);
    return next;
}

FormNoteBlock copyOf(const FormNoteBlock& block, const QString& copyId) {
    // The lambda names its return type because std::visit needs the same type from each branch.
    // Block kinds other than images share the last branch, which needs only a copyable block with
    // an `id`.
    return std::visit(
        [&copyId](const auto& original) -> FormNoteBlock {
            using Block = std::decay_t<decltype(original)>;
            if constexpr (std::is_same_v<Block, FormNoteImageBlock>) {
                if (original.isReady()) {
                    FormNoteImageBlock copy = original;
                    copy.id = copyId;
                    return copy;
                }
                // Built from scratch instead of copied, so whatever unfinished image state the
                // original holds does not reach the copy.
                FormNoteImageBlock empty;
                empty.id = copyId;
                empty.altText = original.altText;
                empty.caption = original.caption;
                return empty;
            } else {
                Block copy = original;
                copy.id = copyId;
                return copy;
            }
        },
        block);
}

}  // namespace

FormNote appendBlock(const FormNote& note, FormNoteBlock block) {
    QList<FormNoteBlock> blocks = note.blocks;
    blocks.push_back(std::move(block));
    return withBlocks(note, std::move(blocks));
}

FormNoteBlock newTextBlock(const QString& id) { return FormNoteTextBlock{id, QString()}; }

FormNoteBlock newImageBlock(const QString& id) {
    FormNoteImageBlock block;
    block.id = id;
    return block;
}

FormNoteBlock newDividerBlock(const QString& id) { return FormNoteDividerBlock{id}; }

FormNoteBlock newSpacerBlock(const QString& id) { return FormNoteSpacerBlock{id, 20}; }

FormNote moveBlock(const FormNote& note, const QString& blockId, int offset) {
    const qsizetype index = indexOf(note, blockId);
    if (index < 0) return note;
    const qsizetype target = index + offset;
    // With three blocks, moving the last one by +1 gives target 3, which is outside, so the note
    // comes back as it was.
    if (target < 0 || target >= note.blocks.size()) return note;
    QList<FormNoteBlock> blocks = note.blocks;
    blocks.move(index, target);
    return withBlocks(note, std::move(blocks));
}

FormNote reorderBlocks(const FormNote& note, qsizetype oldIndex, qsizetype newIndex) {
    if (oldIndex < 0 || oldIndex >= note.blocks.size()) return note;
    // Corrected before the range check, so that dropping after the last block passes. With four
    // blocks, 1 to 4 becomes 3, the last place; 1 to 2 becomes 1, no move; 1 to 5 becomes 4 and is
    // refused.
    if (oldIndex < newIndex) --newIndex;
    if (newIndex < 0 || newIndex >= note.blocks.size() || newIndex == oldIndex) return note;
    QList<FormNoteBlock> blocks = note.blocks;
    blocks.move(oldIndex, newIndex);
    return withBlocks(note, std::move(blocks));
}

FormNote duplicateBlock(const FormNote& note, const QString& blockId, const QString& copyId) {
    const qsizetype index = indexOf(note, blockId);
    if (index < 0) return note;
    QList<FormNoteBlock> blocks = note.blocks;
    blocks.insert(index + 1, copyOf(note.blocks[index], copyId));
    return withBlocks(note, std::move(blocks));
}

FormNote deleteBlock(const FormNote& note, const QString& blockId) {
    QList<FormNoteBlock> blocks;
    for (const FormNoteBlock& block : note.blocks)
        if (formNoteBlockId(block) != blockId) blocks.push_back(block);
    return withBlocks(note, std::move(blocks));
}

// The replacement may be of another kind than the block it replaces, as only the ids are compared.
// An id that is not in the note changes nothing.
FormNote replaceBlock(const FormNote& note, const FormNoteBlock& block) {
    const QString id = formNoteBlockId(block);
    QList<FormNoteBlock> blocks = note.blocks;
    for (FormNoteBlock& current : blocks)
        if (formNoteBlockId(current) == id) current = block;
    return withBlocks(note, std::move(blocks));
}

// Returns a copy; a change to it reaches the note only through replaceBlock.
std::optional<FormNoteImageBlock> findImageBlock(const FormNote& note, const QString& blockId) {
    const qsizetype index = indexOf(note, blockId);
    if (index < 0) return std::nullopt;
    if (const auto* image = std::get_if<FormNoteImageBlock>(&note.blocks[index])) return *image;
    return std::nullopt;
}

}  // namespace sk::builder_note
