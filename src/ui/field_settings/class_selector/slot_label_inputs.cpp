/*
 * Holds four text inputs in a grid and ties them to one callback, which is told which label
 * changed. Typing flows out through textChanged; stored texts flow in through showUnlessTyping(),
 * which blocks that signal so that a refresh does not come back as an edit.
 */
#include "ui/field_settings/class_selector/slot_label_inputs.h"

#include "ui/field_settings/settings_text_field.h"
#include "ui/widgets/text/app_text_field.h"

#include <QGridLayout>
#include <QSignalBlocker>

namespace sk {

SlotLabelInputs::SlotLabelInputs(std::function<void(Label, const QString&)> onTyped, QWidget* parent)
    : QWidget(parent),
      number_(makeSettingsTextField(nullptr, false, this)),
      name_(makeSettingsTextField(nullptr, false, this)),
      field_(makeSettingsTextField(nullptr, false, this)),
      note_(makeSettingsTextField(nullptr, false, this)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    const std::pair<AppTextField*, Label> fields[] = {
        {number_, Label::number}, {name_, Label::name}, {field_, Label::field}, {note_, Label::note}};
    int cell = 0;
    for (const auto& [input, label] : fields) {
        // Cells 0 to 3 land at (0,0), (0,1), (1,0) and (1,1), so the order of the list above is
        // the order on screen.
        grid->addWidget(input, cell / 2, cell % 2);
        ++cell;
        // Each connection keeps its own copy of onTyped, which must hold a function.
        connect(input, &AppTextField::textChanged, this,
                [onTyped, label](const QString& text) { onTyped(label, text); });
    }
}

void SlotLabelInputs::show(const Texts& texts) {
    showUnlessTyping(*number_, texts.number);
    showUnlessTyping(*name_, texts.name);
    showUnlessTyping(*field_, texts.field);
    showUnlessTyping(*note_, texts.note);
}

AppTextField* SlotLabelInputs::field(Label label) const {
    switch (label) {
    case Label::number: return number_;
    case Label::name: return name_;
    case Label::field: return field_;
    case Label::note: return note_;
    }
    return nullptr;
}

void showUnlessTyping(AppTextField& field, const QString& text) {
    // An input with the focus is skipped even when its text differs, so a refresh cannot replace a
    // half-typed word.
    if (field.input()->hasFocus() || field.text() == text) return;
    const QSignalBlocker quiet(&field);
    field.setText(text);
}

}  // namespace sk
