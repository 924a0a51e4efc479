/*
 * Builds the card of a field that takes no input: a column with the meta row above the preview,
 * wrapped in a ContentCard that fills the widget. The constructor builds it all from the field
 * once. Later only the ordinal can change, through the badge in the meta row, so a changed field
 * needs a new card.
 */
#include "ui/fields/body/shared_non_data_field_card.h"

#include "ui/cards/content_card.h"
#include "ui/fields/body/field_card_text.h"
#include "ui/fields/body/form_field_non_data_preview.h"
#include "ui/fields/form_field_card_meta_row.h"
#include "ui/fields/form_field_ordinal.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QVBoxLayout>

namespace sk {

SharedNonDataFieldCard::SharedNonDataFieldCard(FormField field, int ordinal, QWidget* parent)
    : QWidget(parent), field_(std::move(field)) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(8);
    auto* title = new ElidedTextLabel({}, 2, QPalette::WindowText);
    // The parameter was moved into field_, so everything from here on must read the member.
    showFieldCardTitle(*title, field_);
    // A section header's preview is its label and description, so the label shows there only.
    if (field_.type == FormFieldType::sectionHeader && !FormFieldNonDataPreview::markerTitle(field_).isEmpty())
        title->hide();
    metaRow_ = new FormFieldCardMetaRow(title, nullptr,
                                        {.ordinal = ordinal, .moreInfo = field_.moreInfo, .description = field_.description},
                                        content);
    preview_ = new FormFieldNonDataPreview(field_, content);
    column->addWidget(metaRow_);
    column->addWidget(preview_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ContentCard(content, ContentCard::kDefaultPadding, this));
}

void SharedNonDataFieldCard::setOrdinal(int ordinal) {
    // The row may have no badge, and then the new number is dropped.
    if (FormFieldOrdinalBadge* badge = metaRow_->ordinalBadge()) badge->setOrdinal(ordinal);
}

}  // namespace sk
