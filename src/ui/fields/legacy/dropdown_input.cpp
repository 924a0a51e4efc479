/*
 * Shows one control for the resolved dropdown view and keeps it in step with the field, the
 * classes and the groups. Field updates, provider signals and language changes all end in refresh,
 * which resolves a new view, drops the old control if its shape no longer fits, and lets showShape
 * build or update the right one. At most one of the four control pointers is set, and a null
 * pointer tells showShape to build. Choices made in a control travel back through reportChange.
 */
#include "ui/fields/legacy/dropdown_input.h"

#include "domain/schema/field_option_values.h"
#include "ui/fields/legacy/missing_group_link_notice.h"
#include "ui/fields/legacy/multi_choice_dropdown_field.h"
#include "ui/fields/legacy/outlined_value_box.h"
#include "ui/popover/app_anchor_dropdown_field.h"

#include <QEvent>
#include <QVBoxLayout>

#include <utility>

namespace sk {
namespace {

constexpr int kMenuWidth = 320;

// The option keeps the raw choice as its value and the translation as its label, so picking "No
// Class" reports "__no_class__" in any language.
std::vector<AppAnchorDropdownOption> dropdownOptions(const QStringList& choices) {
    std::vector<AppAnchorDropdownOption> options;
    for (const QString& choice : choices) options.push_back({choice, dropdownChoiceLabel(choice)});
    return options;
}

// An invalid QVariant stands for no selection.
QVariant firstSelected(const DropdownView& view) {
    return view.selected.isEmpty() ? QVariant() : QVariant(view.selected.first());
}

}  // namespace

FieldDropdownInput::FieldDropdownInput(FieldInputArgs args, const QString& key,
                                       const FieldInputEnvironment& environment, QWidget* parent)
    : FieldInput(std::move(args), key, parent), environment_(environment) {
    // The layout has to exist before the refresh below, which adds the first control to it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&environment_.classes, &ProviderState::changed, this, &FieldDropdownInput::refresh);
    connect(&environment_.groups, &ProviderState::changed, this, &FieldDropdownInput::refresh);
    refresh();
}

void FieldDropdownInput::argsUpdated(const FieldInputArgs& previous) {
    // A changed field may change the hint or the title the controls were made with.
    if (!(previous.field == args().field)) built_ = false;
    refresh();
}

void FieldDropdownInput::changeEvent(QEvent* event) {
    // Resolving again renews translated labels such as "No Class" while the control itself stays.
    if (event->type() == QEvent::LanguageChange) refresh();
    FieldInput::changeEvent(event);
}

QWidget* FieldDropdownInput::current() const {
    if (single_) return single_;
    if (multi_) return multi_;
    if (readOnly_) return readOnly_;
    return missing_;
}

void FieldDropdownInput::refresh() {
    // The new view is resolved before the swap, and the old one is kept for the comparison below.
    const DropdownView previous = std::exchange(
        view_, resolveDropdownView(args().field, args().value, args().mode, environment_.classes.value(),
                                   environment_.groups.value()));
    // The group name counts as part of the shape because the notice takes it only when
    // constructed. Changed choices or selections keep the control and are passed to it.
    const bool sameShape = built_ && previous.shape == view_.shape && previous.missingGroupName == view_.missingGroupName;
    built_ = true;
    if (!sameShape) {
        // Later: the control may be the one whose signal led here.
        if (QWidget* shown = current()) {
            // Hidden at once, since deleteLater leaves the widget alive until control returns to
            // the event loop and it would show beside its successor.
            shown->hide();
            shown->deleteLater();
        }
        // Cleared so that showShape builds afresh and nothing reaches the control that is about to
        // be deleted.
        single_ = nullptr;
        multi_ = nullptr;
        readOnly_ = nullptr;
        missing_ = nullptr;
    }
    showShape();
}

void FieldDropdownInput::showShape() {
    const auto report = [this](const Json& value) { reportChange(value); };
    switch (view_.shape) {
    case DropdownView::Shape::missingGroup:
        if (!missing_) layout()->addWidget(missing_ = new MissingGroupLinkNotice(view_.missingGroupName, this));
        return;
    case DropdownView::Shape::readOnly: {
        if (!readOnly_) layout()->addWidget(readOnly_ = new OutlinedValueBox({}, false, this));
        const bool empty = view_.displayText.isEmpty();
        // The selection wins, then a hint that is not blank, then the "not filled" text; the flag
        // tells the box that the text is not a real value.
        readOnly_->setValue(!empty                           ? view_.displayText
                            : !view_.hint.trimmed().isEmpty() ? view_.hint
                                                              : notFilledText(),
                            empty);
        return;
    }
    case DropdownView::Shape::multi: {
        // Filled by position, so the order must match Setup's members; hint and separator are both
        // strings, and swapping them would still compile.
        MultiChoiceDropdownField::Setup setup{fieldName(args().field),
                                              view_.choices,
                                              view_.selected,
                                              view_.hint,
                                              fieldValueSeparator(args().field),
                                              dropdownChoiceLabel,
                                              [report](const QStringList& list) {
                                                  // A cleared selection is reported as an empty array,
                                                  // not as null.
                                                  Json value = Json::array();
                                                  for (const QString& text : list) value.push_back(toJson(text));
                                                  report(value);
                                              }};
        if (multi_) multi_->setSetup(std::move(setup));
        else layout()->addWidget(multi_ = new MultiChoiceDropdownField(std::move(setup), environment_.desktop, this));
        return;
    }
    case DropdownView::Shape::single: {
        // A new dropdown gets choices, value and hint at construction. Later passes renew only
        // choices and value, which is enough because a changed field forces a rebuild.
        if (!single_) {
            AppAnchorDropdownField::Options options;
            options.hintText = view_.hint;
            options.overlayWidth = kMenuWidth;
            single_ = new AppAnchorDropdownField(dropdownOptions(view_.choices), firstSelected(view_), options, this);
            single_->setOnChanged([report](const QVariant& choice) { report(toJson(choice.toString())); });
            layout()->addWidget(single_);
            return;
        }
        single_->setChoices(dropdownOptions(view_.choices));
        single_->setValue(firstSelected(view_));
        return;
    }
    }
}

}  // namespace sk
