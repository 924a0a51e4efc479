#pragma once

#include "domain/entities/form_field.h"
#include "domain/entities/form_template.h"
#include "domain/entities/group.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace sk {

class AppNotificationHostController;
class ClassSelectorRecordsCompilerService;
class DesktopSeam;
class TemplateSourceRepairService;

// What a repair from a field's broken-source warning works with. The lists are the last ones the
// streams delivered, none while they have not; everything must outlive the chain.
struct BrokenSourceFixContext {
    DesktopSeam& desktop;
    QPointer<QWidget> view;  // the warning's view: the chain stops quietly once it is gone
    const std::vector<FormTemplate>* loadedTemplates = nullptr;
    const std::vector<Group>* loadedGroups = nullptr;
    const ClassSelectorRecordsCompilerService& compilers;
    TemplateSourceRepairService& repair;
    AppNotificationHostController& notifications;
};

// The repair of a Class Selector whose Records Compiler lost its Record Type form: "Broken Link",
// then a new Record Type among the forms that can be one (never `formTemplate` itself), then
// which of its fields the compiler connects to, then the stored template's field rewritten and a
// notification of the outcome. Returns when the chain ends; any cancel ends it with no change.
void showBrokenRecordsCompilerSourceDialog(const BrokenSourceFixContext& context, const FormField& field,
                                           const FormTemplate& formTemplate);

// The repair of a dropdown whose group is gone: "Broken Link", then a new group among those
// neither deleted nor archived, then the stored template's field reconnected to it (its manual
// choices dropped) and a notification of the outcome.
void showBrokenDropdownGroupSourceDialog(const BrokenSourceFixContext& context, const FormField& field,
                                         const FormTemplate& formTemplate);

}  // namespace sk
