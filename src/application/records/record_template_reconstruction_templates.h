#pragma once

#include "application/errors/any_error.h"
#include "domain/common/result.h"
#include "domain/entities/form_template.h"

#include <qcoro/qcorotask.h>

#include <vector>

namespace sk {

// What matching and recreating forms from saved records asks of the form templates: the live
// list, and the one writer's way of creating a form. The form template service answers both.
class RecordTemplateCatalog {
public:
    virtual ~RecordTemplateCatalog() = default;

    // The templates that are neither deleted nor archived: pinned first, then by title.
    virtual Result<std::vector<FormTemplate>, AnyError> getAllFormTemplates() = 0;

    // Creates a form as the form builder's save does, from the title, code, description, colour,
    // author name, fields (with their ids), form note, tags, pinned flag and the header, footer and
    // page settings of `values`; the writer gives it its id, version, revision and times.
    virtual QCoro::Task<Result<FormTemplate, AnyError>> createFormTemplate(FormTemplate values) = 0;
};

}  // namespace sk
