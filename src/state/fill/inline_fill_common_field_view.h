#pragma once

#include "domain/common/json.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_field.h"
#include "state/fill/inline_fill_controller.h"
#include "state/fill/inline_fill_state.h"
#include "state/providers/kit/async_state.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider_family.h"
#include "state/providers/kit/provider_state.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace sk {

// One common field of the fill as its input shows it.
struct InlineFillCommonFieldView {
    Json value;  // null: nothing to show
    std::optional<QString> errorText;

    // Values compare by content (maps whatever their key order, 5 equal to 5.0).
    bool operator==(const InlineFillCommonFieldView& other) const {
        return jsonContentEquals(value, other.value) && errorText == other.errorText;
    }
};

// The view of the field in the session: its validation error, and as its value the stored common
// value, else the field's default value. A classes dropdown linked to the class selector shows the
// chosen class instead: nothing without one, the class's name when `classes` has it, else the
// stored value or the chosen class's id.
InlineFillCommonFieldView commonFieldViewOf(const InlineFillState& state, const FormField& field,
                                            const std::vector<ClassGroup>& classes);

// The view of one common field, following the session and the class list; `changed` only when
// this field's view changes, so an input is not disturbed by edits of other fields. The field is
// the current template's common data field of the id (header, footer and artwork runtime fields
// included); an id the template lacks is shown as its bare common value. Main thread only.
class InlineFillCommonFieldViewNotifier final : public ProviderState {
public:
    // The controller and the class list must outlive the notifier.
    InlineFillCommonFieldViewNotifier(const InlineFillController& fill,
                                      const AsyncState<std::vector<ClassGroup>>& classes, QString fieldId);

    const InlineFillCommonFieldView& state() const { return view_; }

private:
    InlineFillCommonFieldView currentView();
    void refresh();
    const FormField& fieldOfTemplate();

    const InlineFillController& fill_;
    const AsyncState<std::vector<ClassGroup>>& classes_;
    QString fieldId_;
    // The field as the template of `fieldTemplateKey_` (id, version) defines it.
    FormField field_;
    std::optional<std::pair<QString, std::int64_t>> fieldTemplateKey_;
    InlineFillCommonFieldView view_;
};

// Keyed by field id: the field's view, kept for the run like the session it follows.
extern const ProviderFamily<QString, NotifierProvider<InlineFillCommonFieldViewNotifier>>
    inlineFillCommonFieldViewProvider;

}  // namespace sk
