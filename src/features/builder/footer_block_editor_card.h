#pragma once

#include "domain/entities/custom_footer_settings.h"

#include <QWidget>

class QLabel;

namespace sk {

class AppTextField;
class FooterFieldEditor;
class ToggleTextButton;

// The card that edits one visible block of a custom page footer: the block's position among the
// visible blocks as heading ("Center" alone; "Left", "Right" of two; "Left", "Center", "Right"
// of three), the block label ("<position> - Block Label", stored as typed) and "Display Block
// Label in Export", then the editors of its top, middle and bottom slots. Every edit goes out as the whole block through blockChanged(). A block handed
// in with showBlock() reaches the label box after the frame, unless the box has the focus, so what
// is being typed stays as typed. Every control is reached with Tab.
class FooterBlockEditorCard final : public QWidget {
    Q_OBJECT
public:
    FooterBlockEditorCard(FooterContentBlock block, int visibleBlocks, int blockIndex, QWidget* parent = nullptr);

    void showBlock(const FooterContentBlock& block, int visibleBlocks);
    const FooterContentBlock& block() const { return block_; }
    int blockIndex() const { return blockIndex_; }

    QLabel* heading() const { return heading_; }
    AppTextField* labelBox() const { return label_; }
    ToggleTextButton* displayLabelToggle() const { return displayLabel_; }
    // The editor of slot 0, 1 or 2.
    FooterFieldEditor* slotEditor(int slotIndex) const { return slots_.value(slotIndex); }
    // The image slots of these field ids show a pick under way.
    void showPicking(const QStringList& fieldIds);

signals:
    void blockChanged(const FooterContentBlock& block);
    // An image slot's "Pick Image".
    void pickImageRequested(const QString& fieldId);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    FooterContentBlock block_;
    int visibleBlocks_;
    const int blockIndex_;
    bool syncing_ = false;  // the label box is being brought to the stored label
    QLabel* heading_;
    AppTextField* label_;
    ToggleTextButton* displayLabel_;
    QList<FooterFieldEditor*> slots_;
};

}  // namespace sk
