/*
 * Builds the card of a statistics field: a title row, the description if there is one, and the
 * statistics body below, in one column inside a content card. Head::of gathers the head's texts
 * from a form field; the constructor then lays everything out once.
 */
#include "ui/statistics/statistics_field_card.h"

#include "ui/cards/content_card.h"
#include "ui/fields/body/field_card_text.h"
#include "ui/fields/form_field_card_meta_row.h"
#include "ui/statistics/statistics_field_body.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kFieldCardInset = 7;
constexpr int kDescriptionTop = 4;
constexpr int kHeadGap = 12;

}  // namespace

StatisticsFieldCard::Head StatisticsFieldCard::Head::of(const FormField& field, int ordinal,
                                                        const std::optional<QString>& titleOverride) {
    // A title override wins, even an empty one. Without it the trimmed label is used, and a
    // missing label or one of spaces only gives way to the type's display name.
    const QString label = field.label.value_or(QString()).trimmed();
    return {titleOverride.value_or(label.isEmpty() ? displayName(field.type) : label), field.description, ordinal,
            field.moreInfo};
}

StatisticsFieldCard::StatisticsFieldCard(Head head, StatisticsRenderModel model, StatisticsFieldLabels labels,
                                         QWidget* parent)
    : QWidget(parent), head_(std::move(head)) {
    // Has no parent yet; it is filled first and handed to the content card at the end.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* title = new ElidedTextLabel(head_.title, 2, QPalette::WindowText);
    title->setTextFont(sizedFont(title->font(), 14, QFont::Medium));
    headRow_ = new FormFieldCardMetaRow(
        title, nullptr, {.ordinal = head_.ordinal, .moreInfo = head_.moreInfo, .description = head_.description});
    column->addWidget(headRow_);
    // A description of spaces only counts as none, so neither a text nor the gap above it is
    // added.
    const QString description = head_.description.value_or(QString()).trimmed();
    if (!description.isEmpty()) {
        column->addSpacing(kDescriptionTop);
        column->addWidget(fieldCardText(description, FieldCardTextStyle::muted, content));
    }
    column->addSpacing(kHeadGap);
    body_ = new StatisticsFieldBody(std::move(model), std::move(labels), content);
    column->addWidget(body_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ContentCard(content, QMargins(kFieldCardInset, kFieldCardInset, kFieldCardInset, kFieldCardInset), this));
}

}  // namespace sk
