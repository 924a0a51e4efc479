#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "domain/entities/group.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sk {

// What the settings of a choice field decide, apart from the widgets that show it.

// The choices typed into "Options", one a line, as the field keeps them: carriage returns go and
// empty lines are dropped; a checkbox or radio group keeps each line as typed, blanks and all, a
// dropdown trims each line (dropping those left empty). Order and repeats stay.
QStringList choicesFromLines(FormFieldType type, const QString& text);

// The groups a dropdown can take its choices from, out of the live groups that are neither
// deleted nor archived:
struct DropdownGroupSources {
    std::vector<Group> offered;   // the active ones, by name in UTF-16 code units (no case folding)
    std::optional<Group> linked;  // the first whose id is the stored "optionSourceId" as it is
    std::vector<Group> entries;   // offered, then linked when it is inactive
};
DropdownGroupSources dropdownGroupSources(const Json& options, const std::vector<Group>& groups);

// The group the "Group" chip links: the linked one while it is active, else the first offered;
// none when there is neither.
std::optional<Group> groupForGroupSource(const DropdownGroupSources& sources);

// Links the dropdown to `group`, in this order: "optionSourceType" "group", "optionSourceId",
// "optionSourceNameSnapshot", "optionSourceVersionSnapshot", "optionSourceItemsSnapshot" (its
// item values) and "choices" (the same values).
void applyGroupSelection(Json& options, const Group& group);

// Back to a manual list: "optionSourceType" "manual", the four group keys removed, "choices"
// kept (a former group's items become the manual list).
void applyManualSource(Json& options);

// Whether the dropdown takes its choices from a group: "optionSourceType" reads "group" once
// trimmed. Classes dropdowns never do.
bool usesGroupSource(FormFieldType type, const Json& options);

// The separator shown, and what turning "Multi Choice" on writes: what is stored (even an empty
// text), else ", ".
QString shownSeparator(const Json& options);

bool hasClassSelectorField(const QList<FormField>& fields);

}  // namespace sk
