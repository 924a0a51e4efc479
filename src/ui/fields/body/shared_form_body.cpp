/*
 * Stacks the cards of a form and feeds them from the host's functions. cardArgs() gathers
 * everything a card needs for one position, and both the constructor and the refresh methods go
 * through it. The field list, cards_ and placed_ share one index, and the list stays as given, so
 * a position means the same field throughout the body's life.
 */
#include "ui/fields/body/shared_form_body.h"

#include "ui/cards/staggered_entry_animation.h"
#include "ui/fields/body/shared_form_field_card.h"

#include <QVBoxLayout>

namespace sk {
namespace {

// The small space above and below each card of a body.
constexpr QMargins kBodyCardPadding{0, 4, 0, 4};

template <class T>
std::optional<T> firstAnswer(const std::function<std::optional<T>(const FormField&)>& watched,
                             const std::function<std::optional<T>(const FormField&)>& plain, const FormField& field) {
    if (watched) {
        // A watched answer of none falls through to the plain function, so a live state that lacks
        // the field does not blank out its value.
        if (std::optional<T> answer = watched(field)) return answer;
    }
    return plain ? plain(field) : std::nullopt;
}

}  // namespace

SharedFormBody::SharedFormBody(SharedFormBodyArgs args, const FieldInputEnvironment& environment, QWidget* parent,
                               const AnimationSeams& seams)
    : QWidget(parent), args_(std::move(args)), environment_(environment), seams_(seams) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    cards_.reserve(args_.fields.size());
    placed_.reserve(args_.fields.size());
    for (qsizetype i = 0; i < args_.fields.size(); ++i) {
        // The card has no parent yet, which leaves a decorator free to put it inside its own view;
        // adding the placed widget to the column then gives it one.
        auto* card = new SharedFormFieldCard(cardArgs(i), args_.hostViews, environment_, kBodyCardPadding);
        QWidget* decorated = args_.decorateField ? args_.decorateField(args_.fields[i], card) : nullptr;
        cards_.append(card);
        placed_.append(decorated ? decorated : card);
        column->addWidget(placed_.back());
    }
    // Takes the spare height, so a few cards stay together at the top of a tall body.
    column->addStretch(1);
}

SharedFormFieldCardArgs SharedFormBody::cardArgs(qsizetype index) const {
    const FormField& field = args_.fields[index];
    SharedFormFieldCardArgs card;
    card.field = field;
    card.ordinal = static_cast<int>(index) + 1;
    card.value = firstAnswer(args_.watchedValueForField, args_.valueForField, field);
    card.errorText = firstAnswer(args_.watchedErrorForField, args_.errorForField, field);
    card.mode = args_.mode;
    card.templateId = args_.templateId;
    card.recordEntryId = args_.recordEntryId;
    if (args_.onFieldChanged) {
        // Captures copies of the host's function and of the field, so the callback depends on
        // neither the body nor the card's position.
        card.onChanged = [onFieldChanged = args_.onFieldChanged, field](const std::optional<Json>& value) {
            onFieldChanged(field, value);
        };
    }
    // Interaction and a chosen suggestion source stay with the card.
    card.onInteraction = [] {};
    card.onTextInputSuggestionSourceSelected = [](const TextInputSuggestionSourceSelection&) {};
    return card;
}

// Ids that match no field here are ignored, so a host can pass a set that also covers other
// bodies.
void SharedFormBody::refreshFields(const QSet<QString>& fieldIds) {
    for (qsizetype i = 0; i < cards_.size(); ++i) {
        if (fieldIds.contains(args_.fields[i].id)) cards_[i]->setArgs(cardArgs(i));
    }
}

void SharedFormBody::refreshAll() {
    for (qsizetype i = 0; i < cards_.size(); ++i) cards_[i]->setArgs(cardArgs(i));
}

void SharedFormBody::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event comes again whenever the body is hidden and shown; the flag lets the entrance
    // play on the first one alone.
    if (entered_ || !args_.animateEntrance) return;
    entered_ = true;
    // Plays on the placed widget, so a decoration moves together with its card; the position is
    // passed on to stagger the entries.
    for (qsizetype i = 0; i < placed_.size(); ++i)
        StaggeredEntryAnimation::play(*placed_[i], kWrappedChildEntry, static_cast<int>(i), seams_);
}

}  // namespace sk
