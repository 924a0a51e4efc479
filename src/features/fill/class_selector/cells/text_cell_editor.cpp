#include "features/fill/class_selector/cells/text_cell_editor.h"

#include "features/fill/class_selector/cells/class_selector_cell_painting.h"
#include "ui/fields/character_filter.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QValidator>

namespace sk {

TextCellEditor::TextCellEditor(TextCellEditorOptions options, ClassSelectorEditorCallbacks callbacks, QWidget* parent)
    : ClassSelectorCellEditor(std::move(callbacks), parent),
      inputFilter_(std::move(options.inputFilter)),
      valueOf_(std::move(options.valueOf)),
      multiline_(options.multiline) {
    AppTextField::Options field;
    field.initialValue = options.text;
    field.decoration.outlined = true;
    field.decoration.dense = true;
    field.decoration.labelText = options.labelText;
    field.decoration.hintText = options.hintText;
    field.decoration.prefixText = options.prefixText;
    field.decoration.suffixText = options.suffixText;
    field.decoration.contentPadding = QMargins(kCellPadding, kCellPadding, kCellPadding, kCellPadding);
    field.decoration.alignLabelWithHint = options.multiline;
    field.maxLines = options.multiline ? 3 : 1;
    field.maxLength = options.maxLength;
    field.inputFormatter = options.multiline ? nullptr : inputFilter_.get();
    field.textStyle = cellTextFont(font());
    field_ = new AppTextField(std::move(field), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field_);
    setFocusProxy(field_->input());
    field_->input()->installEventFilter(this);
    setAutoFillBackground(true);

    connect(field_, &AppTextField::textChanged, this, [this](const QString& text) {
        // A multi-line box takes no validator: what the filter refuses goes after the change.
        if (auto* filter = dynamic_cast<CharacterFilter*>(inputFilter_.get()); filter && multiline_) {
            const QString kept = filter->filtered(text);
            if (kept != text) {
                field_->setText(kept);  // reports the kept text through this signal again
                field_->plainTextEdit()->moveCursor(QTextCursor::End);
                return;
            }
        }
        report(valueOf_(text));
    });
}

TextCellEditor::~TextCellEditor() = default;

void TextCellEditor::start() {
    // The table selected the text, so that typing replaces it, as in a spreadsheet.
    field_->input()->setFocus(Qt::OtherFocusReason);
}

bool TextCellEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_->input() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (multiline_ && (key->modifiers() & Qt::ShiftModifier)) break;
                finish(ClassSelectorEditorExit::down);
                return true;
            case Qt::Key_Escape: cancel(); return true;
            case Qt::Key_Tab: finish(ClassSelectorEditorExit::next); return true;
            case Qt::Key_Backtab: finish(ClassSelectorEditorExit::previous); return true;
            default: break;
        }
    }
    if (watched == field_->input() && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            !isAncestorOf(QApplication::focusWidget()))
            finish(ClassSelectorEditorExit::stay);
    }
    return ClassSelectorCellEditor::eventFilter(watched, event);
}

}  // namespace sk
