#pragma once

#include "features/fill/class_selector/cells/class_selector_cell.h"

#include <QMargins>
#include <QString>
#include <QValidator>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace sk {

// How a typed answer's box is set up.
struct TextCellEditorOptions {
    QString text;  // what the box starts with
    QString hintText;
    std::optional<int> maxLength;
    bool multiline = false;  // up to 3 lines; Shift+Enter starts a new line
    // Where the text goes inside the cell's box (the cell paints its outline, label, prefix and
    // suffix around it).
    QMargins textMargins;
    // Refuses or filters what may be typed; null lets everything in.
    std::unique_ptr<QValidator> inputFilter;
    // The value the box's text stands for, reported after every change of it.
    std::function<Json(const QString&)> valueOf;
};

// The editor of number and text answers: a bare input over the text of the cell, which goes on
// painting its outline (in the focus colour), label, prefix and suffix around it. Its text is
// selected when it opens, so typing replaces it. Every change is reported at once; Enter ends
// (moving down), Tab and Shift+Tab end moving along, Escape cancels, and the focus leaving the box
// ends it where it is. While it is open its text is never replaced from outside, so a typed 007
// stays 007 while 7 is stored. The table keeps it between edits: making its input (styled on its
// own) costs more than the rest of an edit.
class TextCellEditor final : public ClassSelectorCellEditor {
    Q_OBJECT
public:
    TextCellEditor(TextCellEditorOptions options, ClassSelectorEditorCallbacks callbacks, QWidget* parent);
    ~TextCellEditor() override;

    QWidget* input() const;
    QString text() const;
    void start() override;
    bool keptBetweenEdits() const override { return true; }
    // Starts a new edit with these options; false (and nothing changed) when they ask for the
    // other kind of box (one line or several).
    bool reopen(TextCellEditorOptions options, ClassSelectorEditorCallbacks callbacks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Takes the options' text (reporting nothing), hint, limits and margins.
    void apply(TextCellEditorOptions options);
    void placeInput();
    void setText(const QString& text);

    std::unique_ptr<QValidator> inputFilter_;
    std::function<Json(const QString&)> valueOf_;
    std::optional<int> maxLength_;
    QMargins margins_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
};

// A cell typed into (a number or a text): its editor is a TextCellEditor made from the options the
// cell gives, or the one the table kept from an earlier edit, reopened with them.
template <class Cell>
class TypedAnswerCell : public Cell {
public:
    using Cell::Cell;

    ClassSelectorCellEditor* createEditor(QWidget* parent, const Json& shown, ClassSelectorEditorCallbacks callbacks,
                                          const ClassSelectorCellEnvironment&) const final {
        return new TextCellEditor(editorOptions(shown, parent->font()), std::move(callbacks), parent);
    }
    bool reopenEditor(ClassSelectorCellEditor& editor, const Json& shown,
                      const ClassSelectorEditorCallbacks& callbacks) const final {
        auto* text = qobject_cast<TextCellEditor*>(&editor);
        return text && text->reopen(editorOptions(shown, editor.font()), callbacks);
    }

protected:
    // The box for an edit starting from the shown value; `font` is the table's.
    virtual TextCellEditorOptions editorOptions(const Json& shown, const QFont& font) const = 0;
};

}  // namespace sk
