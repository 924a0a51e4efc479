/*
 * Gives an input its one common field and disturbs it only when what it shows differs.
 * commonFieldViewOf computes a view from the session, the field and the classes; the notifier
 * keeps the last view, computes a new one when the session or the class list changes, and emits
 * after storing one that differs. The field's definition is looked up once per template id and
 * version, not for each view.
 */
#include "state/fill/inline_fill_common_field_view.h"

#include "domain/common/json_reader.h"
#include "domain/schema/field_value_normalization.h"
#include "state/providers/teaching_data_providers.h"

namespace sk {

InlineFillCommonFieldView commonFieldViewOf(const InlineFillState& state, const FormField& field,
                                            const std::vector<ClassGroup>& classes) {
    InlineFillCommonFieldView view;
    const auto error = state.validationErrors.constFind(field.id);
    if (error != state.validationErrors.constEnd()) view.errorText = *error;
    const Json& stored = jsonMember(state.commonValues, field.id.toStdString().c_str());
    if (isClassesDropdownLinkedToClassSelector(field)) {
        // The validation error is already in the view, so it shows even while no class is chosen.
        if (!state.selectedClassId) return view;
        for (const ClassGroup& classGroup : classes) {
            if (classGroup.id == *state.selectedClassId) {
                view.value = classGroup.name.toStdString();
                return view;
            }
        }
        view.value = stored.is_null() ? Json(state.selectedClassId->toStdString()) : stored;
        return view;
    }
    // A stored false, 0 or empty text is a value and hides the default; null lets the default
    // through.
    view.value = !stored.is_null() ? stored : field.defaultValue.value_or(Json());
    return view;
}

InlineFillCommonFieldViewNotifier::InlineFillCommonFieldViewNotifier(
    const InlineFillController& fill, const AsyncState<std::vector<ClassGroup>>& classes, QString fieldId)
    : fill_(fill), classes_(classes), fieldId_(std::move(fieldId)) {
    field_.id = fieldId_;
    // An edit of another field, of students' values or of a note leaves this view as it is.
    connect(&fill_, &ProviderState::changed, this, [this] {
        // The controller resets its last change right after the signal, so it has to be read here,
        // while the signal is being delivered.
        if (fill_.lastChange().mayAffectCommonField(fieldId_)) refresh();
    });
    connect(&classes_, &ProviderState::changed, this, &InlineFillCommonFieldViewNotifier::refresh);
    // Taken without a signal: this is the view that refresh compares the next one with.
    view_ = currentView();
}

// Finds the field again when the template's id or version differs from the remembered pair. A
// field the template lacks is remembered as a bare one with just its id, so that the search is not
// repeated for each view.
const FormField& InlineFillCommonFieldViewNotifier::fieldOfTemplate() {
    const FormTemplate& formTemplate = fill_.state().formTemplate;
    const std::pair key(formTemplate.id, formTemplate.version);
    if (fieldTemplateKey_ == key) return field_;
    fieldTemplateKey_ = key;
    field_ = FormField{};
    field_.id = fieldId_;
    for (const FormField& field : fill_.state().commonDataFields()) {
        if (field.id == fieldId_) {
            field_ = field;
            break;
        }
    }
    return field_;
}

InlineFillCommonFieldView InlineFillCommonFieldViewNotifier::currentView() {
    // Used while the class list has no data; a linked dropdown then falls back to the stored value
    // or the class id.
    static const std::vector<ClassGroup> noClasses;
    const AsyncValue<std::vector<ClassGroup>>& classes = classes_.value();
    return commonFieldViewOf(fill_.state(), fieldOfTemplate(),
                             classes.hasData() ? classes.data() : noClasses);
}

void InlineFillCommonFieldViewNotifier::refresh() {
    InlineFillCommonFieldView next = currentView();
    if (next == view_) return;
    view_ = std::move(next);
    Q_EMIT changed();
}

const ProviderFamily<QString, NotifierProvider<InlineFillCommonFieldViewNotifier>>
    inlineFillCommonFieldViewProvider("inlineFillCommonFieldViewProvider", [](Ref& ref,
                                                                              const QString& fieldId) {
        return std::make_unique<InlineFillCommonFieldViewNotifier>(
            ref.read(inlineFillControllerProvider), ref.read(classGroupsStreamProvider), fieldId);
    });

}  // namespace sk
