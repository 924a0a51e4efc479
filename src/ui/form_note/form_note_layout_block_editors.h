#pragma once

#include "ui/form_note/form_note_block_editor.h"

class QLabel;
class QSlider;

namespace sk {

// A divider block: the header and, as its preview, a horizontal line.
class FormNoteDividerBlockEditor final : public FormNoteBlockEditor {
    Q_OBJECT
public:
    FormNoteDividerBlockEditor(const FormNoteBlock& block, QWidget* parent = nullptr);

protected:
    void showBlock(const FormNoteBlock&, bool) override {}
};

// A spacer block: the header, "Spacer Height" with the height in pixels, and a slider from 5 to 35
// in steps of one pixel (the arrow keys move it from the keyboard). A stored height outside 5..35
// shows held to it; each move of the slider sends the block with the whole-pixel height.
class FormNoteSpacerBlockEditor final : public FormNoteBlockEditor {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 5;
    static constexpr int kMaxHeight = 35;

    FormNoteSpacerBlockEditor(const FormNoteBlock& block, QWidget* parent = nullptr);

    QSlider* slider() const { return slider_; }
    // "20 px": the height as shown beside the caption.
    QString heightText() const;

protected:
    void showBlock(const FormNoteBlock& previous, bool isSelectingImage) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* caption_;
    QLabel* value_;
    QSlider* slider_;
    bool applying_ = false;
};

}  // namespace sk
