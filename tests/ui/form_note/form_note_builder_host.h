/*
 * Plays the owner of a form note for tests of its editor card. The card only emits requests; this
 * host applies each change to its own copy of the note and passes the whole note back through
 * setNote, which closes the loop from click to redrawn card. It also records reorders,
 * replacements and image requests, so a test can check both what the card asked for and what the
 * note became.
 */
#pragma once

#include "ui/form_note/form_note_editor_card.h"

#include <QObject>
#include <QString>

#include <vector>

namespace sk::test {

// Answers the editor card's requests as the form builder does, on a note of its own, and hands
// the card each changed note: new blocks get the ids "new-1", "new-2"..., a duplicate goes right
// after its block, and a reorder to an index above the old one takes the block out first.
class FormNoteBuilderHost {
public:
    // The connections have no context object and last as long as the card, while their lambdas use
    // this host. The host must therefore exist whenever the card emits a request.
    explicit FormNoteBuilderHost(FormNoteEditorCard& card) : note(card.note()), card_(card) {
        QObject::connect(&card, &FormNoteEditorCard::addTextBlockRequested, [this] { append(FormNoteTextBlock{nextId(), {}}); });
        QObject::connect(&card, &FormNoteEditorCard::addImageBlockRequested, [this] {
            FormNoteImageBlock image;
            image.id = nextId();
            append(image);
        });
        QObject::connect(&card, &FormNoteEditorCard::addDividerBlockRequested, [this] { append(FormNoteDividerBlock{nextId()}); });
        QObject::connect(&card, &FormNoteEditorCard::addSpacerBlockRequested, [this] { append(FormNoteSpacerBlock{nextId(), 20}); });
        QObject::connect(&card, &FormNoteEditorCard::selectImageRequested,
                         [this](const FormNoteImageBlock& block) { selectedImages.push_back(block.id); });
        QObject::connect(&card, &FormNoteEditorCard::reorderBlocksRequested, [this](int oldIndex, int newIndex) {
            // Recorded as the card sent it, before the adjustment below and even when nothing
            // moves, so tests see the raw pair.
            reorders.emplace_back(oldIndex, newIndex);
            // The new index counts positions with the block still in place. Moving block 0 to 3 in
            // a note of three means the end, which is index 2 once the block is out.
            if (newIndex > oldIndex) --newIndex;
            if (oldIndex == newIndex) return;
            note.blocks.move(oldIndex, newIndex);
            give();
        });
        QObject::connect(&card, &FormNoteEditorCard::replaceBlockRequested, [this](const FormNoteBlock& block) {
            replaced.push_back(block);
            // The block must be in the note, because indexOf gives -1 for an unknown id. The same
            // holds for the requests below.
            note.blocks[indexOf(block)] = block;
            give();
        });
        QObject::connect(&card, &FormNoteEditorCard::deleteBlockRequested, [this](const FormNoteBlock& block) {
            note.blocks.removeAt(indexOf(block));
            give();
        });
        QObject::connect(&card, &FormNoteEditorCard::duplicateBlockRequested, [this](const FormNoteBlock& block) {
            FormNoteBlock copy = block;
            // The copy keeps its content but needs an id of its own, as blocks are looked up by
            // id.
            std::visit([this](auto& kind) { kind.id = nextId(); }, copy);
            note.blocks.insert(indexOf(block) + 1, copy);
            give();
        });
        QObject::connect(&card, &FormNoteEditorCard::moveBlockUpRequested, [this](const FormNoteBlock& block) {
            const int index = indexOf(block);
            // Needs a block that is not the first, just as moving down needs one that is not the
            // last.
            note.blocks.move(index, index - 1);
            give();
        });
        QObject::connect(&card, &FormNoteEditorCard::moveBlockDownRequested, [this](const FormNoteBlock& block) {
            const int index = indexOf(block);
            note.blocks.move(index, index + 1);
            give();
        });
    }

    // The block ids in note order.
    QStringList ids() const {
        QStringList ids;
        for (const FormNoteBlock& block : note.blocks) ids.push_back(formNoteBlockId(block));
        return ids;
    }
    void give() { card_.setNote(note); }

    FormNote note;
    std::vector<std::pair<int, int>> reorders;
    std::vector<FormNoteBlock> replaced;
    std::vector<QString> selectedImages;

private:
    // The counter never goes back, so the id of a deleted block is not given out again.
    QString nextId() { return QStringLiteral("new-%1").arg(++made_); }
    void append(const FormNoteBlock& block) {
        note.blocks.push_back(block);
        give();
    }
    // Compares ids and not contents, since a replacement arrives with its content already changed.
    int indexOf(const FormNoteBlock& block) const {
        for (int index = 0; index < note.blocks.size(); ++index)
            if (formNoteBlockId(note.blocks[index]) == formNoteBlockId(block)) return index;
        return -1;
    }

    FormNoteEditorCard& card_;
    int made_ = 0;
};

}  // namespace sk::test
