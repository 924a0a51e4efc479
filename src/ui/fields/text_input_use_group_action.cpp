/*
 * Shows a tool button that opens the suggestion source dialog for one field and passes the choice
 * to a callback. The field is a copy taken at construction, and the dialog starts from the source
 * stored in it. Visibility is settled once from field and mode, while the tooltip and icon follow
 * language and palette.
 */
#include "ui/fields/text_input_use_group_action.h"

#include "domain/schema/choice_sources.h"
#include "ui/fields/text_input_suggestion_source_dialog.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QPointer>

namespace sk {

// The environment is kept by reference and must outlive the button. The body reads field_ and
// onSelected_, since the parameters have been moved from.
TextInputUseGroupAction::TextInputUseGroupAction(FormField field, FieldDisplayMode mode, OnSelected onSelected,
                                                 const FieldInputEnvironment& environment, QWidget* parent)
    : QToolButton(parent), field_(std::move(field)), onSelected_(std::move(onSelected)), environment_(environment) {
    setObjectName(QStringLiteral("use-group-action-%1-%2").arg(field_.id, modeName(mode)));
    setAutoRaise(true);
    setIconSize(QSize(20, 20));
    setIcon(materialIcon(u"list", palette().color(QPalette::ButtonText)));
    setVisible(showsFor(field_, mode));
    setEnabled(static_cast<bool>(onSelected_));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    retranslate();
    connect(this, &QToolButton::clicked, this, &TextInputUseGroupAction::choose);
}

bool TextInputUseGroupAction::showsFor(const FormField& field, FieldDisplayMode mode) {
    const bool mayChoose = mode == FieldDisplayMode::builder || mode == FieldDisplayMode::builderPreview ||
                           mode == FieldDisplayMode::fill;
    return mayChoose && textInputAllowsUseGroup(field);
}

void TextInputUseGroupAction::choose() {
    if (!onSelected_) return;
    // Events keep running while the dialog is open and may delete this button. The guarded pointer
    // then turns null, and onSelected_, a member, is not touched.
    const QPointer<TextInputUseGroupAction> alive(this);
    const std::optional<TextInputSuggestionSourceSelection> chosen = showTextInputSuggestionSourceDialog(
        this, environment_, textInputSuggestionSourceIdForField(field_),
        textInputSuggestionSourceTypeForField(field_));
    if (chosen && alive) onSelected_(*chosen);
}

void TextInputUseGroupAction::retranslate() {
    setToolTip(tr("Use Group"));
    setAccessibleName(tr("Use Group"));
}

void TextInputUseGroupAction::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    // The icon is made in a fixed colour, so a new palette needs a new icon.
    if (event->type() == QEvent::PaletteChange) setIcon(materialIcon(u"list", palette().color(QPalette::ButtonText)));
    QToolButton::changeEvent(event);
}

}  // namespace sk
