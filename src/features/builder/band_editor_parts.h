#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "domain/schema/text_input_suggestion_source.h"
#include "ui/fields/field_display_mode.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/deferred_text_sync.h"

#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>

#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace sk {

// What the block cards of the custom header and footer editors are built of alike.

// A column of one type's settings, 10 px between its rows, laid in `*layout`.
inline QWidget* bandEditorColumn(QWidget* parent, QVBoxLayout** layout) {
    auto* widget = new QWidget(parent);
    *layout = new QVBoxLayout(widget);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(10);
    return widget;
}

// The text of a box or a toggle that has none.
inline QString noBandText() { return {}; }

// The texts of a toggle, by the option key it writes.
struct BandToggleText {
    const char* key;
    QString (*label)();
    QString (*tooltip)();
};

// Gives each toggle its texts; `toggleOf` finds a toggle by its key (null: not on this card).
template <class Texts, class ToggleOf>
void retranslateBandToggles(const Texts& texts, ToggleOf toggleOf) {
    for (const BandToggleText& text : texts) {
        if (ToggleTextButton* button = toggleOf(QLatin1String(text.key))) {
            button->setText(text.label());
            button->setToolTip(text.tooltip());
        }
    }
}

// Brings each box to its stored text after the frame, leaving alone the box that has the focus;
// `syncing` holds while a box is being set, so its edit is not taken for the teacher's.
template <class Box, class StoredText>
void syncBandBoxes(QObject* owner, const QMap<Box, AppTextField*>& boxes, StoredText storedText, bool& syncing) {
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        AppTextField* field = it.value();
        DeferredTextSyncOptions options;
        options.focusNode = field->input();
        options.beforeSet = [&syncing] { syncing = true; };
        options.afterSet = [&syncing] { syncing = false; };
        if (field->lineEdit()) {
            scheduleDeferredTextControllerSync(owner, field->lineEdit(), storedText(it.key()), options);
        } else {
            scheduleDeferredTextControllerSync(owner, field->plainTextEdit(), storedText(it.key()), options);
        }
    }
}

// The arguments of a header or footer editor's preview: the builder preview mode over the
// editor's preview values, its changes and suggestion sources handed back to the editor.
template <class SectionArgs, class Editor>
SectionArgs builderPreviewArgs(Editor* editor, const QMap<QString, Json>& values) {
    SectionArgs args;
    args.mode = FieldDisplayMode::builderPreview;
    args.valueResolver = [&values](const FormField& field) -> std::optional<Json> {
        const auto found = values.constFind(field.id);
        if (found == values.cend()) return std::nullopt;
        return *found;
    };
    args.onValueChanged = [editor](const FormField& field, const std::optional<Json>& value) {
        editor->setPreviewValue(field.id, value);
    };
    args.onSuggestionSourceSelected = [editor](const FormField& field,
                                               const TextInputSuggestionSourceSelection& selection) {
        editor->chooseSuggestionSource(field.id, selection);
    };
    return args;
}

}  // namespace sk
