#include "features/fill/class_selector/cells/text_cell_editor.h"

#include "features/fill/class_selector/cells/class_selector_cell_painting.h"
#include "ui/fields/character_filter.h"
#include "ui/theme/widget_palette.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace sk {
namespace {

// A line edit's own limit when none is set.
constexpr int kLineEditMaxLength = 32767;

// A character typed without a command key goes into the box and no shortcut takes it, as the box
// itself would decide, but without asking the platform for the bindings of every editing command
// on each keystroke first.
bool overridesShortcut(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    const QString text = key.text();
    return (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier || modifiers == Qt::KeypadModifier) &&
           key.key() < Qt::Key_Escape && !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace

TextCellEditor::TextCellEditor(TypedCellOptions options, ClassSelectorEditorCallbacks callbacks, QWidget* parent)
    : ClassSelectorCellEditor(std::move(callbacks), parent) {
    const QFont font = cellTextFont(this->font());
    if (options.multiline) {
        plain_ = new QPlainTextEdit(this);
        // The inputs draw no frame or fill of their own: the cell under them is their face.
        setSeeThroughBase(*plain_);
        plain_->setFrameShape(QFrame::NoFrame);
        plain_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        plain_->document()->setDocumentMargin(0);
        plain_->setFont(font);
        connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
            QString text = plain_->toPlainText();
            // A multi-line box takes no validator: what the filter or the length refuses goes after the change.
            if (auto* filter = dynamic_cast<CharacterFilter*>(inputFilter_.get())) text = filter->filtered(text);
            if (maxLength_ && text.size() > *maxLength_) text.truncate(*maxLength_);
            if (text != plain_->toPlainText()) return setText(text);  // reports through this signal again
            report(valueOf_(text));
        });
    } else {
        line_ = new QLineEdit(this);
        setSeeThroughBase(*line_);
        line_->setFrame(false);
        line_->setFont(font);
        connect(line_, &QLineEdit::textChanged, this, [this](const QString& text) { report(valueOf_(text)); });
    }
    setFocusProxy(input());
    input()->installEventFilter(this);
    // Seen through: the cell under it paints the box.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    apply(std::move(options));
}

void TextCellEditor::apply(TypedCellOptions options) {
    // The starting text is no change of the answer.
    const QSignalBlocker quiet(input());
    valueOf_ = std::move(options.valueOf);
    maxLength_ = options.maxLength;
    margins_ = options.textMargins;
    if (line_) {
        // The line edit must never point at a validator that is gone.
        line_->setValidator(nullptr);
        inputFilter_ = std::move(options.inputFilter);
        line_->setPlaceholderText(options.hintText);
        // Setting the limit sets the text again, laying it out once more, even when it is the same.
        const int limit = maxLength_.value_or(kLineEditMaxLength);
        if (line_->maxLength() != limit) line_->setMaxLength(limit);
        line_->setText(options.text);
        line_->setValidator(inputFilter_.get());
    } else {
        inputFilter_ = std::move(options.inputFilter);
        plain_->setPlaceholderText(options.hintText);
        plain_->setPlainText(options.text);
        plain_->selectAll();
    }
    placeInput();
}

TextCellEditor::~TextCellEditor() {
    // The validator goes first; the line edit must not keep pointing at it.
    if (line_) line_->setValidator(nullptr);
}

QWidget* TextCellEditor::input() const { return line_ ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(plain_); }

QString TextCellEditor::text() const { return line_ ? line_->text() : plain_->toPlainText(); }

void TextCellEditor::setText(const QString& text) {
    if (line_) return line_->setText(text);
    plain_->setPlainText(text);
    plain_->moveCursor(QTextCursor::End);
}

void TextCellEditor::start() {
    // The table selected the text, so that typing replaces it, as in a spreadsheet.
    input()->setFocus(Qt::OtherFocusReason);
}

void TextCellEditor::resizeEvent(QResizeEvent* event) {
    ClassSelectorCellEditor::resizeEvent(event);
    placeInput();
}

void TextCellEditor::placeInput() {
    if (plain_) return plain_->setGeometry(rect().marginsRemoved(margins_));
    // One line sits in the middle of the cell, between the margins at its sides.
    const QRect across = rect().marginsRemoved(QMargins(margins_.left(), 0, margins_.right(), 0));
    const int height = std::min(across.height(), line_->sizeHint().height());
    line_->setGeometry(across.left(), across.center().y() - height / 2 + 1, across.width(), height);
}

bool TextCellEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == input() && event->type() == QEvent::ShortcutOverride && overridesShortcut(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    if (watched == input() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (plain_ && (key->modifiers() & Qt::ShiftModifier)) break;
                finish(ClassSelectorEditorExit::down);
                return true;
            case Qt::Key_Escape: cancel(); return true;
            case Qt::Key_Tab: finish(ClassSelectorEditorExit::next); return true;
            case Qt::Key_Backtab: finish(ClassSelectorEditorExit::previous); return true;
            default: break;
        }
    }
    if (watched == input() && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            !isAncestorOf(QApplication::focusWidget()))
            finish(ClassSelectorEditorExit::stay);
    }
    return ClassSelectorCellEditor::eventFilter(watched, event);
}

}  // namespace sk
