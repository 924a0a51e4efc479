#include "ui/field_settings/choice_settings_rules.h"

#include "domain/common/json_fields.h"
#include "domain/common/text_form.h"
#include "domain/schema/choice_sources.h"

#include <algorithm>

namespace sk {
namespace {

const QString kDefaultSeparator = QStringLiteral(", ");

}  // namespace

QStringList choicesFromLines(FormFieldType type, const QString& text) {
    const bool trimmed = type == FormFieldType::dropdown || type == FormFieldType::classesDropdown;
    QStringList choices;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        if (trimmed) line = line.trimmed();
        if (!line.isEmpty()) choices.append(line);
    }
    return choices;
}

DropdownGroupSources dropdownGroupSources(const Json& options, const std::vector<Group>& groups) {
    DropdownGroupSources sources;
    std::copy_if(groups.begin(), groups.end(), std::back_inserter(sources.offered),
                 [](const Group& group) { return group.isActive; });
    std::stable_sort(sources.offered.begin(), sources.offered.end(),
                     [](const Group& a, const Group& b) { return a.name < b.name; });
    if (options.is_object() && options.contains("optionSourceId") && !options["optionSourceId"].is_null()) {
        const QString id = textForm(options["optionSourceId"]);
        const auto found = std::find_if(groups.begin(), groups.end(), [&id](const Group& group) { return group.id == id; });
        if (found != groups.end()) sources.linked = *found;
    }
    sources.entries = sources.offered;
    if (sources.linked && !sources.linked->isActive) sources.entries.push_back(*sources.linked);
    return sources;
}

std::optional<Group> groupForGroupSource(const DropdownGroupSources& sources) {
    if (sources.linked && sources.linked->isActive) return sources.linked;
    if (!sources.offered.empty()) return sources.offered.front();
    return std::nullopt;
}

void applyGroupSelection(Json& options, const Group& group) {
    const QStringList values = group.itemValues();
    options["optionSourceType"] = "group";
    options["optionSourceId"] = toJson(group.id);
    options["optionSourceNameSnapshot"] = toJson(group.name);
    options["optionSourceVersionSnapshot"] = group.version;
    options["optionSourceItemsSnapshot"] = textListToJson(values);
    options["choices"] = textListToJson(values);
}

void applyManualSource(Json& options) {
    options["optionSourceType"] = "manual";
    for (const char* key : {"optionSourceId", "optionSourceNameSnapshot", "optionSourceVersionSnapshot",
                            "optionSourceItemsSnapshot"})
        options.erase(key);
}

bool usesGroupSource(FormFieldType type, const Json& options) {
    if (type != FormFieldType::dropdown) return false;
    const bool stored = options.is_object() && options.contains("optionSourceType");
    return normalizeChoiceSourceType(stored ? std::optional<QString>(textForm(options["optionSourceType"]))
                                            : std::nullopt) == QStringLiteral("group");
}

QString shownSeparator(const Json& options) {
    if (!options.is_object() || !options.contains("separator")) return kDefaultSeparator;
    return jsonString(options["separator"]).value_or(kDefaultSeparator);
}

bool hasClassSelectorField(const QList<FormField>& fields) {
    return std::any_of(fields.begin(), fields.end(),
                       [](const FormField& field) { return field.type == FormFieldType::classSelector; });
}

}  // namespace sk
