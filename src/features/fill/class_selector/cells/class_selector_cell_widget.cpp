/*
 * Runs a single answer cell as a standalone widget. Layout, painting and the meaning of values
 * come from the shared cell; the widget keeps the reported value beside the form the cell shows
 * for it. Keys and clicks either set a value at once or open an editor laid over the cell, whose
 * callbacks come back through setValue and closeEditor. After construction the value changes only
 * in setValue, which keeps the shown value, the repaint and the signal together.
 */
#include "features/fill/class_selector/cells/class_selector_cell_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace sk {

// shown_ is worked out from cell_ and value_, so both must stay declared before it in the class:
// members are initialised in declaration order.
ClassSelectorCellWidget::ClassSelectorCellWidget(SharedClassSelectorCell cell, Json value,
                                                 const ClassSelectorCellEnvironment& environment, QWidget* parent)
    : QWidget(parent), cell_(std::move(cell)), value_(std::move(value)), shown_(cell_->shownValue(value_)),
      environment_(environment) {
    setFocusPolicy(cell_->input() == ClassSelectorCellInput::none ? Qt::NoFocus : Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

ClassSelectorCellWidget::~ClassSelectorCellWidget() = default;

QSize ClassSelectorCellWidget::sizeHint() const { return {220, heightForWidth(220)}; }

int ClassSelectorCellWidget::heightForWidth(int width) const { return cell_->heightFor(width, font()); }

// Emits on each call, even for an equal value, and only after shown_ has been renewed, so a slot
// sees the new state.
void ClassSelectorCellWidget::setValue(Json value) {
    value_ = std::move(value);
    shown_ = cell_->shownValue(value_);
    update();
    Q_EMIT valueChanged(value_);
}

void ClassSelectorCellWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ClassSelectorCellLook look;
    look.colors = SchemeColors::of(this);
    look.font = font();
    look.editing = editor_ != nullptr;
    // hasFocus() is false while a child holds the focus, so an open editor counts as focus too.
    look.focused = hasFocus() || look.editing;
    look.hovered = underMouse();
    cell_->paint(painter, rect(), shown_, look);
}

void ClassSelectorCellWidget::activate() {
    switch (cell_->input()) {
        case ClassSelectorCellInput::toggle: setValue(cell_->toggled(shown_)); break;
        case ClassSelectorCellInput::type:
        case ClassSelectorCellInput::open: openEditor(nullptr); break;
        case ClassSelectorCellInput::none: break;
    }
}

void ClassSelectorCellWidget::keyPressEvent(QKeyEvent* event) {
    // A key that reaches the cell while its editor is open belongs to the editor.
    if (editor_) {
        QCoreApplication::sendEvent(editor_->focusProxy() ? editor_->focusProxy() : editor_.data(), event);
        return;
    }
    const ClassSelectorCellInput input = cell_->input();
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    if ((key == Qt::Key_F2 && input == ClassSelectorCellInput::type) ||
        (input == ClassSelectorCellInput::open && (key == Qt::Key_F4 || key == Qt::Key_Space || (alt && key == Qt::Key_Down))) ||
        (input == ClassSelectorCellInput::toggle && key == Qt::Key_Space))
        return activate();
    const QString text = event->text();
    // Enter, Escape, Tab and Backspace carry control characters, which isPrint() rejects, so they
    // go on to the base class. Space is printable and starts typing here.
    if (input == ClassSelectorCellInput::type && !text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & Qt::ControlModifier))
        return openEditor(event);
    QWidget::keyPressEvent(event);
}

void ClassSelectorCellWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return QWidget::mouseReleaseEvent(event);
    setFocus(Qt::MouseFocusReason);
    if (const auto clicked = cell_->valueClickedAt(rect(), event->position().toPoint(), shown_, font()))
        return setValue(*clicked);
    activate();
}

void ClassSelectorCellWidget::openEditor(QKeyEvent* typed) {
    if (editor_) return;
    const Json started = value_;
    ClassSelectorEditorCallbacks callbacks;
    callbacks.changed = [this](const Json& value) { setValue(value); };
    callbacks.finished = [this](ClassSelectorEditorExit) { closeEditor(); };
    // Edits reach value_ while the editor is still open, so cancelling puts back the copy taken at
    // opening; if nothing changed, no signal goes out.
    callbacks.cancelled = [this, started] {
        if (value_ != started) setValue(started);
        closeEditor();
    };
    editor_ = cell_->createEditor(this, shown_, std::move(callbacks), environment_);
    if (!editor_) return;
    editor_->setGeometry(rect());
    editor_->show();
    editor_->start();
    QWidget* input = editor_->focusProxy() ? editor_->focusProxy() : editor_.data();
    // Typing replaces the text, as in the table.
    if (auto* line = qobject_cast<QLineEdit*>(input)) line->selectAll();
    if (typed && editor_) QCoreApplication::sendEvent(input, typed);
    update();
}

void ClassSelectorCellWidget::closeEditor() {
    if (!editor_) return;
    // Asked before hide(), since hiding a widget that holds the focus moves the focus away.
    const bool focusWasInside = editor_->isAncestorOf(QApplication::focusWidget());
    editor_->hide();
    // This can run from the editor's own callbacks, so deleting at once would destroy an object
    // whose code is still running. Clearing the pointer makes the cell count as closed already.
    editor_->deleteLater();
    editor_ = nullptr;
    if (focusWasInside) setFocus(Qt::OtherFocusReason);
    update();
}

void ClassSelectorCellWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (editor_) editor_->setGeometry(rect());
}

void ClassSelectorCellWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void ClassSelectorCellWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace sk
