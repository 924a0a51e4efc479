#pragma once

#include "domain/entities/form_note.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The Form Note texts that the editor and the renderer both show.
class FormNoteTexts {
    Q_DECLARE_TR_FUNCTIONS(FormNoteTexts)
public:
    // "Text", "Image", "Divider", "Spacer": the title of a block of that kind.
    static QString blockTitle(FormNoteBlockType kind);
    // The Material icon of a block of that kind.
    static QString blockIconName(FormNoteBlockType kind);
    // "Form Note image": what a picture without alternative text is called.
    static QString imageLabel();
    static QString missingImage();
    // The trimmed alternative text when it holds more than blanks, else imageLabel().
    static QString imageLabelOf(const FormNoteImageBlock& block);
};

}  // namespace sk
