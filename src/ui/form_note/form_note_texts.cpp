/*
 * Maps block kinds to titles and icon names, and supplies the wording for images. Texts are
 * translated on each call, so they follow the current language.
 */
#include "ui/form_note/form_note_texts.h"

namespace sk {

QString FormNoteTexts::blockTitle(FormNoteBlockType kind) {
    switch (kind) {
        case FormNoteBlockType::text:
            return tr("Text");
        case FormNoteBlockType::image:
            return tr("Image");
        case FormNoteBlockType::divider:
            return tr("Divider");
        case FormNoteBlockType::spacer:
            return tr("Spacer");
    }
    // Reached only by a value outside the four kinds, which is treated as text.
    return tr("Text");
}

QString FormNoteTexts::blockIconName(FormNoteBlockType kind) {
    switch (kind) {
        case FormNoteBlockType::text:
            // Icon names are lookup keys, so they are not translated.
            return QStringLiteral("notes");
        case FormNoteBlockType::image:
            return QStringLiteral("image");
        case FormNoteBlockType::divider:
            return QStringLiteral("horizontal_rule");
        case FormNoteBlockType::spacer:
            return QStringLiteral("height");
    }
    return QStringLiteral("notes");
}

QString FormNoteTexts::imageLabel() { return tr("Form Note image"); }

QString FormNoteTexts::missingImage() { return tr("This Form Note image is missing from local storage."); }

QString FormNoteTexts::imageLabelOf(const FormNoteImageBlock& block) {
    // Absent, empty and blank alternative texts all fall back to the general label.
    const QString alt = block.altText.value_or(QString()).trimmed();
    return alt.isEmpty() ? imageLabel() : alt;
}

}  // namespace sk
