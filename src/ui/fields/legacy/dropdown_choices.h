#pragma once

#include "domain/common/json.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_field.h"
#include "domain/entities/group.h"
#include "state/providers/kit/async_value.h"
#include "ui/fields/field_display_mode.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace sk {

// What a dropdown or classes dropdown shows for its field, value and mode, given the live classes
// and shared lists.
struct DropdownView {
    enum class Shape {
        missingGroup,  // the linked group is gone: the notice instead of the input
        readOnly,      // an outlined box with the selection
        multi,         // the box that opens the multi-choice dialog
        single,        // the anchored dropdown
    };
    Shape shape = Shape::single;
    QStringList choices;
    // In their stored order.
    QStringList selected;
    // Shown while nothing is selected; empty for none ("firstOptionDefault" shows no hint).
    QString hint;
    // The selection's labels joined with the field's separator; empty when nothing is selected.
    QString displayText;
    // The missing group's name as the field keeps it.
    std::optional<QString> missingGroupName;

    bool operator==(const DropdownView&) const = default;
};

// The names of the live classes that are not archived: trimmed, blanks left out, in the order of
// their UTF-16 code units (upper case before lower case). Empty while the list loads or failed.
QStringList classChoiceNames(const AsyncValue<std::vector<ClassGroup>>& classes);

// "No Class" in the active language for "__no_class__"; any other choice as it is.
QString dropdownChoiceLabel(const QString& choice);

// A group-backed dropdown whose group list has not arrived (or failed) takes the group as not
// known: it offers the items the field keeps and shows no notice. Only a list without the group,
// or with the group deleted, makes it missing. A stored selection no longer among the choices is
// dropped, except in a classes dropdown.
DropdownView resolveDropdownView(const FormField& field, const std::optional<Json>& value, FieldDisplayMode mode,
                                 const AsyncValue<std::vector<ClassGroup>>& classes,
                                 const AsyncValue<std::vector<Group>>& groups);

}  // namespace sk
