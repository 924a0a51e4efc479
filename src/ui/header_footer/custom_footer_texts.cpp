#include "ui/header_footer/custom_footer_texts.h"

#include "ui/header_footer/custom_header_texts.h"

namespace sk {

QString CustomFooterTexts::title() { return tr("Custom Footer"); }

QString CustomFooterTexts::blockCount(int count) {
    if (count == 1) return tr("1 footer block");
    //: %1 is a number other than 1.
    return tr("%1 footer blocks").arg(count);
}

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
    return positionLabel(visibleBlocks, blockIndex) + QStringLiteral(" - ") + label;
}

QString CustomFooterTexts::blockLabel() { return CustomHeaderTexts::blockLabel(); }
QString CustomFooterTexts::displayBlockLabelInExport() { return tr("Display Block Label in Export"); }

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

}  // namespace sk
