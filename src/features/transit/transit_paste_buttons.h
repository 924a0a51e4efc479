#pragma once

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace sk {

// The row the paste fields of the bulk edits share: the outlined "Paste" with a clipboard icon
// and the text button "Clear", at the start; neither is a default button.
struct TransitPasteButtons {
    QHBoxLayout* row;
    QPushButton* paste;
    QPushButton* clear;
};
TransitPasteButtons transitPasteButtons(QWidget* parent);

}  // namespace sk
