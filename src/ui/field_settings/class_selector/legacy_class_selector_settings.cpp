/*
 * Stacks a note and two slot cards in one column and leaves all reading and writing of options to
 * the cards. The constructor sets no stored values, so the owner has to call refresh() to show
 * them.
 */
#include "ui/field_settings/class_selector/legacy_class_selector_settings.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/class_selector/legacy_slot_card.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {

// The update callback is copied into both cards, not moved, because each writes its own slot
// through it.
LegacyClassSelectorSettings::LegacyClassSelectorSettings(FieldOptionsUpdate update, QWidget* parent)
    : QWidget(parent),
      note_(dialogText({}, DialogTextStyle::small, this)),
      slotA_(new LegacySlotCard("slotA", update, this)),
      slotB_(new LegacySlotCard("slotB", update, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(note_);
    column->addWidget(slotA_);
    column->addWidget(slotB_);
    retranslate();
}

// Both cards get the whole options map and pick out their slot by key.
void LegacyClassSelectorSettings::refresh(const Json& options) {
    slotA_->refresh(options);
    slotB_->refresh(options);
}

void LegacyClassSelectorSettings::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void LegacyClassSelectorSettings::retranslate() {
    note_->setText(tr("This template still uses the legacy two-slot class selector settings. Existing templates stay "
                      "editable without forcing a migration."));
}

}  // namespace sk
