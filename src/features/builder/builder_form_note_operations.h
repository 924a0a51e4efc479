#pragma once

#include "domain/entities/form_note.h"

#include <QString>

#include <optional>

namespace sk {

// What the form builder does to its Form Note, as plain functions of the note: each hands back a
// new note with the same schema version and a new block list, and finds its block by id in the
// note it is given, never by the block passed in, so an operation on a block that is gone
// meanwhile hands the note back unchanged. Nothing here stores an image.
namespace builder_note {

// The note with the block appended.
FormNote appendBlock(const FormNote& note, FormNoteBlock block);
// New blocks of each kind under the given id: empty markdown, an empty image, a divider, a
// spacer 20 px high.
FormNoteBlock newTextBlock(const QString& id);
FormNoteBlock newImageBlock(const QString& id);
FormNoteBlock newDividerBlock(const QString& id);
FormNoteBlock newSpacerBlock(const QString& id);

// The block of the id one place up (-1) or down (+1); unchanged past either end or when the id is
// not in the note.
FormNote moveBlock(const FormNote& note, const QString& blockId, int offset);
// Drag reorder: `newIndex` counts the places before the block is taken out. An old index outside
// the list, a new place outside it or a move onto itself changes nothing.
FormNote reorderBlocks(const FormNote& note, qsizetype oldIndex, qsizetype newIndex);
// A copy under `copyId` right after the block of `blockId`: the same markdown, the same stored
// image of a ready image (both name one file), an empty image with only the alt text and caption
// of one that is not ready, a divider, the same spacer height.
FormNote duplicateBlock(const FormNote& note, const QString& blockId, const QString& copyId);
// Every block but those of the id.
FormNote deleteBlock(const FormNote& note, const QString& blockId);
// Every block of the given block's id becomes the given block.
FormNote replaceBlock(const FormNote& note, const FormNoteBlock& block);
// The image block of the id, or none (also when the id names a block of another kind).
std::optional<FormNoteImageBlock> findImageBlock(const FormNote& note, const QString& blockId);

}  // namespace builder_note
}  // namespace sk
