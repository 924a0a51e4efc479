#pragma once

#include "ui/header_footer/custom_footer_section_args.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace sk {

class FooterFieldSlot;
struct FieldInputEnvironment;

// One visible block of a custom footer section, as a content card: its heading (the label
// trimmed, else its position among the visible blocks: "Center" alone; "Left", "Right" of two;
// "Left", "Center", "Right" of three), which is also the label of its runtime fields, and its
// slots from top to bottom, 12 px apart. A slot of type none and a top slot of empty space show
// nothing.
class CustomFooterBlockCard final : public QWidget {
    Q_OBJECT
public:
    explicit CustomFooterBlockCard(const FieldInputEnvironment& environment, QWidget* parent = nullptr);

    // The block, with the section's arguments (the section keeps them alive).
    void showBlock(const FooterContentBlock& block, int visibleBlocks, int blockIndex,
                   const CustomFooterSectionArgs& args);
    // The slot of the runtime field of this id shown again, if it is here.
    void refreshField(const QString& fieldId);

    QLabel* heading() const { return heading_; }
    // Slot 0, 1 or 2; hidden when it shows nothing.
    FooterFieldSlot* slotView(int slotIndex) const { return slots_.value(slotIndex); }

protected:
    void changeEvent(QEvent* event) override;

private:
    const CustomFooterSectionArgs* args_ = nullptr;
    FooterContentBlock block_;
    int visibleBlocks_ = 1;
    int blockIndex_ = 0;
    QLabel* heading_;
    QList<FooterFieldSlot*> slots_;
};

}  // namespace sk
