#pragma once

#include "features/fill/class_selector/cells/class_selector_cell.h"

#include <QString>
#include <QValidator>

#include <functional>
#include <memory>
#include <optional>



namespace sk {

class AppTextField;

// How a typed answer's box is set up.
struct TextCellEditorOptions {
    QString text;  // what the box starts with
    QString labelText;
    QString hintText;
    QString prefixText;
    QString suffixText;
    std::optional<int> maxLength;
    bool multiline = false;  // up to 3 lines; Shift+Enter starts a new line
    // Refuses or filters what may be typed; null lets everything in.
    std::unique_ptr<QValidator> inputFilter;
    // The value the box's text stands for, reported after every change of it.
    std::function<Json(const QString&)> valueOf;
};

// The editor of number and text answers: the program's outlined text field over the cell, its
// text selected when it opens (typing replaces it). Every change is reported at once; Enter ends (moving down), Tab and Shift+Tab end moving along,
// Escape cancels, and the focus leaving the box ends it where it is. While it is open its text is
// never replaced from outside, so a typed 007 stays 007 while 7 is stored.
class TextCellEditor final : public ClassSelectorCellEditor {
    Q_OBJECT
public:
    TextCellEditor(TextCellEditorOptions options, ClassSelectorEditorCallbacks callbacks, QWidget* parent);
    ~TextCellEditor() override;

    AppTextField* field() const { return field_; }
    void start() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QValidator> inputFilter_;
    std::function<Json(const QString&)> valueOf_;
    bool multiline_ = false;
    AppTextField* field_ = nullptr;
};

}  // namespace sk
