/*
 * Writes a group's identity into a copy of a field's options, under one set of keys for dropdowns
 * and another for text inputs. Both functions start from the same copy and overwrite any earlier
 * source keys, so running them again with a newer group refreshes the snapshot.
 */
#include "domain/schema/group_snapshot_options.h"

#include "domain/schema/field_choice_resolution.h"

namespace sk {
namespace {

// Options that are not an object are replaced by an empty one, because the callers assign by key.
Json optionsCopy(const FormField& field) {
    return field.options.is_object() ? field.options : Json::object();
}

Json textList(const QStringList& texts) {
    Json list = Json::array();
    for (const QString& text : texts) list.push_back(toJson(text));
    return list;
}

}  // namespace

Json buildGroupSnapshotOptions(const FormField& field, const Group& group) {
    Json options = optionsCopy(field);
    options["optionSourceType"] = "group";
    options["optionSourceId"] = toJson(group.id);
    // Erasing an absent key does nothing, so fields without choices of their own need no test.
    options.erase("choices");
    options["optionSourceNameSnapshot"] = toJson(group.name);
    options["optionSourceVersionSnapshot"] = group.version;
    options["optionSourceItemsSnapshot"] = textList(dedupeChoices(group.itemValues()));
    return options;
}

Json buildTextInputGroupSourceSnapshotOptions(const FormField& field, const Group& group) {
    Json options = optionsCopy(field);
    options["allowUseGroup"] = true;
    options["textSuggestionSourceType"] = "group";
    options["textSuggestionSourceId"] = toJson(group.id);
    options["textSuggestionSourceNameSnapshot"] = toJson(group.name);
    return options;
}

}  // namespace sk
