#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of a custom page footer's editor and of the section that shows it, in the installed
// language: one context for the translator. The position words and "Preview" are the header's.
class CustomFooterTexts {
    Q_DECLARE_TR_FUNCTIONS(CustomFooterTexts)
public:
    static QString title();
    // "1 footer block" / "3 footer blocks".
    static QString blockCount(int count);
    // The position of block `blockIndex` (0..2) among `visibleBlocks`: one block stands in the
    // centre, two at the left and the right, three at the left, the centre and the right.
    static QString positionLabel(int visibleBlocks, int blockIndex);
    // "Left - Block Label": a box's label on the card of that block.
    static QString prefixed(int visibleBlocks, int blockIndex, const QString& label);
    static QString blockLabel();
    static QString displayBlockLabelInExport();
    // "Top Field", "Middle Field" or "Bottom Field" for slot 0, 1 or 2.
    static QString slotLabel(int slotIndex);
    // The heading of the editor's preview.
    static QString preview();
};

}  // namespace sk
