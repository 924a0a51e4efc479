#pragma once

#include "domain/entities/form_note.h"

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace sk {

class FormNoteAssetService;
class FormNoteBlockEditor;

// The note's blocks as one editor each, in note order, 12 apart. An editor belongs to its block
// id: it is kept, with its text, cursor and focus, for as long as the id stays in the note and is
// moved rather than rebuilt when the block moves; a block that leaves the note takes its editor
// with it at the next setNote, and a new id gets a new editor. (A damaged note that repeats an id
// gives each repeat an editor of its own.) Dragging a block by its handle and releasing it moves
// it before or after the block nearest to the release (reorderRequested with the index counted
// before the block is taken out).
class FormNoteReorderableList final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 12;

    explicit FormNoteReorderableList(const FormNoteAssetService& assets, QWidget* parent = nullptr);

    void setNote(const FormNote& note, bool isSelectingImage);

    // The editors in note order.
    const std::vector<FormNoteBlockEditor*>& editors() const { return order_; }
    // The editor of the first block with this id; none when no block has it.
    FormNoteBlockEditor* editorOf(const QString& blockId) const;
    // Each block's row in global coordinates: its editor and the gap below it.
    std::vector<std::optional<QRect>> rowRects() const;

    // What releasing the block at `index` with the feedback's top-left at `drop` does.
    void finishDrag(int index, QPoint drop);

signals:
    void selectImageRequested(const sk::FormNoteImageBlock& block);
    void reorderRequested(int oldIndex, int newIndex);
    void replaceRequested(const sk::FormNoteBlock& block);
    void deleteRequested(const sk::FormNoteBlock& block);
    void duplicateRequested(const sk::FormNoteBlock& block);
    void moveUpRequested(const sk::FormNoteBlock& block);
    void moveDownRequested(const sk::FormNoteBlock& block);

private:
    FormNoteBlockEditor* makeEditor(const FormNoteBlock& block);

    const FormNoteAssetService& assets_;
    QVBoxLayout* column_;
    QHash<QString, FormNoteBlockEditor*> byKey_;
    std::vector<FormNoteBlockEditor*> order_;
};

}  // namespace sk
