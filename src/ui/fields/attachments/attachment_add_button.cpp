/*
 * Swaps a push button's icon for a spinner while work runs. The pointer spinner_ is the whole busy
 * state: setBusy creates and deletes it, and isBusy just tests it. Resizes put the spinner back
 * over the icon's place, while palette changes redraw the icon when idle.
 */
#include "ui/fields/attachments/attachment_add_button.h"

#include "ui/fields/attachments/attachment_field_texts.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include <utility>

namespace sk {

AttachmentAddButton::AttachmentAddButton(QString iconName, const AnimationSeams& animation, QWidget* parent)
    : QPushButton(parent), iconName_(std::move(iconName)), animation_(animation) {
    setObjectName(QStringLiteral("attachment-add"));
    applyButtonRole(*this, ButtonRole::outlined);
    setIconSize(QSize(kIconSide, kIconSide));
    showIcon();
}

void AttachmentAddButton::setBusy(bool busy) {
    // A repeated call with the same state ends here, so a second true cannot stack another spinner
    // on the first.
    if (busy == isBusy()) return;
    setEnabled(!busy);
    if (!busy) {
        delete std::exchange(spinner_, nullptr);
        showIcon();
        return;
    }
    // The icon drawn clear keeps the label where it was.
    setIcon(materialIcon(iconName_, Qt::transparent));
    spinner_ = new MediaProcessingLoadingIndicator(kIconSide, installedColorScheme().primary,
                                                   AttachmentFieldTexts::processing(), this, animation_);
    placeSpinner();
    spinner_->show();
}

void AttachmentAddButton::showIcon() { setIcon(materialIcon(iconName_, installedColorScheme().primary)); }

// Treats icon, a 4 px gap and label as one centred block. With contents 120 wide and a label of 60
// the block is 18 + 4 + 60 = 82, so the spinner starts 19 in; a block wider than the contents
// starts at their left edge.
void AttachmentAddButton::placeSpinner() {
    if (!spinner_) return;
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int labelWidth = fontMetrics().horizontalAdvance(text());
    const int total = kIconSide + 4 + labelWidth;
    const int x = content.x() + std::max(0, (content.width() - total) / 2);
    spinner_->move(x, content.y() + (content.height() - kIconSide) / 2);
}

void AttachmentAddButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    placeSpinner();
}

void AttachmentAddButton::changeEvent(QEvent* event) {
    // While busy the icon must stay clear, or it would show under the spinner; showIcon takes the
    // current colour once the work ends.
    if (event->type() == QEvent::PaletteChange && !isBusy()) showIcon();
    if (event->type() == QEvent::LanguageChange && spinner_)
        spinner_->setAccessibleName(AttachmentFieldTexts::processing());
    QPushButton::changeEvent(event);
}

}  // namespace sk
