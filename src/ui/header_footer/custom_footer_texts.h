#pragma once

#include "domain/entities/custom_footer_settings.h"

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

    // The slot editors.
    static QString fieldTypeName(FooterContentFieldType type);
    // "Top Field Type", "Middle Field Type" or "Bottom Field Type" for slot 0, 1 or 2.
    static QString slotTypeLabel(int slotIndex);
    static QString hiddenSlotNote();
    static QString emptySlotNote();
    static QString drawingNote();
    static QString imageNote();
    static QString labelText();
    // The hint of "Label Text", and what an empty label slot shows.
    static QString displayedText();
    static QString dropdownChoices();
    static QString dropdownChoicesHint();
    static QString dropdownHint();
    static QString dropdownHintHint();
    static QString firstOptionDefault();
    static QString search();
    static QString cropHint();

    // The section and the drawing pad.
    static QString drawSignatureHere();
    static QString saveDrawing();
    static QString editDrawing();
    static QString clearDrawing();
    static QString saveDrawingFailed();
};

}  // namespace sk
