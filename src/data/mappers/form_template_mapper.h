#pragma once

#include "core/time/clock.h"
#include "data/mappers/json_text.h"
#include "data/models/form_template_model.h"
#include "domain/entities/form_template.h"

#include <memory>
#include <stdexcept>

namespace sk {

struct FormTemplateEntityMapper {
    // A new record of the template: header and footer settings sanitised, nested parts as
    // compact JSON texts, the retired scope fields at their fixed values. Throws
    // JsonEncodingError when a part has no faithful JSON text.
    static std::shared_ptr<FormTemplateModel> toModel(const FormTemplate& formTemplate);
};

struct FormTemplateModelMapper {
    // The template of a record. Empty JSON texts and JSON of the wrong shape give the part's
    // default; text that is not JSON throws JsonError. The artwork flags are normalised
    // (a custom block or per-record picking turns the artwork flag on), with one log line under
    // "FormTemplateMapper" when that changes them; the record itself stays as stored. The clock
    // dates revisions stored without a time.
    static FormTemplate toEntity(const FormTemplateModel& model, const Clock& clock);
};

}  // namespace sk
