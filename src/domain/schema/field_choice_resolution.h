#pragma once

#include "domain/entities/form_field.h"
#include "domain/entities/group.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// The choices a choice field offers when it is filled or edited.
struct FieldChoiceResolution {
    QStringList choices;
    // The field takes its choices from a group (shared list).
    bool isGroupBacked = false;
    // The group is missing or deleted, so the choices are the snapshot frozen into the field's
    // options; the dropdown then reports the broken link instead of offering them.
    bool isGroupMissing = false;
    // The live group's name, or the frozen one when the group is missing.
    std::optional<QString> optionSourceNameSnapshot;

    bool operator==(const FieldChoiceResolution&) const = default;
};

// Each value trimmed, empty ones dropped, the first of each repeat kept (exact, case-sensitive),
// in the order given.
QStringList dedupeChoices(const QStringList& values);

// A classes dropdown offers "__no_class__" and then the class choices. A group-backed dropdown
// offers the items of `group` when it is given and not deleted, else the frozen snapshot of
// "optionSourceItemsSnapshot". Any other field offers its own "choices".
FieldChoiceResolution resolveFieldChoiceResolution(const FormField& field, const QStringList& classChoices,
                                                   const std::optional<Group>& group);

}  // namespace sk
