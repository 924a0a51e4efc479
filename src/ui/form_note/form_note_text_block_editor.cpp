/*
 * Joins a Markdown field to the block held by the base class. Typing sends a changed copy of the
 * block out as a request, and showBlock brings outside changes back into the field.
 */
#include "ui/form_note/form_note_text_block_editor.h"

#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QVBoxLayout>

namespace sk {
namespace {

QString hintText() {
    return FormNoteTextBlockEditor::tr("Write markdown notes, reminders, examples, or rubric guidance here.");
}

}  // namespace

FormNoteTextBlockEditor::FormNoteTextBlockEditor(const FormNoteBlock& block, QWidget* parent)
    : FormNoteBlockEditor(block, parent) {
    AppTextField::Options options;
    options.initialValue = textBlock().markdown;
    options.decoration.outlined = true;
    options.decoration.hintText = hintText();
    options.minLines = 4;
    options.maxLines = std::nullopt;
    field_ = new AppTextField(std::move(options), this);
    body()->addWidget(field_);
    connect(field_, &AppTextField::textChanged, this, [this](const QString& text) {
        // setText in showBlock can raise this signal too; without the flag, text arriving from
        // outside would be sent back as if the user had typed it.
        if (applying_) return;
        FormNoteTextBlock changed = textBlock();
        changed.markdown = text;
        Q_EMIT replaceRequested(changed);
    });
}

void FormNoteTextBlockEditor::showBlock(const FormNoteBlock& previous, bool) {
    const QString& markdown = textBlock().markdown;
    // The previous block must also be a text block, as std::get throws otherwise.
    if (markdown == std::get<FormNoteTextBlock>(previous).markdown || markdown == field_->text()) return;
    applying_ = true;
    field_->setText(markdown);
    applying_ = false;
}

void FormNoteTextBlockEditor::changeEvent(QEvent* event) {
    // The hint was translated when set, so a language change has to set it again.
    if (event->type() == QEvent::LanguageChange) field_->setLabelAndHint({}, hintText());
    FormNoteBlockEditor::changeEvent(event);
}

}  // namespace sk
