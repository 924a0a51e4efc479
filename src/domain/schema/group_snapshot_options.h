#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "domain/entities/group.h"

namespace sk {

// Options that freeze a group into a field, so that a saved template, a record's snapshot or a
// form package still shows the group's choices when the group itself is gone. Both return a new
// options map: keys the field already has keep their place, new keys come at the end.

// A dropdown's options set to take its choices from the group: "optionSourceType" "group", the
// group's id, no own "choices", and the group's name, version and items (trimmed, without
// repeats) as the snapshot.
Json buildGroupSnapshotOptions(const FormField& field, const Group& group);

// A text input's options set to suggest the group's items: "allowUseGroup" true, the source
// type "group", the group's id and its name as the snapshot.
Json buildTextInputGroupSourceSnapshotOptions(const FormField& field, const Group& group);

}  // namespace sk
