/*
 * Keeps one view in the card's layout and decides, on each change of arguments, whether to pass
 * the change to that view or to replace it. Views are created in rebuild() alone; the other
 * methods call it when an update in place is not enough. They store the new state in args_ first,
 * because rebuild() and showOrdinal() read it from there. The host views and the environment are
 * held by reference, so both must outlive the card.
 */
#include "ui/fields/body/shared_form_field_card.h"

#include "domain/entities/form_field_equality.h"
#include "ui/fields/body/shared_common_field_card.h"
#include "ui/fields/body/shared_non_data_field_card.h"

#include <QVBoxLayout>

namespace sk {

SharedFormFieldCard::SharedFormFieldCard(SharedFormFieldCardArgs args, const SharedFormFieldHostViews& host,
                                         const FieldInputEnvironment& environment, QMargins padding, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), host_(host), environment_(environment), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(padding);
    layout_->setSpacing(0);
    rebuild();
}

SharedFormFieldCard::Kind SharedFormFieldCard::kindOf(FormFieldType type) {
    switch (type) {
    case FormFieldType::classSelector:
    case FormFieldType::fieldsList:
    case FormFieldType::statistics: return Kind::hostView;
    // The three host types are taken out above, so isDataField() only has to split the remaining
    // types.
    default: return isDataField(type) ? Kind::data : Kind::layout;
    }
}

void SharedFormFieldCard::setArgs(SharedFormFieldCardArgs args) {
    const SharedFormFieldCardArgs previous = std::exchange(args_, std::move(args));
    const Kind kind = kindOf(args_.field.type);
    // A data card takes every change in place, even from one data type to another, so this comes
    // before any comparison of the fields.
    if (kind == Kind::data && kindOf(previous.field.type) == Kind::data) {
        commonCard()->setArgs(args_);
        return;
    }
    // For layout and host views only the field and the ordinal count: a new value, mode or error
    // text alone leaves the view as it is.
    if (kind != kindOf(previous.field.type) || !sameFieldApartFromOrder(args_.field, previous.field))
        rebuild();
    else if (args_.ordinal != previous.ordinal)
        showOrdinal();
}

void SharedFormFieldCard::setOrdinal(int ordinal) {
    if (ordinal == args_.ordinal) return;
    args_.ordinal = ordinal;
    showOrdinal();
}

void SharedFormFieldCard::showOrdinal() {
    if (SharedCommonFieldCard* common = commonCard())
        common->setOrdinal(args_.ordinal);
    else if (SharedNonDataFieldCard* layout = nonDataCard())
        layout->setOrdinal(args_.ordinal);
    else
        rebuild();  // a host view takes its number when it is built
}

void SharedFormFieldCard::rebuildHostView() {
    if (kindOf(args_.field.type) == Kind::hostView) rebuild();
}

// The cast also gives null for a null view_, so callers need to test only the result.
SharedCommonFieldCard* SharedFormFieldCard::commonCard() const { return qobject_cast<SharedCommonFieldCard*>(view_); }

SharedNonDataFieldCard* SharedFormFieldCard::nonDataCard() const { return qobject_cast<SharedNonDataFieldCard*>(view_); }

void SharedFormFieldCard::rebuild() {
    if (view_) {
        // A host view may be rebuilt from inside one of its own handlers (a fields list adding a
        // row in the builder hands the new options up at once): it leaves now and goes after the
        // event.
        view_->hide();
        // Losing its parent also takes the old view out of layout_, so it holds no space beside
        // its successor while it waits to be deleted.
        view_->setParent(nullptr);
        view_->deleteLater();
    }
    view_ = nullptr;
    const FormField& field = args_.field;
    switch (kindOf(field.type)) {
    case Kind::hostView: {
        const auto& builder = field.type == FormFieldType::classSelector ? host_.classSelectorBuilder
                              : field.type == FormFieldType::fieldsList  ? host_.fieldsListBuilder
                                                                         : host_.statisticsBuilder;
        // An empty builder, or one that returns null, leaves view_ null and the card blank.
        if (builder) view_ = builder(field, args_.ordinal);
        break;
    }
    case Kind::data: view_ = new SharedCommonFieldCard(args_, host_, environment_); break;
    case Kind::layout: view_ = new SharedNonDataFieldCard(field, args_.ordinal); break;
    }
    // Adding the view makes it a child of this card, which owns it from then on.
    if (view_) layout_->addWidget(view_);
}

}  // namespace sk
