#pragma once

#include "domain/common/json.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_field.h"
#include "domain/entities/group.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sk {

// Where a text input takes its suggestions from: the names of the teacher's classes or the item
// values of one group. The source lives in four option keys of the field.
inline constexpr const char* kAllowUseGroupKey = "allowUseGroup";
inline constexpr const char* kTextSuggestionSourceTypeKey = "textSuggestionSourceType";
inline constexpr const char* kTextSuggestionSourceIdKey = "textSuggestionSourceId";
inline constexpr const char* kTextSuggestionSourceNameSnapshotKey = "textSuggestionSourceNameSnapshot";

inline const QString kClassesSuggestionSource = QStringLiteral("classes");
inline const QString kGroupSuggestionSource = QStringLiteral("group");

// A chosen source. Three shapes occur: none (type and name both empty, no id), classes (type
// "classes", the word for classes in the language of the moment, no id) and group (type "group",
// the group's name, its id).
struct TextInputSuggestionSourceSelection {
    QString sourceType;
    QString sourceNameSnapshot;
    std::optional<QString> sourceId;

    static TextInputSuggestionSourceSelection none() { return {}; }
    static TextInputSuggestionSourceSelection classes(const QString& classesWord) {
        return {kClassesSuggestionSource, classesWord, std::nullopt};
    }
    static TextInputSuggestionSourceSelection group(const Group& group) {
        return {kGroupSuggestionSource, group.name, group.id};
    }

    bool operator==(const TextInputSuggestionSourceSelection&) const = default;
};

// New lists in the order the suggestion source dialog and the suggestions use: not archived
// before archived, then pinned before not pinned, then names lower-cased by UTF-16 code units.
// Equal records keep their given order.
std::vector<ClassGroup> sortClassGroups(const std::vector<ClassGroup>& classes);
std::vector<Group> sortGroups(const std::vector<Group>& groups);

// The first group whose id equals `id` exactly; null for a missing or empty id or no match.
const Group* findGroupById(const std::vector<Group>& groups, const std::optional<QString>& id);

// The class names in sorted order, trimmed, without blanks and without a name whose lower-case
// form came before.
QStringList classSuggestionValues(const std::vector<ClassGroup>& classes);

// The group's item values in item order, trimmed, without blanks and repeats ignoring case.
QStringList groupSuggestionValues(const Group& group);

// The suggestions of a text input: class names for the source "classes", the items of the
// field's group for "group"; empty for any other field, a source written otherwise (letter case
// counts, blanks around it do not) and a group that is not among `groups`. Callers pass every
// class and group that is not deleted, archived ones included.
QStringList resolveTextInputSuggestionValues(const FormField& field, const std::vector<ClassGroup>& classes,
                                             const std::vector<Group>& groups);

// Removes the three source keys from `options` (a map; anything else is left alone), and the
// switch "allowUseGroup" too when `removeSwitch` is set.
void clearTextInputSuggestionSource(Json& options, bool removeSwitch);

// Writes the selection into `options` in place: the switch on; the none shape clears the source
// and keeps the switch; otherwise type and name as given and the id only for a group with a
// non-empty one (else any old id goes).
void applyTextInputSuggestionSourceSelection(Json& options, const TextInputSuggestionSourceSelection& selection);

// A copy of the field with the selection applied to a copy of its options.
FormField fieldWithTextInputSuggestionSourceSelection(const FormField& field,
                                                      const TextInputSuggestionSourceSelection& selection);

}  // namespace sk
