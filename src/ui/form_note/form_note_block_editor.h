#pragma once

#include "domain/entities/form_note.h"

#include <QPoint>
#include <QWidget>

class QVBoxLayout;

namespace sk {

class FormNoteAssetService;
class FormNoteBlockHeader;

// Where a block stands in its note, as its editor shows it.
struct FormNoteBlockPlace {
    int index = 0;
    bool canMoveUp = false;
    bool canMoveDown = false;

    bool operator==(const FormNoteBlockPlace&) const = default;
};

// The editor of one Form Note block: a full-width card (surface colour, outline-variant border,
// 12 inside) with the block header on top and the kind's own editor below. It never changes the
// note: a changed copy of the block goes out with replaceRequested(), and the header's actions
// go out with the block as it was last given. It lives as long as its block stays in the note and
// follows each new copy of it through setBlock().
class FormNoteBlockEditor : public QWidget {
    Q_OBJECT
public:
    ~FormNoteBlockEditor() override;

    // The block as last given; its kind never changes for one editor.
    const FormNoteBlock& block() const { return block_; }
    FormNoteBlockType kind() const { return formNoteBlockType(block_); }
    const FormNoteBlockPlace& place() const { return place_; }
    FormNoteBlockHeader& header() const { return *header_; }

    // Shows the block (of this editor's kind) at its place. `isSelectingImage`: the builder is
    // picking or preparing some Form Note image.
    void setBlock(const FormNoteBlock& block, FormNoteBlockPlace place, bool isSelectingImage);

signals:
    void replaceRequested(const sk::FormNoteBlock& block);
    void deleteRequested(const sk::FormNoteBlock& block);
    void duplicateRequested(const sk::FormNoteBlock& block);
    void moveUpRequested(const sk::FormNoteBlock& block);
    void moveDownRequested(const sk::FormNoteBlock& block);
    // The drag handle was released with the feedback's top-left corner there.
    void dragEnded(int index, QPoint feedbackGlobalTopLeft);

protected:
    FormNoteBlockEditor(const FormNoteBlock& block, QWidget* parent);

    // Where the kind's own views go, below the header.
    QVBoxLayout* body() const { return body_; }
    // Called by setBlock after block() holds the new block; `previous` is the one shown before
    // (the same block on the first call).
    virtual void showBlock(const FormNoteBlock& previous, bool isSelectingImage) = 0;
    virtual bool canDuplicate() const { return true; }

    void paintEvent(QPaintEvent* event) override;

private:
    FormNoteBlock block_;
    FormNoteBlockPlace place_;
    FormNoteBlockHeader* header_;
    QVBoxLayout* body_;
};

// A new editor for the block's kind, not yet shown: the caller gives it its block with setBlock.
FormNoteBlockEditor* makeFormNoteBlockEditor(const FormNoteBlock& block, const FormNoteAssetService& assets,
                                             QWidget* parent = nullptr);

}  // namespace sk
