/*
 * Builds the picture controls of an image block, adds them to the caller's layout and returns
 * plain pointers to them. The widgets belong to `parent`, and the note and both buttons start
 * without text, for the caller to fill.
 */
#include "features/builder/band_image_pick.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/header_footer/header_image_square.h"
#include "ui/widgets/buttons/button_role.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

BandImagePick addBandImagePick(QWidget* parent, QVBoxLayout* layout, int squareSide) {
    BandImagePick pick{};
    pick.square = new HeaderImageSquare(squareSide, parent);
    layout->addWidget(pick.square, 0, Qt::AlignLeft);
    pick.note = dialogText({}, DialogTextStyle::small, parent);
    layout->addWidget(pick.note);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    pick.pick = new QPushButton(parent);
    applyButtonRole(*pick.pick, ButtonRole::tonal);
    // Without this, Enter pressed in another input of a dialog could press the button; the same
    // goes for the remove button.
    pick.pick->setAutoDefault(false);
    pick.remove = new QPushButton(parent);
    applyButtonRole(*pick.remove, ButtonRole::dangerOutlined);
    pick.remove->setAutoDefault(false);
    buttons->addWidget(pick.pick);
    buttons->addWidget(pick.remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return pick;
}

}  // namespace sk
