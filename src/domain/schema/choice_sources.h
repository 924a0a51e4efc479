#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// Where a dropdown takes its choices ("manual": its own "choices"; "group": the items of a
// shared list, with a snapshot of the group kept in the options) and where a text input takes
// its suggestions ("classes" or "group", only when "allowUseGroup" is true).
//
// A group-backed field whose group id reads as none is still group-backed: callers treat its
// link as broken.

// "group" when the trimmed text is exactly "group"; "manual" for anything else, none included.
QString normalizeChoiceSourceType(const std::optional<QString>& text);

// The choice source named by "optionSourceType", whatever the field's type.
QString choiceSourceTypeForField(const FormField& field);

// A dropdown whose choice source is "group".
bool isGroupBackedDropdown(const FormField& field);

// The trimmed "optionSourceId" of a group-backed dropdown; none when empty, and for others.
std::optional<QString> groupSourceIdForField(const FormField& field);

// The "optionSourceItemsSnapshot" list: items in their text form, trimmed, without absent
// items, empty texts and repeats, in the order of first appearance; empty when not a list.
QStringList snapshotChoiceValuesForField(const FormField& field);

// "classes" or "group" when the trimmed text is exactly one of them; none otherwise.
std::optional<QString> normalizeTextInputSuggestionSourceType(const std::optional<QString>& text);

// A text input whose "allowUseGroup" is the boolean true (the text "true" does not count).
bool textInputAllowsUseGroup(const FormField& field);

// The suggestion source of a text input that allows one; none otherwise.
std::optional<QString> textInputSuggestionSourceTypeForField(const FormField& field);

bool isGroupBackedTextInput(const FormField& field);

// The trimmed "textSuggestionSourceId" of a group-backed text input; none when empty, and for
// others.
std::optional<QString> textInputSuggestionSourceIdForField(const FormField& field);

// A group-backed dropdown or text input, and the id of its group (the dropdown asked first).
bool isGroupLinkedField(const FormField& field);
std::optional<QString> linkedGroupSourceIdForField(const FormField& field);

}  // namespace sk
