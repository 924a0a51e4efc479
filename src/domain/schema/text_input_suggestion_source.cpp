/*
 * Turns a text input's stored suggestion source into a list of suggestions, and writes a chosen
 * source back into the field's options. Resolving checks the field type, normalises the stored
 * source type, then takes class names or the items of one group. Both paths end in the same
 * trimming and case-insensitive removal of repeats. Writing goes through one function that also
 * clears, so keys of an earlier choice do not linger.
 */
#include "domain/schema/text_input_suggestion_source.h"

#include "domain/schema/choice_sources.h"

#include <QSet>

#include <algorithm>

namespace sk {
namespace {

// Works on any record with archived, isPinned and name. The sort must be stable, or records that
// tie on all three could change places between calls.
template <class T>
std::vector<T> sortedForSuggestions(const std::vector<T>& records) {
    std::vector<T> sorted = records;
    std::stable_sort(sorted.begin(), sorted.end(), [](const T& a, const T& b) {
        // Each flag decides only when the two records differ in it. Returning early on equal flags
        // would break the strict ordering that the sort requires.
        if (a.archived != b.archived) return !a.archived;
        if (a.isPinned != b.isPinned) return a.isPinned;
        return a.name.toLower() < b.name.toLower();
    });
    return sorted;
}

// Trimmed texts without blanks and without a text whose lower-case form came before.
QStringList distinctIgnoringCase(const QStringList& texts) {
    QStringList kept;
    QSet<QString> seen;
    for (const QString& text : texts) {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty()) continue;
        const QString folded = trimmed.toLower();
        if (seen.contains(folded)) continue;
        seen.insert(folded);
        kept.append(trimmed);
    }
    return kept;
}

}  // namespace

std::vector<ClassGroup> sortClassGroups(const std::vector<ClassGroup>& classes) {
    return sortedForSuggestions(classes);
}

std::vector<Group> sortGroups(const std::vector<Group>& groups) { return sortedForSuggestions(groups); }

// The pointer refers into the caller's vector, so it is valid only while that vector lives and is
// not reallocated.
const Group* findGroupById(const std::vector<Group>& groups, const std::optional<QString>& id) {
    if (!id || id->isEmpty()) return nullptr;
    const auto found = std::find_if(groups.begin(), groups.end(), [&](const Group& group) { return group.id == *id; });
    return found == groups.end() ? nullptr : &*found;
}

QStringList classSuggestionValues(const std::vector<ClassGroup>& classes) {
    QStringList names;
    for (const ClassGroup& item : sortClassGroups(classes)) names.append(item.name);
    // Repeats are removed after sorting, so the better-placed spelling survives: an active "Math"
    // is kept over an archived "math".
    return distinctIgnoringCase(names);
}

QStringList groupSuggestionValues(const Group& group) { return distinctIgnoringCase(group.itemValues()); }

QStringList resolveTextInputSuggestionValues(const FormField& field, const std::vector<ClassGroup>& classes,
                                             const std::vector<Group>& groups) {
    if (field.type != FormFieldType::textInput) return {};
    const std::optional<QString> type =
        normalizeTextInputSuggestionSourceType(jsonString(field.option(kTextSuggestionSourceTypeKey)));
    // A missing type equals neither constant, so it falls through to the empty list.
    if (type == kClassesSuggestionSource) return classSuggestionValues(classes);
    if (type == kGroupSuggestionSource) {
        // The group is looked up by id; the stored name snapshot plays no part, so a renamed group
        // still resolves.
        if (const Group* group = findGroupById(groups, textInputSuggestionSourceIdForField(field)))
            return groupSuggestionValues(*group);
    }
    return {};
}

// Erasing a key that is absent does nothing, so the call can be repeated.
void clearTextInputSuggestionSource(Json& options, bool removeSwitch) {
    if (!options.is_object()) return;
    options.erase(kTextSuggestionSourceTypeKey);
    options.erase(kTextSuggestionSourceIdKey);
    options.erase(kTextSuggestionSourceNameSnapshotKey);
    if (removeSwitch) options.erase(kAllowUseGroupKey);
}

void applyTextInputSuggestionSourceSelection(Json& options, const TextInputSuggestionSourceSelection& selection) {
    // Options of another type are replaced by an empty object, because the keyed writes below need
    // one.
    if (!options.is_object()) options = Json::object();
    options[kAllowUseGroupKey] = true;
    // The type alone marks the none shape; a name or id given with an empty type is ignored.
    if (selection.sourceType.isEmpty()) {
        clearTextInputSuggestionSource(options, false);
        return;
    }
    options[kTextSuggestionSourceTypeKey] = toJson(selection.sourceType);
    options[kTextSuggestionSourceNameSnapshotKey] = toJson(selection.sourceNameSnapshot);
    // The old id has to go when the choice moves from a group to classes, or it would remain
    // beside the new type.
    if (selection.sourceType == kGroupSuggestionSource && selection.sourceId && !selection.sourceId->isEmpty())
        options[kTextSuggestionSourceIdKey] = toJson(*selection.sourceId);
    else
        options.erase(kTextSuggestionSourceIdKey);
}

FormField fieldWithTextInputSuggestionSourceSelection(const FormField& field,
                                                      const TextInputSuggestionSourceSelection& selection) {
    FormField copy = field;
    // Works on the copy, so the caller's field keeps its old source.
    applyTextInputSuggestionSourceSelection(copy.options, selection);
    return copy;
}

}  // namespace sk
