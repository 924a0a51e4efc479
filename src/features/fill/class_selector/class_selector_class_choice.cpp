/*
 * Works out, from plain values handed in, what a class picker offers, what its header says,
 * whether the records compiler has lost its source form, and what to do with a newly created
 * class. The functions keep no state: the pending class and the last pick-up's key belong to the
 * caller, which passes them in on each call and carries out the returned action. Choices are built
 * from the filtered list, while the header's summary searches the full one.
 */
#include "features/fill/class_selector/class_selector_class_choice.h"

#include "domain/schema/class_selector/class_selector_config.h"

#include <QUrl>

#include <algorithm>

namespace sk {

std::vector<ClassGroup> usableClasses(const std::vector<ClassGroup>& classes) {
    std::vector<ClassGroup> usable;
    std::copy_if(classes.begin(), classes.end(), std::back_inserter(usable),
                 [](const ClassGroup& group) { return !group.archived; });
    return usable;
}

QList<ClassPickerChoice> classPickerChoices(const std::vector<ClassGroup>& classes) {
    QList<ClassPickerChoice> choices;
    // The size is that of the unfiltered list: one archived class gives the create entry alone,
    // while one active and one archived give just the active class and no create entry.
    if (classes.size() <= 1) choices.append({kCreateNewClassChoice, {}});
    for (const ClassGroup& group : usableClasses(classes)) choices.append({group.id, group.name});
    return choices;
}

ClassSelectorSummary pickerClassSummary(const AsyncValue<std::vector<ClassGroup>>& classes,
                                        const std::optional<QString>& selectedClassId) {
    using Kind = ClassSelectorSummary::Kind;
    // Comes before the list's state is looked at, so a block without a choice asks for one even
    // while the classes load or have failed.
    if (!selectedClassId) return {Kind::selectClass};
    if (classes.isLoading()) return {Kind::loading};
    if (classes.hasError()) return {Kind::error};
    // The data is read only once loading and error are ruled out.
    const auto& list = classes.data();
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const ClassGroup& group) { return group.id == *selectedClassId; });
    if (found == list.end()) return {Kind::selectClass};
    // The badge follows the deletion date alone; a class that is merely archived is named without
    // it.
    return {Kind::className, found->name, found->deletedAt.has_value()};
}

ClassSelectorSummary givenClassSummary(const std::optional<QString>& className) {
    const QString name = className.value_or(QString()).trimmed();
    if (name.isEmpty()) return {ClassSelectorSummary::Kind::notFilled};
    return {ClassSelectorSummary::Kind::className, name};
}

bool isRecordsCompilerSourceBroken(const std::optional<FormField>& field,
                                   const AsyncValue<std::vector<FormTemplate>>& templates,
                                   const ClassSelectorRecordsCompilerService& compiler) {
    if (!field) return false;
    const ClassSelectorRecordsCompilerConfig config = extractClassSelectorFieldConfig(field->options).recordsCompiler;
    if (!config.enabled) return false;
    // The configuration holds its source id and title trimmed, a blank one as none.
    if (!config.sourceTemplateId && !config.sourceTemplateTitle) return false;
    const std::vector<FormTemplate> list = templates.dataOr({});
    return !compiler.resolveConfiguredSourceTemplate(QList<FormTemplate>(list.begin(), list.end()), config);
}

QString createNewClassLocation(const QString& templateId, const std::optional<QString>& fieldId) {
    const QString templateKey = templateId.trimmed();
    const QString fieldKey = fieldId.value_or(QString()).trimmed();
    const QString path = QStringLiteral("/classes/new");
    // One blank id drops the whole query, since the way back needs both. With " t1 " and "f 2" the
    // result is
    // "/classes/new?returnTo=%2Fforms%2Ftemplates%2Ft1&returnTemplateId=t1&returnFieldId=f%202".
    if (templateKey.isEmpty() || fieldKey.isEmpty()) return path;
    const auto pair = [](const char* name, const QString& value) {
        return QString::fromLatin1(name) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    return path + QLatin1Char('?') + pair("returnTo", QStringLiteral("/forms/templates/") + templateKey) +
           QLatin1Char('&') + pair("returnTemplateId", templateKey) + QLatin1Char('&') +
           pair("returnFieldId", fieldKey);
}

QString createdClassSelectionKey(const ClassSelectorCreatedClassSelection& selection) {
    return selection.templateId + QLatin1Char(':') + selection.fieldId + QLatin1Char(':') + selection.classGroupId;
}

CreatedClassPickUp decideCreatedClassPickUp(const std::optional<ClassSelectorCreatedClassSelection>& pending,
                                            const QString& templateId, const std::optional<QString>& fieldId,
                                            const std::optional<QString>& selectedClassId,
                                            const std::vector<ClassGroup>& usable,
                                            const std::optional<QString>& lastKey) {
    using Action = CreatedClassPickUp::Action;
    if (!pending) return {Action::forgetKey};
    // Must precede the clearing below, or a block of another field or form could clear a class
    // that waits for its neighbour.
    if (!fieldId || pending->fieldId != *fieldId || pending->templateId != templateId) return {Action::leave};
    if (selectedClassId == pending->classGroupId) return {Action::clearPending};
    const bool listed = std::any_of(usable.begin(), usable.end(),
                                    [&](const ClassGroup& group) { return group.id == pending->classGroupId; });
    if (!listed) return {Action::leave};
    const QString key = createdClassSelectionKey(*pending);
    // An empty last key equals no key, so the first pick-up goes through. For "t1:f1:c9", the
    // first read with c9 listed schedules it; later reads with that key remembered leave it, until
    // c9 is the chosen class and the pending one is cleared.
    if (key == lastKey) return {Action::leave};
    return {Action::schedule, key};
}

}  // namespace sk
