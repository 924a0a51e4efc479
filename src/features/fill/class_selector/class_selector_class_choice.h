#pragma once

#include "application/compiler/class_selector_records_compiler_service.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_template.h"
#include "state/providers/kit/async_value.h"
#include "state/providers/personal_surface_providers.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace sk {

// The rules of a class selector block's choice of class: what its picker offers, what its header
// says about the chosen class, whether its records compiler lost its source form, and when a
// class created from the picker is picked up.

// The picker's entry that starts class creation; never a class id.
inline const QString kCreateNewClassChoice = QStringLiteral("__create_new_class__");

struct ClassPickerChoice {
    QString value;  // a class id, or kCreateNewClassChoice
    QString name;   // the class's name; empty for the create entry, which the screen words
    bool operator==(const ClassPickerChoice&) const = default;
};

// The classes that are not archived, in list order.
std::vector<ClassGroup> usableClasses(const std::vector<ClassGroup>& classes);

// The create entry first while the whole list (archived classes included) holds at most one
// class, then each class that is not archived, in list order.
QList<ClassPickerChoice> classPickerChoices(const std::vector<ClassGroup>& classes);

// What the header says under the title about the chosen class.
struct ClassSelectorSummary {
    enum class Kind {
        selectClass,  // no class chosen, or the chosen one is not in the list ("Select Class", muted)
        loading,      // the class list is still on its way ("Loading...")
        error,        // the class list could not be read
        className,    // `name`, in the primary colour; `deleted` adds the "Deleted" badge
        notFilled,    // a block given a field with a blank class name
    };
    Kind kind = Kind::selectClass;
    QString name;
    bool deleted = false;
    bool operator==(const ClassSelectorSummary&) const = default;
};

// The picker block's summary, looked up among the classes archived ones included, so an archived
// chosen class is still named.
ClassSelectorSummary pickerClassSummary(const AsyncValue<std::vector<ClassGroup>>& classes,
                                        const std::optional<QString>& selectedClassId);
// The summary of a block given a field: its class name trimmed, "Not filled" when blank.
ClassSelectorSummary givenClassSummary(const std::optional<QString>& className);

// Whether the field's records compiler names a source form (by id, else by trimmed title) that
// none of the templates is. Not broken without a field, with the compiler off or with no source
// chosen; while the templates load, or when they failed, the list counts as empty, so the source
// counts as missing until the templates arrive.
bool isRecordsCompilerSourceBroken(const std::optional<FormField>& field,
                                   const AsyncValue<std::vector<FormTemplate>>& templates,
                                   const ClassSelectorRecordsCompilerService& compiler);

// Where "Create New Class" goes: "/classes/new", with "returnTo" (the template's page),
// "returnTemplateId" and "returnFieldId" when the template and field ids are not blank after
// trimming, and without any query otherwise. Values are percent-encoded.
QString createNewClassLocation(const QString& templateId, const std::optional<QString>& fieldId);

// "<templateId>:<fieldId>:<classGroupId>": one pick-up of a created class.
QString createdClassSelectionKey(const ClassSelectorCreatedClassSelection& selection);

// What a picker block does with the class that class creation handed back, each time its class
// list is read.
struct CreatedClassPickUp {
    enum class Action {
        forgetKey,     // nothing waits: forget the last pick-up's key
        leave,         // it belongs to another form or field, is picked up already, or not listed yet
        clearPending,  // the class is already chosen: clear it and forget the key
        schedule,      // pick it up after the frame, remembering `key`
    };
    Action action = Action::leave;
    QString key;
    bool operator==(const CreatedClassPickUp&) const = default;
};
CreatedClassPickUp decideCreatedClassPickUp(const std::optional<ClassSelectorCreatedClassSelection>& pending,
                                            const QString& templateId, const std::optional<QString>& fieldId,
                                            const std::optional<QString>& selectedClassId,
                                            const std::vector<ClassGroup>& usable,
                                            const std::optional<QString>& lastKey);

}  // namespace sk
