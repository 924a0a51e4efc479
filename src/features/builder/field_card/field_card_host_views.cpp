#include "features/builder/field_card/field_card_host_views.h"

#include "ui/cards/content_card.h"
#include "ui/fields/body/field_card_text.h"
#include "ui/fields/form_field_card_meta_row.h"
#include "ui/widgets/text/elided_text_label.h"

namespace sk {
namespace {

QWidget* titledCard(const FormField& field, int ordinal) {
    auto* title = new ElidedTextLabel({}, 2, QPalette::WindowText);
    showFieldCardTitle(*title, field);
    auto* row = new FormFieldCardMetaRow(
        title, nullptr, {.ordinal = ordinal, .moreInfo = field.moreInfo, .description = field.description});
    return new ContentCard(row);
}

}  // namespace

SharedFormFieldHostViews builderCardHostViews() {
    SharedFormFieldHostViews views;
    views.classSelectorBuilder = titledCard;
    views.fieldsListBuilder = titledCard;
    views.statisticsBuilder = titledCard;
    return views;
}

}  // namespace sk
