/*
 * Supplies the wording of the footer editor and the footer section. Words shared with the header
 * are fetched from CustomHeaderTexts, so they are translated once, in the header's context; the
 * others are translated here. The text is looked up at the time of the call, so a widget that
 * keeps a returned string must ask again after a language change.
 */
#include "ui/header_footer/custom_footer_texts.h"

#include "ui/header_footer/custom_header_texts.h"

namespace sk {

QString CustomFooterTexts::title() { return tr("Custom Footer"); }

QString CustomFooterTexts::blockCount(int count) {
    // Only exactly 1 takes the singular text; 0 gives "0 footer blocks".
    if (count == 1) return tr("1 footer block");
    //: %1 is a number other than 1.
    return tr("%1 footer blocks").arg(count);
}

// Turns a count and an index into one of the header's three positions. With two blocks index 1 is
// the right, with three it is the centre. A count below 2 gives the centre whatever the index, and
// an index past the last block gives the right.
QString CustomFooterTexts::positionLabel(int visibleBlocks, int blockIndex) {
    using Position = HeaderContentBlockPosition;
    Position position = Position::center;
    if (visibleBlocks == 2) {
        position = blockIndex == 0 ? Position::left : Position::right;
    } else if (visibleBlocks >= 3) {
        position = blockIndex == 0 ? Position::left : blockIndex == 1 ? Position::center : Position::right;
    }
    return CustomHeaderTexts::positionLabel(position);
}

QString CustomFooterTexts::prefixed(int visibleBlocks, int blockIndex, const QString& label) {
    // For two visible blocks, index 1 and "Block Label" this gives "Right - Block Label". The
    // separator is fixed and not translated.
    return positionLabel(visibleBlocks, blockIndex) + QStringLiteral(" - ") + label;
}

QString CustomFooterTexts::blockLabel() { return CustomHeaderTexts::blockLabel(); }
QString CustomFooterTexts::displayBlockLabelInExport() { return tr("Display Block Label in Export"); }

// An index other than 0 or 1 counts as the bottom slot; nothing is range checked.
QString CustomFooterTexts::slotLabel(int slotIndex) {
    switch (slotIndex) {
        case 0:
            return tr("Top Field");
        case 1:
            return tr("Middle Field");
        default:
            return tr("Bottom Field");
    }
}

QString CustomFooterTexts::preview() { return CustomHeaderTexts::preview(); }

QString CustomFooterTexts::fieldTypeName(FooterContentFieldType type) {
    // The types the header also has borrow its names; empty space, dropdown and drawing exist here
    // only as footer texts. A value outside the listed types reaches the end and gives an empty
    // string.
    switch (type) {
        case FooterContentFieldType::none:
            return CustomHeaderTexts::fieldTypeName(HeaderContentFieldType::none);
        case FooterContentFieldType::emptySpace:
            return tr("Empty Space");
        case FooterContentFieldType::textInput:
            return CustomHeaderTexts::fieldTypeName(HeaderContentFieldType::textInput);
        case FooterContentFieldType::label:
            return CustomHeaderTexts::fieldTypeName(HeaderContentFieldType::label);
        case FooterContentFieldType::dropdown:
            return tr("Dropdown");
        case FooterContentFieldType::image:
            return CustomHeaderTexts::fieldTypeName(HeaderContentFieldType::image);
        case FooterContentFieldType::drawing:
            return tr("Drawing");
    }
    return {};
}

// Whole texts rather than slotLabel() with a word added, so a translation can choose its own word
// order. The index is read as in slotLabel().
QString CustomFooterTexts::slotTypeLabel(int slotIndex) {
    switch (slotIndex) {
        case 0:
            return tr("Top Field Type");
        case 1:
            return tr("Middle Field Type");
        default:
            return tr("Bottom Field Type");
    }
}

QString CustomFooterTexts::hiddenSlotNote() { return tr("This slot is hidden from the footer layout."); }
QString CustomFooterTexts::emptySlotNote() { return tr("This slot stays empty in the footer layout."); }
QString CustomFooterTexts::drawingNote() {
    return tr("Users will draw one signature or sketch when filling the form.");
}
QString CustomFooterTexts::imageNote() { return tr("Users will attach one image when filling the form."); }
QString CustomFooterTexts::labelText() { return tr("Label Text"); }
QString CustomFooterTexts::displayedText() { return tr("Displayed text"); }
QString CustomFooterTexts::dropdownChoices() { return tr("Dropdown Choices"); }
QString CustomFooterTexts::dropdownChoicesHint() { return tr("Enter one choice per line"); }
QString CustomFooterTexts::dropdownHint() { return tr("Dropdown hint"); }
QString CustomFooterTexts::dropdownHintHint() { return tr("Text shown when no value is selected"); }
QString CustomFooterTexts::firstOptionDefault() { return tr("First Option As Default"); }
QString CustomFooterTexts::search() { return tr("Search"); }
QString CustomFooterTexts::cropHint() { return tr("Adjust the frame to fit the banner area before saving."); }
QString CustomFooterTexts::drawSignatureHere() { return tr("Draw signature here"); }
QString CustomFooterTexts::saveDrawing() { return tr("Save"); }
QString CustomFooterTexts::editDrawing() { return tr("Edit"); }
QString CustomFooterTexts::clearDrawing() { return tr("Clear"); }
QString CustomFooterTexts::saveDrawingFailed() { return tr("Failed to save footer drawing"); }

}  // namespace sk
