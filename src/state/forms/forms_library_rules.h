#pragma once

#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace sk {

class ClassSelectorRecordsCompilerService;
// Whether one of the template's current-layout class selectors compiles records from a source
// form it names (by id or title) that `availableSources` does not hold. The library passes the
// sources among its own live templates, so a source that was archived or deleted counts as
// missing; a compiler that is switched off never does.
bool hasMissingRecordTypeSource(const FormTemplate& formTemplate, const QList<FormTemplate>& availableSources,
                                const ClassSelectorRecordsCompilerService& compilers);

// The form the guided tour opens: the first template that is neither pinned nor deleted, else the
// first one; none for no templates.
std::optional<QString> selectOpenFormTutorialTargetTemplateId(const std::vector<FormTemplate>& templates);

// The class a table form's creation resumes with, when the teacher comes back from making it:
// the location's "newClassId" (`newClassId`) when its "tableFormResume" (`resume`) is "1" and
// the id names one of `classes` (archived ones included). Any other id is ignored, so a link
// cannot start the creation with a class that is not the teacher's.
std::optional<QString> tableFormResumeClassId(const std::optional<QString>& resume,
                                              const std::optional<QString>& newClassId,
                                              const std::vector<ClassGroup>& classes);

}  // namespace sk
