#pragma once

#include "ui/form_note/form_note_block_editor.h"

namespace sk {

class AppTextField;

// A text block: the header and a multi-line Markdown field of at least four lines that grows with
// its text. Every keystroke sends the block with the text exactly as typed. A new copy of the
// block from outside replaces the field's text only when its Markdown changed and differs from
// what the field holds, so the field's own echo never moves the cursor.
class FormNoteTextBlockEditor final : public FormNoteBlockEditor {
    Q_OBJECT
public:
    FormNoteTextBlockEditor(const FormNoteBlock& block, QWidget* parent = nullptr);

    AppTextField* field() const { return field_; }

protected:
    void showBlock(const FormNoteBlock& previous, bool isSelectingImage) override;
    void changeEvent(QEvent* event) override;

private:
    const FormNoteTextBlock& textBlock() const { return std::get<FormNoteTextBlock>(block()); }

    AppTextField* field_;
    bool applying_ = false;
};

}  // namespace sk
