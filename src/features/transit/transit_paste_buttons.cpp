/*
 * Builds a Paste and a Clear button in a row, with the spare width after them, for the caller to
 * place.
 */
#include "features/transit/transit_paste_buttons.h"

#include "features/transit/transit_bulk_edit_texts.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace sk {

TransitPasteButtons transitPasteButtons(QWidget* parent) {
    // The row has no parent yet, so the caller has to put it into a layout.
    TransitPasteButtons buttons{new QHBoxLayout, new QPushButton(TransitBulkEditTexts::paste(), parent),
                                new QPushButton(TransitBulkEditTexts::clear(), parent)};
    applyButtonRole(*buttons.paste, ButtonRole::outlined);
    buttons.paste->setIcon(materialIcon(u"content_paste", buttonRoleForeground(ButtonRole::outlined)));
    applyButtonRole(*buttons.clear, ButtonRole::text);
    for (QPushButton* button : {buttons.paste, buttons.clear}) {
        // Keeps Enter in a dialog from pressing Paste or Clear.
        button->setAutoDefault(false);
        buttons.row->addWidget(button);
    }
    buttons.row->addStretch();
    return buttons;
}

}  // namespace sk
