#pragma once

#include "features/fill/class_selector/cells/class_selector_cell.h"
#include "features/fill/class_selector/cells/typed_cell_options.h"

#include <QMargins>
#include <QString>
#include <QValidator>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLineEdit;
class QPlainTextEdit;

namespace sk {

// The editor of number and text answers: a bare input over the text of the cell, which goes on
// painting its outline (in the focus colour), label, prefix and suffix around it. Its text is
// selected when it opens, so typing replaces it. Every change is reported at once; Enter ends
// (moving down), Tab and Shift+Tab end moving along, Escape cancels, and the focus leaving the box
// ends it where it is. While it is open its text is never replaced from outside, so a typed 007
// stays 007 while 7 is stored. The table types one line in its own cell (ClassSelectorTyping);
// this box edits a text of several lines there, and every typed answer of a cell on its own.
class TextCellEditor final : public ClassSelectorCellEditor {
    Q_OBJECT
public:
    TextCellEditor(TypedCellOptions options, ClassSelectorEditorCallbacks callbacks, QWidget* parent);
    ~TextCellEditor() override;

    QWidget* input() const;
    QString text() const;
    void start() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Takes the options' text (reporting nothing), hint, limits and margins.
    void apply(TypedCellOptions options);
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
// cell gives; the table types a single line in place with the same options.
template <class Cell>
class TypedAnswerCell : public Cell {
public:
    using Cell::Cell;

    ClassSelectorCellEditor* createEditor(QWidget* parent, const Json& shown, ClassSelectorEditorCallbacks callbacks,
                                          const ClassSelectorCellEnvironment&) const final {
        return new TextCellEditor(editorOptions(shown, parent->font()), std::move(callbacks), parent);
    }
    std::optional<TypedCellOptions> typedInPlace(const Json& shown, const QFont& font) const final {
        TypedCellOptions options = editorOptions(shown, font);
        if (options.multiline) return std::nullopt;
        return options;
    }

protected:
    // The edit starting from the shown value; `font` is the table's.
    virtual TypedCellOptions editorOptions(const Json& shown, const QFont& font) const = 0;
};

}  // namespace sk
