#pragma once

#include "domain/entities/form_note.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace sk {

class FormNoteAssetService;
class FormNoteReorderableList;

// The form builder's editor of a template's Form Note: the title "Form Note", a line on where the
// blocks go, the four buttons that append a block ("Add Text", "Add Image", "Add Divider", "Add
// Spacer"), and the blocks as editable cards, or a bordered box while there are none.
//
// The card keeps no copy of the note. Every change goes out through the signals below, which the
// builder answers by changing its note and giving the card the new one with setNote(); the block
// editors follow it. Main thread only; the asset service must outlive the card.
class FormNoteEditorCard final : public QWidget {
    Q_OBJECT
public:
    FormNoteEditorCard(const FormNote& note, const FormNoteAssetService& assets, bool isSelectingImage,
                       QWidget* parent = nullptr);

    // The note as the builder holds it now, and whether it is picking or preparing any Form Note
    // image (while it is, no image block can take another picture).
    void setNote(const FormNote& note);
    void setSelectingImage(bool isSelectingImage);
    const FormNote& note() const { return note_; }

    QPushButton* addTextButton() const { return addText_; }
    QPushButton* addImageButton() const { return addImage_; }
    QPushButton* addDividerButton() const { return addDivider_; }
    QPushButton* addSpacerButton() const { return addSpacer_; }
    // Shown while the note has no blocks.
    QLabel* emptyBox() const { return empty_; }
    FormNoteReorderableList* list() const { return list_; }

signals:
    void addTextBlockRequested();
    void addImageBlockRequested();
    void selectImageRequested(const sk::FormNoteImageBlock& block);
    void addDividerBlockRequested();
    void addSpacerBlockRequested();
    // `newIndex` counts the places before the block is taken out.
    void reorderBlocksRequested(int oldIndex, int newIndex);
    void replaceBlockRequested(const sk::FormNoteBlock& block);
    void deleteBlockRequested(const sk::FormNoteBlock& block);
    void duplicateBlockRequested(const sk::FormNoteBlock& block);
    void moveBlockUpRequested(const sk::FormNoteBlock& block);
    void moveBlockDownRequested(const sk::FormNoteBlock& block);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showNote();
    void retranslate();

    FormNote note_;
    bool isSelectingImage_;
    QLabel* title_;
    QLabel* about_;
    QPushButton* addText_;
    QPushButton* addImage_;
    QPushButton* addDivider_;
    QPushButton* addSpacer_;
    QLabel* empty_;
    FormNoteReorderableList* list_;
};

}  // namespace sk
